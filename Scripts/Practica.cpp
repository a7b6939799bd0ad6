#include "Scripts/Practica.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/GameManager.h"
#include "Scripts/RegistroFallos.h"
#include "platform/base/DateTimeSource.h"
#include "platform/base/PropertyCodec.h"
#include "platform/core/Engine.h"
#include "platform/services/JsonText.h"
#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

namespace {

constexpr std::int64_t kSegundosDia = 86400;
constexpr std::int64_t kMaxPregunta = 100000;
constexpr std::int64_t kMaxDia = 10000000;  // far past any real date, far below overflow

bool entero(const eng::Json& j, std::int64_t low, std::int64_t high) {
    return j.is_number_integer() && j.get<std::int64_t>() >= low && j.get<std::int64_t>() <= high;
}

bool nivel(const eng::Json& j) {
    return j.is_string() && !j.get<std::string>().empty();
}

std::string listaProblema(const eng::Json& doc, const char* campo, std::size_t size,
                          const std::function<bool(const eng::Json&)>& valida) {
    auto it = doc.find(campo);
    if (it == doc.end()) return {};
    if (!it->is_array()) return std::string(campo) + " is not a list";
    for (const auto& e : *it) {
        if (!e.is_array() || e.size() != size || !nivel(e[0]) || !entero(e[1], 0, kMaxPregunta) ||
            !valida(e)) {
            return std::string(campo) + ": " + e.dump() + " is not a question of the record";
        }
    }
    return {};
}

eng::PreferenceStore* prefs() {
    eng::Engine* engine = eng::Engine::current();
    return engine ? &engine->prefs() : nullptr;
}

}  // namespace

std::string Practica::problema(const std::string& texto) {
    eng::Json doc = eng::JsonText::parse(texto);
    if (doc.is_discarded() || !doc.is_object()) return "not a JSON object";
    std::string p = listaProblema(doc, "pendientes", 4, [](const eng::Json& e) {
        return entero(e[2], 1, kCajas) && entero(e[3], 0, kMaxDia);
    });
    if (p.empty()) p = listaProblema(doc, "dominadas", 2, [](const eng::Json&) { return true; });
    return p;
}

Practica Practica::leer(const std::string& texto, std::int64_t hoy) {
    Practica out;
    eng::Json doc = eng::JsonText::parse(texto);
    if (doc.is_discarded() || !doc.is_object()) return out;
    for (const auto& e : doc.value("pendientes", eng::Json::array())) {
        Pregunta p{e[0].get<std::string>(), e[1].get<int>(), e[2].get<int>(),
                   e[3].get<std::int64_t>()};
        if (p.dia > hoy + kDias[kCajas - 1]) p.dia = hoy + kDias[p.caja - 1];
        out.pendientes.push_back(std::move(p));
    }
    for (const auto& e : doc.value("dominadas", eng::Json::array())) {
        out.dominadas.push_back({e[0].get<std::string>(), e[1].get<int>()});
    }
    return out;
}

std::string Practica::texto() const {
    eng::Json pend = eng::Json::array();
    for (const auto& p : pendientes) pend.push_back({p.nivel, p.pregunta, p.caja, p.dia});
    eng::Json dom = eng::Json::array();
    for (const auto& d : dominadas) dom.push_back({d.nivel, d.pregunta});
    return eng::Json{{"pendientes", pend}, {"dominadas", dom}}.dump();
}

void Practica::fallo(const std::string& nivel, int pregunta, std::int64_t hoy) {
    std::erase(dominadas, Dominada{nivel, pregunta});
    for (auto& p : pendientes) {
        if (p.nivel != nivel || p.pregunta != pregunta) continue;
        p.caja = 1;
        p.dia = std::min(p.dia, hoy);
        return;
    }
    pendientes.push_back({nivel, pregunta, 1, hoy});
}

void Practica::responder(const std::string& nivel, int pregunta, bool correcta, std::int64_t hoy) {
    auto it = std::find_if(pendientes.begin(), pendientes.end(), [&](const Pregunta& p) {
        return p.nivel == nivel && p.pregunta == pregunta;
    });
    if (it == pendientes.end()) return;
    if (!correcta) {
        it->caja = 1;
        it->dia = hoy + kDias[0];
    } else if (it->caja == kCajas) {
        dominadas.push_back({nivel, pregunta});
        pendientes.erase(it);
    } else {
        ++it->caja;
        it->dia = hoy + kDias[it->caja - 1];
    }
}

std::vector<Practica::Pregunta> Practica::debidas(std::int64_t hoy) const {
    std::vector<Pregunta> out;
    for (const auto& p : pendientes) {
        if (p.dia <= hoy) out.push_back(p);
    }
    return out;
}

std::vector<Practica::Pregunta> Practica::depurar(
    const std::function<bool(const std::string&, int)>& existe) {
    std::vector<Pregunta> fuera;
    std::erase_if(pendientes, [&](const Pregunta& p) {
        if (existe(p.nivel, p.pregunta)) return false;
        fuera.push_back(p);
        return true;
    });
    return fuera;
}

std::int64_t Practica::hoy() {
    eng::Engine* engine = eng::Engine::current();
    if (!engine) return 0;
    std::int64_t s = engine->dateTime().now().toSeconds();
    return s >= 0 ? s / kSegundosDia : (s - kSegundosDia + 1) / kSegundosDia;
}

Practica Practica::cargar() {
    eng::PreferenceStore* store = prefs();
    if (!store) return {};
    const std::int64_t today = hoy();
    if (!store->has(kKey)) {
        // Profiles from before the practice: what they missed comes back from today.
        Practica seeded;
        for (const auto& [key, level] : GameManager::instance().dicNiveles) {
            for (const auto& f : RegistroFallos::Leer(key)) seeded.fallo(key, f.pregunta, today);
        }
        return seeded;
    }
    const std::string text = store->get(kKey);
    if (std::string p = problema(text); !p.empty()) {
        eng::Log::error("the practice record is damaged (" + p + "); starting it again");
        store->set(kKey, Practica{}.texto());
        return {};
    }
    return leer(text, today);
}

void Practica::guardar(const Practica& practica) {
    if (eng::PreferenceStore* store = prefs()) store->set(kKey, practica.texto());
}

void Practica::depurarPerfil() {
    eng::Engine* engine = eng::Engine::current();
    const auto& run = GameManager::instance();
    // Before the catalogue is read every level would look gone.
    if (!engine || run.dicNiveles.empty()) return;
    const std::string& idioma = GameManagerGuardar::instance().idioma;
    auto existe = [&](const std::string& nivel, int pregunta) {
        if (!run.dicNiveles.contains(nivel)) return false;
        const std::string* text =
            engine->resources().text(ArmadoPreguntas::rutaBanco(idioma, nivel));
        // An unreadable bank says nothing of its lines; the question waits.
        return !text ||
               pregunta < static_cast<int>(
                              ArmadoPreguntas::lineasPregunta(eng::TextTable::lines(*text)).size());
    };
    Practica practica = cargar();
    auto fuera = practica.depurar(existe);
    if (fuera.empty()) return;
    for (const auto& p : fuera) {
        eng::Log::warning("practice: question " + std::to_string(p.pregunta) + " of " + p.nivel +
                          " no longer exists; dropped");
    }
    guardar(practica);
}
