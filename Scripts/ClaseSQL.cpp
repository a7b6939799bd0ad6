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

// The host of "host[:port]/path" (an address after its scheme), without the port; empty when
// the address names a user.
std::string_view host(std::string_view rest) {
    rest = rest.substr(0, rest.find('/'));
    if (rest.find('@') != std::string_view::npos) return {};
    if (empiezaCon(rest, "[")) return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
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
    const bool tls = empiezaCon(u, "https://");
    if (!tls && !empiezaCon(u, "http://")) return false;
    const std::string_view h = host(u.substr(tls ? 8 : 7));
    if (h.empty()) return false;
    if (!tls && h != "127.0.0.1" && h != "localhost" && h != "[::1]") return false;
    return u.size() >= kUltimoElemento.size() &&
           u.substr(u.size() - kUltimoElemento.size()) == kUltimoElemento;
}

eng::Routine ClaseSQL::PostColeccionable(std::string desafio) {
    eng::Log::info("corrutina sql");
    const eng::Settings& settings = engine().settings();
    if (!engine().http()) {
        eng::Log::error("collectible report not sent: the game runs without a network client");
        co_return;
    }
    if (!destinoValido(settings.reportEndpoint)) {
        // The address stays out of the log, which players paste into bug reports.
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
