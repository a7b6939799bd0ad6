#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace eng {
class AdNetwork;
class BannerView;
class FullScreenAd;
}  // namespace eng

// The ad manager: the banner, the interstitials after results and at scene changes, and the
// rewarded videos with their reward handed to whoever asked. One instance lives for the
// whole process; it also saves the profile at every scene change.
class Anuncios : public eng::Component {
  public:
    eng::Handle<eng::Node> soundManager;
    static eng::Handle<Anuncios> anuncios;
    std::shared_ptr<eng::BannerView> banner;
    std::shared_ptr<eng::FullScreenAd> interstitial;
    std::shared_ptr<eng::FullScreenAd> reward;
    std::string bannerID;
    std::string interstitialID;
    std::string rewardID;
    bool isRetrying = false;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    // The game's trips to the background reach the network's listeners (the app-open ad),
    // whichever backend it is.
    void onBackgroundChanged(bool inBackground) override;

    // How much of the screen's foot the banner covers now, in canvas units.
    static float altoBanner();

    void CargarAnuncios();
    void CrearBanner();
    void CrearInterstitial();
    void LoadRewardedAd();
    void MostrarInterCuandoGana();
    void MostrarInterCuandoPierde();
    void MostrarInterstitial();
    void MostrarReward();
    void RecompensasReward();

  private:
    bool bannerEnEspera_ = false;

    eng::AdNetwork* red() const;
    bool interstitialListo() const;
    void mostrarInterstitialTrasResultado(bool contarMostrada);
    void ListenToAdEvents();
    void RegisterEventHandlers(eng::FullScreenAd& ad);
    void RegisterRewardHandlers(eng::FullScreenAd& ad);
    void cambioDeEscena();
    void sonidoNegativo();
    eng::Routine RetryLoadBanner();
    eng::Routine BannerTrasConsentimiento();
    eng::Routine timerReward();
};
