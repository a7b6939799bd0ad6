#include "platform/ads/ConsentPopup.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

void ConsentPopup::Responder(const std::string& answer) {
    auto call = std::move(onAnswer);
    onAnswer = nullptr;
    engine().destroy(node());
    if (call) call(answer == "si");
}

void registerAdTypes() {
    auto& r = TypeRegistry::global();
    if (r.find("ConsentPopup")) return;
    r.add<ConsentPopup>("ConsentPopup").method("Responder", &ConsentPopup::Responder);
}

}  // namespace eng
