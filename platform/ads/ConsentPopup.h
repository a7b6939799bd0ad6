#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace eng {

// On the consent form's popup: its two buttons call Responder("si") or Responder("no").
class ConsentPopup : public Component {
  public:
    std::function<void(bool accepted)> onAnswer;
    void Responder(const std::string& answer);
};

// Registers the ad layer's component types (the consent popup).
void registerAdTypes();

}  // namespace eng
