#pragma once

#include <cstdint>

#include "platform/base/LocalDateTime.h"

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

}  // namespace eng
