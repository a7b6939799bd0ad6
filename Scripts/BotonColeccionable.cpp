#include "Scripts/BotonColeccionable.h"

#include "Scripts/Anuncios.h"
#include "Scripts/Aviso.h"
#include "Scripts/Coleccionables.h"
#include "Scripts/Contador.h"
#include "Scripts/DentroEmergente.h"
#include "Scripts/Emergentes.h"
#include "Scripts/GameManager.h"
#include "Scripts/Save.h"
#include "Scripts/Sounds.h"
#include "Scripts/Traducir.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kEsperaVideo = 0.1f;
constexpr float kEsperaCalificar = 1;
constexpr float kHuecoMoneda = 16;

struct Especial {
    const char* tipo;
    const char* icono;
    const char* etiqueta;
    void (BotonColeccionable::*accion)();
};
constexpr Especial kEspeciales[] = {
    {"Ver anuncio", "img/imgVideo", "txtVerVideo", &BotonColeccionable::VerAnuncioColeccionable},
    {"Comprar", "img/imgMoneda", "Comprar", &BotonColeccionable::ComprarColeccionable},
    {"Calificar juego", "img/imgEstrella", "Calificar",
     &BotonColeccionable::CalificarJuegoColeccionable},
};

const Especial* especial(const std::string& tipo) {
    for (const auto& e : kEspeciales) {
        if (tipo == e.tipo) return &e;
    }
    return nullptr;
}

Sounds* sonidos() {
    return Sounds::registrado();
}

// A node of the popup by name, at any depth, active or not.
eng::Node* buscar(eng::Node& root, const std::string& name) {
    for (const auto& c : root.children()) {
        if (c->name == name) return c.get();
        if (eng::Node* found = buscar(*c, name)) return found;
    }
    return nullptr;
}

std::string progresoTexto(const ClaseColeccionables& record) {
    return std::to_string(record.puntosDesafio) + "/" + std::to_string(record.limitePuntosDesafio);
}

}  // namespace

void BotonColeccionable::PonerIcono(eng::Node& boton, const std::string& desafioEspecial) {
    // The badge is a dark plate holding the icon, so every icon reads on every category ring.
    eng::Node* plate = boton.child(1);
    if (!plate) return;
    const Especial* e = especial(desafioEspecial);
    plate->setActive(e != nullptr);
    eng::Node* icon = plate->child(0);
    if (!e || !icon) return;
    if (auto* image = icon->getComponent<eng::Image>()) image->sprite = e->icono;
}

bool BotonColeccionable::EntregarVideo(eng::Engine& engine) {
    eng::Node* boton = engine.findByName(GameManager::instance().nombreColeccionableSelec);
    auto* component = boton ? boton->getComponent<BotonColeccionable>() : nullptr;
    if (!component) {
        eng::Log::warning("a collectible video arrived with no collectible button to take it");
        return false;
    }
    component->EntregarRecompensaColec();
    return true;
}

void BotonColeccionable::leerLinea() {
    auto* controller = engine().findComponent<Coleccionables>();
    if (!controller) return;
    for (const auto& linea : controller->txtCompleto) {
        auto campos = Coleccionables::camposLinea(linea);
        if (campos.empty() || campos[1] != node().name) continue;
        infoDesafio = campos[3];
        infoColeccionable = campos[4];
    }
}

void BotonColeccionable::ReconocerBoton() {
    if (Sounds* s = sonidos()) s->PlayFx_Botones();
    auto& run = GameManager::instance();
    run.nombreColeccionableSelec = node().name;
    auto* popups = engine().findComponent<Emergentes>();
    leerLinea();
    const ClaseColeccionables* record = run.dicColeccionables.find(node().name);
    if (!record || !popups) return;
    if (record->desbloqueado) {
        popups->EmerInfoColeccionable(record->name, node().name, infoColeccionable, infoDesafio);
        // Read even when another popup kept this one from opening.
        run.dicColeccionables.update(
            node().name, [](ClaseColeccionables& read) { read.noLeyoIformacion = false; });
        if (node().childCount() > 2) engine().destroy(*node().child(2));
        Save::Guardar();
        return;
    }
    if (popups->hayEmergente()) return;
    popups->EmerColecBloqueado(record->name, infoDesafio, record->puntosDesafio,
                               record->limitePuntosDesafio);
    if (eng::Node* popup = engine().findByName("EmerColecBloqueado")) {
        prepararEspecial(*popup, record->desafioEspecial);
    }
}

