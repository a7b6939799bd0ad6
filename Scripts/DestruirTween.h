#pragma once

#include "platform/core/Component.h"

// Lets a one-shot animated object remove itself (bound to its animation's end).
class DestruirTween : public eng::Component {
  public:
    void Destruir();
};
