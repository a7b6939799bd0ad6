#include "Scripts/AppOpenAdManager.h"

#include "Scripts/GameManager.h"
#include "Scripts/GestionGDPR.h"
#include "platform/ads/AdNetwork.h"
#include "platform/base/DateTimeSource.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

void AppOpenAdManager::onWake() {
    _adUnitId = engine().settings().adUnitAppOpen;
    if (eng::AdNetwork* ads = engine().ads()) {
        listener_ =
            ads->addAppStateListener([self = handleAs<AppOpenAdManager>()](eng::AppState state) {
                if (AppOpenAdManager* m = self.get()) m->OnAppStateChanged(state);
            });
    }
    startRoutine(DestruirLoadingScreen());
}

void AppOpenAdManager::onStart() {
    if (!_appOpenAd) LoadAd();
}

void AppOpenAdManager::onDestroy() {
    if (eng::AdNetwork* ads = engine().ads(); ads && listener_)
        ads->removeAppStateListener(listener_);
    if (_appOpenAd) _appOpenAd->destroy();
}

void AppOpenAdManager::LoadAd() {
    eng::Log::debug("Antes if");
    if (_appOpenAd) DestroyAd();
    eng::AdNetwork* ads = engine().ads();
    if (!ads) return;  // the 8 s limit removes the loading screen
    eng::Log::info("Loading app open ad.");
    cargando_ = true;
    ads->load(
        eng::AdFormat::AppOpen, _adUnitId,
        [self = handleAs<AppOpenAdManager>()](std::shared_ptr<eng::FullScreenAd> ad,
                                              std::optional<eng::AdError> error) {
            AppOpenAdManager* m = self.get();
            if (!m) return;
            m->cargando_ = false;
            if (error) {
                eng::Log::error("App open ad failed to load an ad with error : " + error->text());
            } else if (ad) {
                eng::Log::info("App open ad loaded with response : " + ad->responseInfo());
                m->_appOpenAd = ad;
                m->_expireTime = m->engine().dateTime().now().plusSeconds(TIMEOUT);
                m->RegisterEventHandlers(*ad);
            } else {
                eng::Log::error(
                    "Unexpected error: App open ad load event fired with  null ad and "
                    "null error.");
            }
            m->HideLoadingScreen();
        });
}

void AppOpenAdManager::ShowAd() {
    bool vigente = engine().dateTime().now().toSeconds() < _expireTime.toSeconds();
    if (_appOpenAd && _appOpenAd->canShow() && vigente) {
        eng::Log::info("Showing app open ad.");
        _appOpenAd->show();
        return;
    }
    eng::Log::error("App open ad is not ready yet.");
    LoadAd();
}

void AppOpenAdManager::DestroyAd() {
    if (!_appOpenAd) return;
    eng::Log::info("Destroying app open ad.");
    _appOpenAd->destroy();
    _appOpenAd.reset();
}

void AppOpenAdManager::LogResponseInfo() {
    if (_appOpenAd) eng::Log::info(_appOpenAd->responseInfo());
}

void AppOpenAdManager::OnAppStateChanged(eng::AppState state) {
    eng::Log::info(std::string("App State changed to : ") + eng::appStateName(state));
    // The consent form comes first, on a return to the front as at start-up.
    if (state == eng::AppState::Foreground && !consentimientoPendiente()) ShowAd();
}

void AppOpenAdManager::destruirPantalla() {
    if (eng::Node* n = loadingScreen.get()) engine().destroy(*n);
}

bool AppOpenAdManager::consentimientoPendiente() {
    return GestionGDPR::respuestaPendiente(engine());
}

eng::Routine AppOpenAdManager::MostrarTrasConsentimiento() {
    co_await eng::waitUntil([this] { return !consentimientoPendiente(); });
    esperandoConsentimiento_ = false;
    // A load still on its way (the reload after the answer) deals with the screen itself.
    if (!cargando_) HideLoadingScreen();
}

void AppOpenAdManager::HideLoadingScreen() {
    auto& run = GameManager::instance();
    if (!loadingScreen || run.mostroAnuncioLoading) return;
    if (consentimientoPendiente()) {
        if (!esperandoConsentimiento_) startRoutine(MostrarTrasConsentimiento());
        esperandoConsentimiento_ = true;
        return;
    }
    // Marked first: a network that answers at once must not come back here from ShowAd.
    run.mostroAnuncioLoading = true;
    ShowAd();
    destruirPantalla();
    eng::Log::info("destruyo pantalla carga");
}

eng::Routine AppOpenAdManager::DestruirLoadingScreen() {
    auto& run = GameManager::instance();
    // Without an ad network nothing will answer: the loading screen has nothing to wait for.
    if (run.mostroAnuncioLoading || !engine().ads()) destruirPantalla();
    // The player reads the consent form over the loading screen; the 8 s count from the answer.
    co_await eng::waitUntil([this] { return !consentimientoPendiente(); });
    co_await eng::waitSeconds(8);
    if (loadingScreen) {
        destruirPantalla();
        GameManager::instance().mostroAnuncioLoading = true;
    }
}

void AppOpenAdManager::RegisterEventHandlers(eng::FullScreenAd& ad) {
    auto self = handleAs<AppOpenAdManager>();
    ad.events.paid = [](std::int64_t amount, const std::string& currency) {
        eng::Log::info("App open ad paid " + std::to_string(amount) + " " + currency + ".");
    };
    ad.events.impression = [] { eng::Log::info("App open ad recorded an impression."); };
    ad.events.clicked = [] { eng::Log::info("App open ad was clicked."); };
    ad.events.opened = [] { eng::Log::info("App open ad full screen content opened."); };
    ad.events.closed = [self] {
        eng::Log::info("App open ad full screen content closed.");
        if (AppOpenAdManager* m = self.get()) m->LoadAd();
    };
    ad.events.failed = [self](const eng::AdError& error) {
        eng::Log::error("App open ad failed to open full screen content with error : " +
                        error.text());
        if (AppOpenAdManager* m = self.get()) m->LoadAd();
    };
}
