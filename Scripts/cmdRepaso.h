#pragma once

#include "platform/core/Component.h"

// The "review" button of the level-complete and out-of-hearts popups: opens the list of
// the questions missed in this pass over the popup, which is there again when it closes.
class cmdRepaso : public eng::Component {
  public:
    void Abrir();
};
