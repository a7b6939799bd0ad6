#pragma once

#include "platform/base/DateTimeSource.h"

namespace eng {

// The machine's local time.
class SystemDateTime : public DateTimeSource {
  protected:
    LocalDateTime base() const override;
};

}  // namespace eng
