#include "Scripts/EmerAjustes.h"

#include "Scripts/Ajustes.h"
#include "Scripts/DentroEmergente.h"
#include "Scripts/GameManager.h"
#include "Scripts/Sounds.h"
#include "Scripts/Traducir.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/Log.h"
#include "platform/services/StoragePersistence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kEncendido = "#1F3B73";
constexpr const char* kApagado = "#C9D6E6";
constexpr const char* kTextoClaro = "#F7F6E1";
constexpr const char* kTextoOscuro = "#1B2A49";
constexpr const char* kBotonClaro = "#E3E9F2";

eng::Color color(const char* hex) {
    return eng::Color::parse(hex).value_or(eng::Color::white());
}

struct BotonIdioma {
    const char* nodo;
    const char* idioma;
};
constexpr BotonIdioma kIdiomas[] = {
    {"cmdEspanol", "Spanish"}, {"cmdEnglish", "English"}, {"cmdPortugues", "Portugues"}};

bool* campo(Ajustes& a, const std::string& ajuste) {
    if (ajuste == "relojRelajado") return &a.relojRelajado;
    if (ajuste == "textoGrande") return &a.textoGrande;
    if (ajuste == "movimientoReducido") return &a.movimientoReducido;
    return nullptr;
}

}  // namespace

float EmerAjustes::lugarDe(float volumenDb) {
    return (volumenDb - Ajustes::kVolumenMinimo) /
           (Ajustes::kVolumenMaximo - Ajustes::kVolumenMinimo);
}

float EmerAjustes::volumenDe(float lugar) {
    return Ajustes::kVolumenMinimo + lugar * (Ajustes::kVolumenMaximo - Ajustes::kVolumenMinimo);
}

void EmerAjustes::onStart() {
    if (eng::Node* card = node().find("Tarjeta")) altoTarjeta_ = card->rect.sizeDelta.y;
    if (eng::Node* n = node().find("Tarjeta/Volumen")) {
        if (auto* slider = n->getComponent<eng::Slider>()) {
            slider->setValue(lugarDe(Ajustes::actual().volumenDb));
            slider->addListener(*this, [this](float lugar) { Volumen(lugar); });
        }
    }
    mostrar();
}

void EmerAjustes::Alternar(const std::string& ajuste) {
    Sounds* sounds = Sounds::registrado();
    if (sounds) sounds->PlayFx_Botones();
    if (ajuste == "sonido") {
        if (sounds) sounds->PonerSonido(sounds->mute);
        refrescarMenuMas();
    } else if (bool* valor = campo(Ajustes::actual(), ajuste)) {
        *valor = !*valor;
        Ajustes::Guardar();
    } else {
        eng::Log::error("settings popup: no setting \"" + ajuste + "\"");
        return;
    }
    mostrar();
}

void EmerAjustes::ElegirIdioma(const std::string& idioma) {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    if (DentroEmergente::banderaDe(idioma).empty()) {
        eng::Log::error("settings popup: no language \"" + idioma + "\"");
        return;
    }
    if (idioma != GameManagerGuardar::instance().idioma) DentroEmergente::AplicarIdioma(idioma);
    refrescarMenuMas();
    mostrar();
}

void EmerAjustes::Volumen(float lugar) {
    Ajustes::actual().volumenDb = volumenDe(lugar);
    Ajustes::Guardar();
}

void EmerAjustes::Cerrar() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    engine().destroy(node());
}

void EmerAjustes::mostrar() {
    const Ajustes& a = Ajustes::actual();
    Sounds* sounds = Sounds::registrado();
    interruptor("cmdSonidoAjustes", !(sounds && sounds->mute));
    interruptor("cmdRelojRelajado", a.relojRelajado);
    interruptor("cmdTextoGrande", a.textoGrande);
    interruptor("cmdMovimientoReducido", a.movimientoReducido);
    const std::string& idioma = GameManagerGuardar::instance().idioma;
    for (const auto& b : kIdiomas) {
        eng::Node* n = node().find(std::string("Tarjeta/Idiomas/") + b.nodo);
        if (!n) continue;
        bool elegido = idioma == b.idioma;
        if (auto* image = n->getComponent<eng::Image>())
            image->color = color(elegido ? kEncendido : kBotonClaro);
        if (auto* text = n->getComponentInChildren<eng::Text>(true))
            text->color = color(elegido ? kTextoClaro : kTextoOscuro);
    }
    lineaGuardado();
}

// Under the close button, on room the card gains for it.
void EmerAjustes::lineaGuardado() {
    using State = eng::StoragePersistence::State;
    const State state = eng::StoragePersistence::state();
    eng::Node* card = node().find("Tarjeta");
    eng::Node* line = card ? card->find("txtGuardado") : nullptr;
    auto* text = line ? line->getComponent<eng::Text>() : nullptr;
    if (!text) return;
    const bool shown = state != State::Local;
    line->setActive(shown);
    card->rect.sizeDelta.y = altoTarjeta_ + (shown ? line->rect.sizeDelta.y + 16 : 0);
    if (shown) {
        text->text = Traducir::TraducirPalabra(state == State::Granted ? "txtPerfilConservado"
                                                                       : "txtPerfilBorrable");
    }
    engine().markLayoutDirty();
}

// A switch: the track's colour and the knob's side (left off, right on).
void EmerAjustes::interruptor(const char* fila, bool encendido) {
    eng::Node* sw = node().find(std::string("Tarjeta/") + fila + "/Interruptor");
    if (!sw) return;
    if (auto* image = sw->getComponent<eng::Image>())
        image->color = color(encendido ? kEncendido : kApagado);
    if (eng::Node* knob = sw->find("Perilla")) {
        float lado = encendido ? 1.0f : 0.0f;
        knob->rect.anchorMin = knob->rect.anchorMax = {lado, 0.5f};
        knob->rect.pivot = {lado, 0.5f};
        knob->rect.anchoredPosition = {encendido ? -8.0f : 8.0f, 0};
    }
    engine().markLayoutDirty();
}

void EmerAjustes::refrescarMenuMas() {
    eng::Node* menu = engine().findByName("EmergenteMas");
    auto* inside = menu ? menu->getComponent<DentroEmergente>() : nullptr;
    if (!inside) return;
    inside->CambioSpriteCmdMute();
    inside->CambioSpriteIdioma();
}
