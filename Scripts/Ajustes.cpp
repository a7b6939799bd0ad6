#include "Scripts/Ajustes.h"

#include "Scripts/Sounds.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"

namespace {

bool volumenValido(float db) {
    return db >= Ajustes::kVolumenMinimo && db <= Ajustes::kVolumenMaximo;
}

}  // namespace

Ajustes& Ajustes::actual() {
    static Ajustes ajustes;
    return ajustes;
}

void Ajustes::Cargar(eng::Engine& engine) {
    Ajustes leidos;
    if (engine.prefs().has(kKey)) {
        if (!eng::readRecord(engine.prefs().get(kKey, ""), leidos, "settings")) {
            eng::Log::warning("the stored settings are unreadable; the defaults are taken");
        } else if (!volumenValido(leidos.volumenDb)) {
            eng::Log::warning("settings: the volume is out of range; the default is taken");
            leidos.volumenDb = kVolumenMaximo;
        }
    }
    actual() = leidos;
    leidos.aplicar(engine);
}

void Ajustes::Guardar() {
    eng::Engine* engine = eng::Engine::current();
    if (!engine) return;
    engine->prefs().set(kKey, eng::writeRecord(actual()));
    actual().aplicar(*engine);
}

std::string Ajustes::problema(const std::string& texto) {
    Ajustes leidos;
    int unread = 0;
    if (!eng::readRecord(texto, leidos, "settings", &unread)) return "not a JSON object";
    if (unread > 0) return "a value of the wrong type";
    if (!volumenValido(leidos.volumenDb)) return "the volume is out of range";
    return {};
}

void Ajustes::aplicar(eng::Engine& engine) const {
    engine.setReducedMotion(movimientoReducido);
    if (Sounds* sounds = Sounds::registrado()) sounds->Mutear();
}
