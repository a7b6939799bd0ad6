#include "Scripts/ClaseSQL.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

namespace {

constexpr std::string_view kUltimoElemento = "/PostColeccionables.php";

bool empiezaCon(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The host of "scheme://host[:port]/...", without the port.
std::string_view host(std::string_view url) {
    url.remove_prefix(std::min(url.find("://") + 3, url.size()));
    url = url.substr(0, url.find_first_of("/?#"));
    if (url.find('@') != std::string_view::npos) return {};  // no user part: refused
    if (empiezaCon(url, "[")) return url.substr(0, url.find(']') + 1);
    return url.substr(0, url.find(':'));
}

// Why a report did not arrive, or empty when the service took it (a 2xx answer).
std::string motivo(const eng::HttpRequest& envio) {
    const auto& r = envio.response();
    if (!r.error.empty()) return r.error;
    if (r.status >= 200 && r.status < 300) return {};
    return "the service answered " + std::to_string(r.status);
}

}  // namespace

bool ClaseSQL::destinoValido(const std::string& url) {
    std::string_view u = url;
    if (u.find_first_of("?# \t\r\n") != std::string_view::npos) return false;
    const bool local = empiezaCon(u, "http://") &&
                       (host(u) == "127.0.0.1" || host(u) == "localhost" || host(u) == "[::1]");
    if (!empiezaCon(u, "https://") && !local) return false;
    if (host(u).empty()) return false;
    return u.size() >= kUltimoElemento.size() &&
           u.substr(u.size() - kUltimoElemento.size()) == kUltimoElemento;
}

eng::Routine ClaseSQL::PostColeccionable(std::string desafio) {
    eng::Log::info("corrutina sql");
    const eng::Settings& settings = engine().settings();
    if (!engine().http() || !destinoValido(settings.reportEndpoint)) {
        // The address is not logged: a deployment may carry a key in it.
        eng::Log::error(
            "collectible report not sent: the report endpoint is not an https address ending "
            "in PostColeccionables.php");
        co_return;
    }
    envios.push_back(engine().http()->postForm(settings.reportEndpoint,
                                               {{"DesafioPost", std::move(desafio)}},
                                               settings.reportLimitSeconds));
    const eng::HttpRequest* envio = envios.back().get();
    EjecutarPantallaCarga();
    co_await eng::waitUntil([envio] { return envio->done(); });
    if (std::string why = motivo(*envio); !why.empty()) {
        eng::Log::warning("collectible report not delivered: " + why);
    }
    std::erase_if(envios, [envio](const auto& e) { return e.get() == envio; });
    QuitarPantallaCarga();
}

void ClaseSQL::EjecutarPantallaCarga() {
    if (pantallaCarga.get()) return;  // a report under way already shows it
    eng::Log::debug("pantalla carga");
    eng::Node* c = engine().findByName("Canvas");
    canvas = c ? c->handle() : eng::Handle<eng::Node>();
    eng::Node* overlay = engine().instantiate("Varios/PantallaCarga", c);
    pantallaCarga = overlay ? overlay->handle() : eng::Handle<eng::Node>();
}

void ClaseSQL::QuitarPantallaCarga() {
    if (eng::Node* overlay = pantallaCarga.get()) engine().destroy(*overlay);
    pantallaCarga.reset();
}
