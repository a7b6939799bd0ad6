#include "Scripts/Anuncios.h"

#include "Scripts/AppOpenAdManager.h"
#include "Scripts/Aviso.h"
#include "Scripts/Contador.h"
#include "Scripts/GameManager.h"
#include "Scripts/GestionGDPR.h"
#include "Scripts/Hud.h"
#include "Scripts/Menu.h"
#include "Scripts/Save.h"
#include "Scripts/Sounds.h"
#include "Scripts/Tienda.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

eng::Handle<Anuncios> Anuncios::anuncios;

namespace {

// The method a collectible button offers for its video reward.
constexpr const char* kEntregaColeccionable = "EntregarRecompensaColec";

std::string textoError(const std::optional<eng::AdError>& error) {
    return error ? error->text() : std::string();
}

}  // namespace

void Anuncios::onWake() {
    const auto& s = engine().settings();
    bannerID = s.adUnitBanner;
    interstitialID = s.adUnitInterstitial;
    rewardID = s.adUnitRewarded;
}

void Anuncios::onStart() {
    if (anuncios) {
        if (anuncios.get() != this) engine().destroy(node());
        return;
    }
    anuncios = handleAs<Anuncios>();
    engine().keep(node());
    if (eng::Node* n = engine().findByName("SoundManager")) soundManager = n->handle();
    if (eng::AdNetwork* ads = red()) {
        ads->initialize([self = handleAs<Anuncios>()] {
            if (Anuncios* a = self.get()) a->CargarAnuncios();
        });
    } else {
        eng::Log::warning("no ad network: the game runs without ads");
    }
    engine().addSceneChangedListener(*this, [this] { cambioDeEscena(); });
}

float Anuncios::altoBanner() {
    Anuncios* a = anuncios.get();
    return a && a->banner ? a->banner->shownHeight() : 0;
}

void Anuncios::onUpdate() {
    if (engine().input().keyPressed("P")) engine().clock().setTimeScale(1);
}

void Anuncios::onDestroy() {
    if (banner) banner->destroy();
    if (interstitial) interstitial->destroy();
    if (reward) reward->destroy();
}

void Anuncios::onBackgroundChanged(bool inBackground) {
    if (anuncios.get() != this) return;  // a later scene's copy, about to go
    if (eng::AdNetwork* ads = red())
        ads->notifyAppState(inBackground ? eng::AppState::Background : eng::AppState::Foreground);
}

eng::AdNetwork* Anuncios::red() const {
    return engine().ads();
}

void Anuncios::CargarAnuncios() {
    CrearBanner();
    CrearInterstitial();
    LoadRewardedAd();
    if (auto* appOpen = engine().findComponent<AppOpenAdManager>()) appOpen->LoadAd();
}

void Anuncios::CrearBanner() {
    eng::AdNetwork* ads = red();
    if (!ads) return;
    // No ad of any kind over the consent form: the banner comes once it is answered.
    if (GestionGDPR::respuestaPendiente(engine())) {
        if (!bannerEnEspera_) startRoutine(BannerTrasConsentimiento());
        return;
    }
    eng::Log::info("Creating banner view");
    if (banner) {
        banner->destroy();
        banner.reset();
    }
    banner = ads->createBanner(bannerID);
    ListenToAdEvents();
    banner->load();
}

void Anuncios::ListenToAdEvents() {
    auto self = handleAs<Anuncios>();
    banner->loadFailed = [self](const eng::AdError& error) {
        Anuncios* a = self.get();
        if (!a) return;
        if (!a->isRetrying) a->startRoutine(a->RetryLoadBanner());
        eng::Log::error("Banner view failed to load an ad with error : " + error.text());
    };
    banner->fullScreenClosed = [self] {
        Anuncios* a = self.get();
        if (!a) return;
        a->CrearBanner();
        eng::Log::info("Banner view full screen content closed.");
    };
}

