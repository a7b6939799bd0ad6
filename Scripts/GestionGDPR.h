#pragma once

#include <memory>
#include <optional>

#include "platform/core/Component.h"

namespace eng {
class ConsentForm;
class Engine;
struct AdError;
}  // namespace eng

// The consent flow: asks the consent service whether the player must consent, shows its
// form when so, and once the form is dismissed initialises the ads again and reloads them.
class GestionGDPR : public eng::Component {
  public:
    std::shared_ptr<eng::ConsentForm> _consentForm;

    void onStart() override;
    // True until the flow has ended: no form was needed, or the player has answered it.
    bool esperandoRespuesta() const { return !terminado_; }
    // The scene's consent flow has not ended yet: no ad and no other popup goes over its form.
    static bool respuestaPendiente(eng::Engine& engine);

    void OnConsentInfoUpdated(std::optional<eng::AdError> error);
    void OnLoadConsentForm(std::shared_ptr<eng::ConsentForm> form,
                           std::optional<eng::AdError> error);
    void OnShowForm(std::optional<eng::AdError> error);

  private:
    void terminar() { terminado_ = true; }
    bool terminado_ = false;
};
