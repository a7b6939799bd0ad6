#include "Scripts/RegistroFallos.h"

#include <nlohmann/json.hpp>

#include "platform/base/PropertyCodec.h"
#include "platform/core/Engine.h"
#include "platform/services/JsonText.h"
#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"

namespace {

// {"F1_Nivel1": [[3, 1], [7, 0]], ...}; anything else reads as nothing missed.
eng::Json leerTodo(eng::PreferenceStore& prefs) {
    eng::Json all = eng::JsonText::parse(prefs.get(RegistroFallos::kKey, "{}"));
    if (all.is_discarded() || !all.is_object()) {
        eng::Log::warning("the missed-question record is unreadable; starting it again");
        return eng::Json::object();
    }
    return all;
}

eng::PreferenceStore* prefs() {
    eng::Engine* engine = eng::Engine::current();
    return engine ? &engine->prefs() : nullptr;
}

}  // namespace

void RegistroFallos::Anotar(const std::string& nivel, Fallo fallo) {
    eng::PreferenceStore* store = prefs();
    if (!store || nivel.empty()) return;
    eng::Json all = leerTodo(*store);
    eng::Json& list = all[nivel];
    if (!list.is_array()) list = eng::Json::array();
    list.push_back({fallo.pregunta, fallo.respuesta});
    store->set(kKey, all.dump());
}

void RegistroFallos::Borrar(const std::string& nivel) {
    eng::PreferenceStore* store = prefs();
    if (!store || !store->has(kKey)) return;
    eng::Json all = leerTodo(*store);
    if (all.erase(nivel) == 0) return;
    store->set(kKey, all.dump());
}

std::vector<RegistroFallos::Fallo> RegistroFallos::Leer(const std::string& nivel) {
    std::vector<Fallo> out;
    eng::PreferenceStore* store = prefs();
    if (!store) return out;
    eng::Json all = leerTodo(*store);
    auto it = all.find(nivel);
    if (it == all.end() || !it->is_array()) return out;
    for (const auto& entry : *it) {
        if (entry.is_array() && entry.size() == 2 && entry[0].is_number_integer() &&
            entry[1].is_number_integer() && entry[0].get<int>() >= 0 && entry[1].get<int>() >= 0) {
            out.push_back({entry[0].get<int>(), entry[1].get<int>()});
        }
    }
    return out;
}