void BotonColeccionable::prepararEspecial(eng::Node& popup, const std::string& desafioEspecial) {
    eng::Node* boton = buscar(popup, "cmdEspecial");
    if (!boton) return;
    const Especial* e = especial(desafioEspecial);
    boton->setActive(e != nullptr);
    if (!e) return;
    eng::Text::setFirstUnder(boton, Traducir::TraducirPalabra(e->etiqueta));
    if (desafioEspecial == "Comprar") {
        // The coin beside the label on the button, and beside the price above it.
        eng::Node* coinOnButton = buscar(*boton, "imgMonedaBoton");
        if (coinOnButton) coinOnButton->setActive(true);
        DentroEmergente::centrarEnFila({coinOnButton, boton->child(0)}, kHuecoMoneda);
        const ClaseColeccionables* record =
            GameManager::instance().dicColeccionables.find(node().name);
        eng::Node* price = buscar(popup, "txtProgreso");
        eng::Text::setFirstUnder(price, std::to_string(record ? record->limitePuntosDesafio : 0));
        eng::Node* coin = buscar(popup, "imgMoneda");
        if (coin) coin->setActive(true);
        DentroEmergente::centrarEnFila({coin, price}, kHuecoMoneda);
    }
    if (auto* button = boton->getComponent<eng::Button>()) {
        button->removeListeners();
        auto accion = e->accion;
        button->addListener(*this, [this, accion] { (this->*accion)(); });
    }
}

void BotonColeccionable::VerAnuncioColeccionable() {
    if (Sounds* s = sonidos()) s->PlayFx_Botones();
    // The ad manager hands the reward of a watched video back through EntregarVideo.
    if (Anuncios* ads = engine().findComponent<Anuncios>()) ads->MostrarReward();
    GameManager::instance().recompensaReward = 3;
}

void BotonColeccionable::EntregarRecompensaColec() {
    auto& collectibles = GameManager::instance().dicColeccionables;
    const ClaseColeccionables* record = collectibles.find(node().name);
    if (!record) return;
    collectibles.update(
        node().name, [](ClaseColeccionables& watched) { Contador::Sumar(watched.puntosDesafio); });
    // The popup may have gone while the video played: the watched video still counts.
    if (eng::Node* popup = engine().findByName("EmerColecBloqueado")) {
        eng::Text::setFirstUnder(buscar(*popup, "txtProgreso"), progresoTexto(*record));
    }
    if (record->puntosDesafio == record->limitePuntosDesafio) schedule("Recompensa", kEsperaVideo);
    Save::Guardar();
}

void BotonColeccionable::ComprarColeccionable() {
    auto& profile = GameManagerGuardar::instance();
    auto& collectibles = GameManager::instance().dicColeccionables;
    const ClaseColeccionables* record = collectibles.find(node().name);
    if (!record) return;
    int precio = record->limitePuntosDesafio;
    if (profile.monedas >= precio) {
        if (Sounds* s = sonidos()) s->PlayFx_Comprar();
        profile.monedas -= precio;
        collectibles.update(
            node().name, [precio](ClaseColeccionables& bought) { bought.puntosDesafio = precio; });
        Contador::Sumar(profile.monedasGastadas, precio);
        Recompensa();
        return;
    }
    if (Sounds* s = sonidos()) s->PlayFx_BotonNegativo();
    Aviso::Mostrar("No tienes suficientes monedas", 1);
}

void BotonColeccionable::CalificarJuegoColeccionable() {
    if (Sounds* s = sonidos()) s->PlayFx_Botones();
    engine().backend().openUrl(GameManager::instance().pathRate);
    auto& profile = GameManagerGuardar::instance();
    Contador::Sumar(profile.calificoElJuego);
    profile.emergenteCalificar = true;
    schedule("Recompensa", kEsperaCalificar);
}

void BotonColeccionable::Recompensa() {
    if (auto* popups = engine().findComponent<Emergentes>()) popups->EmerColeccionable();
    if (eng::Node* popup = engine().findByName("EmerColecBloqueado")) engine().destroy(*popup);
}
