#pragma once

#include <cstdint>

#include "platform/LocalDateTime.h"

namespace eng {

// Where the game reads the local date and time. The offset lets scripts and tests move the
// clock the game sees ("clock +300") without touching the machine's.
class DateTimeSource {
  public:
    virtual ~DateTimeSource() = default;
    LocalDateTime now() const { return base().plusSeconds(offset_); }
    void advance(std::int64_t seconds) { offset_ += seconds; }

  protected:
    virtual LocalDateTime base() const = 0;

  private:
    std::int64_t offset_ = 0;
};

// The machine's local time.
class SystemDateTime : public DateTimeSource {
  protected:
    LocalDateTime base() const override;
};

// A time that moves only when told (tests).
class FixedDateTime : public DateTimeSource {
  public:
    explicit FixedDateTime(LocalDateTime start) : start_(start) {}

  protected:
    LocalDateTime base() const override { return start_; }

  private:
    LocalDateTime start_;
};

}  // namespace eng
