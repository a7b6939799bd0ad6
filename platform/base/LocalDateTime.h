#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A wall-clock date and time as the player's phone shows it, to the second.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // "YYYY-MM-DD HH:MM:SS": sortable, unambiguous and independent of the locale.
    std::string toText() const;
    // The same text written over `out`, reusing its storage (a once-a-second stamp).
    void writeText(std::string& out) const;
    static std::optional<LocalDateTime> parse(std::string_view text);
    // Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone applied).
    std::int64_t toSeconds() const;
    static LocalDateTime fromSeconds(std::int64_t seconds);
    LocalDateTime plusSeconds(std::int64_t seconds) const {
        return fromSeconds(toSeconds() + seconds);
    }
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace eng
