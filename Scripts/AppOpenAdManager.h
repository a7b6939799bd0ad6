#pragma once

#include <memory>
#include <string>

#include "platform/base/LocalDateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace eng {
class FullScreenAd;
enum class AppState;
}  // namespace eng

// The app-open ad: once behind the start-up loading screen and at every return to the
// foreground. A loaded ad is kept for four hours at most.
class AppOpenAdManager : public eng::Component {
  public:
    static constexpr std::int64_t TIMEOUT = 4 * 3600;  // seconds

    std::string _adUnitId;
    eng::LocalDateTime _expireTime;
    std::shared_ptr<eng::FullScreenAd> _appOpenAd;
    eng::Handle<eng::Node> loadingScreen;  // set in the scene

    void onWake() override;
    void onStart() override;
    void onDestroy() override;

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();
    void HideLoadingScreen();
    eng::Routine DestruirLoadingScreen();

  private:
    void OnAppStateChanged(eng::AppState state);
    void RegisterEventHandlers(eng::FullScreenAd& ad);
    void destruirPantalla();
    // The consent form is up or not yet decided: the start-up ad must not cover it.
    bool consentimientoPendiente();
    eng::Routine MostrarTrasConsentimiento();
    int listener_ = 0;
    bool cargando_ = false;
    bool esperandoConsentimiento_ = false;
};
