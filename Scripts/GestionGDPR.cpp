#include "Scripts/GestionGDPR.h"

#include "Scripts/Anuncios.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/ConsentService.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

bool GestionGDPR::respuestaPendiente(eng::Engine& engine) {
    GestionGDPR* flow = engine.findComponent<GestionGDPR>();
    return flow && flow->esperandoRespuesta();
}

void GestionGDPR::onStart() {
    eng::ConsentService* consent = engine().consent();
    if (!consent) return terminar();
    consent->requestInfoUpdate(false, [self = handleAs<GestionGDPR>()](auto error) {
        if (GestionGDPR* g = self.get()) g->OnConsentInfoUpdated(std::move(error));
    });
}

void GestionGDPR::OnConsentInfoUpdated(std::optional<eng::AdError> error) {
    if (error) {
        eng::Log::error(error->text());
        return terminar();
    }
    eng::ConsentService* consent = engine().consent();
    if (!consent || !consent->formAvailable()) return terminar();
    consent->loadForm([self = handleAs<GestionGDPR>()](auto form, auto err) {
        if (GestionGDPR* g = self.get()) g->OnLoadConsentForm(std::move(form), std::move(err));
    });
}

void GestionGDPR::OnLoadConsentForm(std::shared_ptr<eng::ConsentForm> form,
                                    std::optional<eng::AdError> error) {
    if (error) {
        eng::Log::error(error->text());
        return terminar();
    }
    _consentForm = std::move(form);
    eng::ConsentService* consent = engine().consent();
    if (!consent || consent->status() != eng::ConsentStatus::Required || !_consentForm)
        return terminar();
    _consentForm->show([self = handleAs<GestionGDPR>()](auto err) {
        if (GestionGDPR* g = self.get()) g->OnShowForm(std::move(err));
    });
}

void GestionGDPR::OnShowForm(std::optional<eng::AdError> error) {
    terminar();
    if (eng::AdNetwork* ads = engine().ads()) {
        // Shared by every instance; the ad manager is looked up when it completes.
        static const std::function<void()> inicializado = [] {
            eng::Engine* e = eng::Engine::current();
            if (Anuncios* a = e ? e->findComponent<Anuncios>() : nullptr) a->CargarAnuncios();
        };
        ads->initialize(inicializado);
    }
    if (error) eng::Log::error(error->text());
}
