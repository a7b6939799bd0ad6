#pragma once

#include "platform/core/Component.h"

// The main menu's "practise" button: starts a practice run of the missed questions due
// today (the menu shows it only while there is one).
class cmdPractica : public eng::Component {
  public:
    void Empezar();
};
