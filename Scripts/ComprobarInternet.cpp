#include "Scripts/ComprobarInternet.h"

#include "Scripts/Anuncios.h"
#include "Scripts/GestionGDPR.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

void ComprobarInternet::onStart() {
    if (!engine().http() || engine().settings().probeUrl.empty()) {
        eng::Log::debug("no probe address: the connection is not checked");
        return;
    }
    startRoutine(ComprobarConexion());
}

eng::Routine ComprobarInternet::ComprobarConexion() {
    const std::string url = engine().settings().probeUrl;
    const double limit = engine().settings().probeTimeLimitSeconds;
    while (true) {
        sonda = engine().http()->get(url, limit, eng::HttpRequest::Answer::Status);
        co_await eng::waitUntil([this] { return sonda->done(); });
        if (sonda->response().ok()) {
            DestruirEmer();
            co_await eng::waitSeconds(8);
        } else {
            // The consent form comes first; the popup follows once it is answered.
            if (!GestionGDPR::respuestaPendiente(engine())) EmerConexion();
            co_await eng::waitSeconds(1);
        }
    }
}

void ComprobarInternet::EmerConexion() {
    if (eng::Node* popup = emergenteConexion ? emergente.get() : nullptr) {
        // Over whatever opened since.
        if (eng::Node* parent = popup->parent()) engine().setParent(*popup, parent);
        return;
    }
    eng::Node* c = engine().findByName("Canvas");
    canvas = c ? c->handle() : eng::Handle<eng::Node>();
    eng::Node* popup = engine().instantiate("Emergentes/EmerConexion", c);
    emergente = popup ? popup->handle() : eng::Handle<eng::Node>();
    emergenteConexion = popup != nullptr;
}

void ComprobarInternet::DestruirEmer() {
    if (!emergenteConexion) return;
    if (eng::Node* popup = emergente.get()) engine().destroy(*popup);
    emergente.reset();
    emergenteConexion = false;
    if (auto* ads = engine().findComponent<Anuncios>()) ads->CargarAnuncios();
}