eng::Routine Anuncios::BannerTrasConsentimiento() {
    bannerEnEspera_ = true;
    co_await eng::waitUntil([this] { return !GestionGDPR::respuestaPendiente(engine()); });
    bannerEnEspera_ = false;
    // The reload after the answer may have made it already.
    if (!banner) CrearBanner();
}

eng::Routine Anuncios::RetryLoadBanner() {
    isRetrying = true;
    co_await eng::waitSeconds(5);
    CrearBanner();
    isRetrying = false;
}

void Anuncios::CrearInterstitial() {
    eng::AdNetwork* ads = red();
    if (!ads) return;
    if (interstitial) {
        interstitial->destroy();
        interstitial.reset();
    }
    ads->load(eng::AdFormat::Interstitial, interstitialID,
              [self = handleAs<Anuncios>()](std::shared_ptr<eng::FullScreenAd> ad,
                                            std::optional<eng::AdError> error) {
                  Anuncios* a = self.get();
                  if (!a) return;
                  if (!ad || error) {
                      eng::Log::error("interstitial ad failed to load an ad with error : " +
                                      textoError(error));
                      return;
                  }
                  eng::Log::info("Interstitial ad loaded with response : " + ad->responseInfo());
                  a->interstitial = ad;
                  a->RegisterEventHandlers(*ad);
              });
}

void Anuncios::RegisterEventHandlers(eng::FullScreenAd& ad) {
    auto self = handleAs<Anuncios>();
    ad.events.closed = [self] {
        eng::Log::info("Interstitial ad full screen content closed.");
        if (Anuncios* a = self.get()) a->CrearInterstitial();
    };
    ad.events.failed = [self](const eng::AdError& error) {
        eng::Log::error("Interstitial ad failed to open full screen content with error : " +
                        error.text());
        if (Anuncios* a = self.get()) a->CrearInterstitial();
    };
}

void Anuncios::LoadRewardedAd() {
    eng::AdNetwork* ads = red();
    if (!ads) return;
    if (reward) {
        reward->destroy();
        reward.reset();
    }
    eng::Log::info("Loading the rewarded ad.");
    ads->load(eng::AdFormat::Rewarded, rewardID,
              [self = handleAs<Anuncios>()](std::shared_ptr<eng::FullScreenAd> ad,
                                            std::optional<eng::AdError> error) {
                  Anuncios* a = self.get();
                  if (!a) return;
                  if (!ad || error) {
                      eng::Log::error("Rewarded ad failed to load an ad with error : " +
                                      textoError(error));
                      return;
                  }
                  eng::Log::info("Rewarded ad loaded with response : " + ad->responseInfo());
                  a->reward = ad;
                  a->RegisterRewardHandlers(*ad);
              });
}

void Anuncios::RegisterRewardHandlers(eng::FullScreenAd& ad) {
    auto self = handleAs<Anuncios>();
    ad.events.paid = [](std::int64_t amount, const std::string& currency) {
        eng::Log::info("Rewarded ad paid " + std::to_string(amount) + " " + currency + ".");
    };
    ad.events.impression = [] { eng::Log::info("Rewarded ad recorded an impression."); };
    ad.events.clicked = [] { eng::Log::info("Rewarded ad was clicked."); };
    ad.events.opened = [] { eng::Log::info("Rewarded ad full screen content opened."); };
    ad.events.closed = [self] {
        eng::Log::info("Rewarded ad full screen content closed.");
        if (Anuncios* a = self.get()) a->LoadRewardedAd();
    };
    ad.events.failed = [self](const eng::AdError& error) {
        eng::Log::error("Rewarded ad failed to open full screen content with error : " +
                        error.text());
        if (Anuncios* a = self.get()) a->LoadRewardedAd();
    };
}

bool Anuncios::interstitialListo() const {
    return interstitial && interstitial->canShow();
}

