#include "Scripts/Traducir.h"

#include "Scripts/Ajustes.h"
#include "Scripts/GameManager.h"
#include "Scripts/Save.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/ShownLanguage.h"
#include "platform/services/TextTable.h"
#include "platform/ui/Text.h"

namespace {

bool esIdioma(const std::string& nombre) {
    return nombre == "Spanish" || nombre == "English" || nombre == "Portugues";
}

}  // namespace

eng::Handle<Traducir> Traducir::traducir;
std::vector<std::string> Traducir::contenidoTxt;
std::string Traducir::palabraTraducida;

void Traducir::onWake() {
    if (traducir) {
        engine().destroy(node());
        return;
    }
    traducir = handleAs<Traducir>();
    engine().keep(node());
    ReconocerIdiomaCel();
    TraducirTexto();
    engine().addSceneChangedListener(*this, [] { TraducirTexto(); });
    // Banners and popups made from templates, and panels shown later, miss the passes above.
    eng::Text::appearHook = [](eng::Text& text) { TraducirElemento(text); };
}

void Traducir::onDestroy() {
    if (traducir.get() == this) eng::Text::appearHook = nullptr;
}

std::string Traducir::codigoIdioma(const std::string& nombre) {
    if (nombre == "Portugues") return "pt";
    if (nombre == "English") return "en";
    return "es";
}

std::string Traducir::nombreIdioma(const std::string& codigo) {
    if (codigo == "pt") return "Portugues";
    if (codigo == "en") return "English";
    return "Spanish";
}

void Traducir::ReconocerIdiomaCel() {
    auto& run = GameManager::instance();
    auto& profile = GameManagerGuardar::instance();
    if (!run.yaCargoDatos) {
        if (engine().prefs().has(Save::kKey)) Save::Cargar();
        Ajustes::Cargar(engine());
    }
    run.yaCargoDatos = true;
    lenguaje = engine().phoneLanguage();
    // A name from a hand-edited profile or a later version would find no table at all.
    if (profile.idioma != "Ninguno" && !esIdioma(profile.idioma)) {
        eng::Log::warning("the saved language \"" + profile.idioma +
                          "\" is not one of the game's; the phone's language is taken");
        profile.idioma = "Ninguno";
    }
    if (profile.idioma == "Ninguno") profile.idioma = nombreIdioma(lenguaje);
    AbrirTxtIdioma();
    eng::Log::info("idioma: " + profile.idioma);
}

void Traducir::AbrirTxtIdioma() {
    const std::string& idioma = GameManagerGuardar::instance().idioma;
    eng::Log::info("abrir tabla de idioma: " + idioma);
    contenidoTxt.clear();
    eng::Engine* engine = eng::Engine::current();
    const std::string* text =
        engine ? engine->resources().text("TxtIdiomas/Txt" + idioma) : nullptr;
    if (!text) {
        // Every word then stands for itself.
        eng::Log::error("no translation table for the language \"" + idioma + "\"");
        return;
    }
    contenidoTxt = eng::TextTable::lines(*text);
    eng::ShownLanguage::set(codigoIdioma(idioma));
}

std::string Traducir::TraducirPalabra(const std::string& palabra) {
    std::string actual = palabra;
    for (const auto& line : contenidoTxt) {
        std::size_t sep = line.find(';');
        if (sep == std::string::npos) continue;  // a key without a translation
        if (line.compare(0, sep, actual) != 0) continue;
        std::size_t end = line.find(';', sep + 1);
        actual = line.substr(sep + 1, end == std::string::npos ? std::string::npos : end - sep - 1);
    }
    return actual;
}

void Traducir::TraducirTexto() {
    eng::Engine* engine = eng::Engine::current();
    if (!engine) return;
    // The pass's own list: raw pointers never outlive the pass.
    const std::vector<eng::Text*> objetosATraducir = engine->findComponents<eng::Text>();
    for (eng::Text* text : objetosATraducir) TraducirElemento(*text);
}

void Traducir::TraducirElemento(eng::Text& text) {
    const std::string& name = text.node().name;
    palabraTraducida = TraducirPalabra(name);
    if (palabraTraducida != name) text.text = palabraTraducida;
}
