#pragma once

#include "platform/base/DateTimeSource.h"

namespace eng {

// A time that moves only when told (tests, benchmarks).
class FixedDateTime : public DateTimeSource {
  public:
    explicit FixedDateTime(LocalDateTime start) : start_(start) {}

  protected:
    LocalDateTime base() const override { return start_; }

  private:
    LocalDateTime start_;
};

}  // namespace eng