void Anuncios::mostrarInterstitialTrasResultado(bool contarMostrada) {
    auto& run = GameManager::instance();
    interstitial->show();
    run.anuncioInterstitial = 0;
    if (contarMostrada) run.interstitialesMostradas += 1;
}

void Anuncios::MostrarInterCuandoGana() {
    int umbral = engine().random().range(7, 9);
    if (GameManager::instance().anuncioInterstitial < umbral) return;
    if (interstitialListo()) {
        mostrarInterstitialTrasResultado(true);
    } else {
        CrearInterstitial();
    }
}

void Anuncios::MostrarInterCuandoPierde() {
    auto& run = GameManager::instance();
    if (run.anuncioInterstitial >= 5 && run.interstitialesMostradas <= 6) {
        if (!interstitialListo()) return CrearInterstitial();
        eng::Log::info("Interticial cuando pierde");
        mostrarInterstitialTrasResultado(true);
        return;
    }
    if (run.anuncioInterstitial < 7) return;
    if (!interstitialListo()) return CrearInterstitial();
    eng::Log::info("Interticial cuando pierde despues de mostrar 6");
    mostrarInterstitialTrasResultado(false);
}

void Anuncios::MostrarInterstitial() {
    auto& profile = GameManagerGuardar::instance();
    int umbral = engine().random().range(10, 14);
    if (profile.anuncioInterstitial < umbral) return;
    if (interstitialListo()) {
        interstitial->show();
        // The shown ad is released by the reload; it stays on screen until it closes.
        CrearInterstitial();
        profile.anuncioInterstitial = 0;
    } else {
        CrearInterstitial();
    }
}

void Anuncios::cambioDeEscena() {
    Contador::Sumar(GameManagerGuardar::instance().anuncioInterstitial);
    MostrarInterstitial();
    Save::Guardar();
}

void Anuncios::sonidoNegativo() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_BotonNegativo();
}

void Anuncios::MostrarReward() {
    if (reward && reward->canShow()) {
        reward->show([self = handleAs<Anuncios>()](const eng::AdReward& r) {
            eng::Log::info("Rewarded ad rewarded the user. Type: " + r.type +
                           ", amount: " + std::to_string(r.amount) + ".");
            if (Anuncios* a = self.get()) a->RecompensasReward();
        });
        return;
    }
    sonidoNegativo();
    if (!engine().findByName("Aviso")) {
        eng::Log::info("aviso null");
        Aviso::Mostrar("Espera un minuto", 1);
    }
    auto& run = GameManager::instance();
    if (!run.intentoFallidoReward) {
        startRoutine(timerReward());
        run.intentoFallidoReward = true;
    }
}

eng::Routine Anuncios::timerReward() {
    LoadRewardedAd();
    co_await eng::waitSeconds(30);
    GameManager::instance().intentoFallidoReward = false;
}

void Anuncios::RecompensasReward() {
    auto& run = GameManager::instance();
    switch (run.recompensaReward) {
        case 1: {
            Contador::Sumar(GameManagerGuardar::instance().vidas, 3);
            if (Tienda* tienda = engine().findComponent<Tienda>()) {
                tienda->EntregarRecompensa();
            } else {
                // No shop here: the hearts still show on the HUD and are kept.
                eng::Log::info("heart video reward without a shop: HUD refreshed and saved");
                if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Comprar();
                if (Hud* hud = engine().findComponent<Hud>()) hud->ActualizarHud();
                Save::Guardar();
            }
            break;
        }
        case 2:
            if (Menu* menu = engine().findComponent<Menu>()) menu->EntregarRecompensa();
            break;
        case 3: {
            eng::Node* boton = engine().findByName(run.nombreColeccionableSelec);
            if (!boton) break;
            for (const auto& c : boton->components()) {
                if (c->type() && c->type()->findMethod(kEntregaColeccionable)) {
                    c->callMethod(kEntregaColeccionable);
                    break;
                }
            }
            break;
        }
        default:
            break;
    }
}
