#include "Scripts/Emergentes.h"

#include "Scripts/Anuncios.h"
#include "Scripts/DentroEmergente.h"
#include "Scripts/GameManager.h"
#include "Scripts/Hud.h"
#include "Scripts/MecanicasJuego.h"
#include "Scripts/Save.h"
#include "Scripts/Sounds.h"
#include "Scripts/Timer.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

struct Jerarquia {
    const char* codigo;
    int indice;
};
constexpr Jerarquia kJerarquias[] = {{"C", 1}, {"IM", 2}, {"IF", 3}, {"M", 4},
                                     {"E", 5}, {"P", 6},  {"S", 7}};

void setTextOf(eng::Node* node, const std::string& value) {
    if (!node) return;
    if (auto* text = node->getComponentInChildren<eng::Text>(true)) text->text = value;
}

}  // namespace

std::string Emergentes::imagenNotificacion(const std::string& jerarquia) {
    for (const auto& j : kJerarquias) {
        if (jerarquia == j.codigo) return "img/imgEmerColec" + std::to_string(j.indice);
    }
    return {};
}

void Emergentes::onWake() {
    mecanicasJuego = engine().findHandle<MecanicasJuego>();
    timer = engine().findHandle<Timer>();
    if (eng::Node* n = engine().findByName("Canvas")) canvas = n->handle();
    if (eng::Node* n = engine().findByName("SafeArea2")) SafeArea2 = n->handle();
}

void Emergentes::onStart() {
    EmerCalificanos();
    EmerNoTienesCorazones();
    EmerCompartirConAmigos();
}

void Emergentes::onUpdate() {
    // The closer of a tagged popup takes the Back key in the same frame; its popup is still
    // there (destruction waits for the frame's end), so the exit popup does not open.
    if (engine().activeScene() != "Menu" || !engine().input().backPressed()) return;
    if (!engine().findByTag("Emergente")) EmerSalir();
}

Hud* Emergentes::hud() const {
    return engine().findComponent<Hud>();
}

eng::Node* Emergentes::abrir(const std::string& plantilla, eng::Node* parent) {
    eng::Node* popup = engine().instantiate(plantilla, parent);
    if (popup) emergente = popup->handle();
    return popup;
}

void Emergentes::MostrarEmergentePartida() {
    auto& run = GameManager::instance();
    auto& profile = GameManagerGuardar::instance();
    if (Hud* h = hud()) h->ActualixarTxtInfor();
    run.anuncioInterstitial += 1;
    if (!hayEmergente()) {
        if (respuestaCorrecta) {
            ClaseNiveles* level = MecanicasJuego::nivelActual();
            bool complete = level && level->puntosActuales == level->limitePuntos;
            eng::Node* popup = nullptr;
            if (complete) {
                popup = abrir("Emergentes/EmerEtapaCompleta", canvas.get());
                if (mecanicasJuego) mecanicasJuego->SumarNivelCompletoFase();
                if (popup) {
                    if (auto* inside = popup->getComponent<DentroEmergente>()) {
                        inside->ActualizarTxtEmerCompl();
                    }
                }
                EmerColeccionable();
            } else {
                popup = abrir("Emergentes/EmerPrCorrecta", canvas.get());
                if (popup) {
                    if (auto* inside = popup->getComponent<DentroEmergente>()) {
                        inside->ActualizarTxtEmerCorrec();
                    }
                }
            }
            setTextOf(engine().findByName("txtMonedas"), std::to_string(run.monedasGanadas));
            if (Anuncios* ads = engine().findComponent<Anuncios>()) ads->MostrarInterCuandoGana();
        } else {
            eng::Node* popup = abrir("Emergentes/EmerPrIncorrecta", canvas.get());
            if (popup) {
                if (auto* inside = popup->getComponent<DentroEmergente>()) {
                    inside->ActualizarTxtEmerInc();
                }
            }
            profile.vidas -= 1;
            if (Anuncios* ads = engine().findComponent<Anuncios>()) ads->MostrarInterCuandoPierde();
        }
    }
    respuestaCorrecta = false;
    if (timer) timer->relojActivo = false;
    Save::Guardar();
}

void Emergentes::EmerColeccionable() {
    stopRoutine(secuencia);
    secuencia = startRoutine(SalidaEmerColeccionable());
}

eng::Routine Emergentes::SalidaEmerColeccionable() {
    auto& run = GameManager::instance();
    // Keys first: the records may change while this waits.
    std::vector<std::string> keys;
    for (const auto& [key, record] : run.dicColeccionables) keys.push_back(key);
    for (const auto& key : keys) {
        ClaseColeccionables* record = run.dicColeccionables.find(key);
        if (!record || !record->emerNotificacion) continue;
        eng::Node* parent = SafeArea2 ? SafeArea2.get() : canvas.get();
        eng::Node* note = engine().instantiate("Emergentes/EmerColeccionables", parent);
        if (note) {
            emerColeccionables = note->handle();
            if (eng::Node* panel = note->child(0)) {
                std::string sprite = imagenNotificacion(record->tipo);
                if (auto* image = panel->getComponent<eng::Image>(); image && !sprite.empty()) {
                    image->sprite = sprite;
                }
                setTextOf(panel->child(0), record->name);
                if (eng::Node* pictureNode = panel->child(1)) {
                    if (auto* picture = pictureNode->getComponent<eng::Image>()) {
                        picture->sprite = "imgColeccionables/" + key;
                    }
                }
            }
        }
        record->emerNotificacion = false;
        GameManagerGuardar::instance().alerta = true;
        if (Hud* h = hud()) {
            h->ActualixarTxtInfor();
            h->ActualizarHud();
        }
        Save::Guardar();
        co_await eng::waitSeconds(kEspaciadoNotificaciones);
    }
}

void Emergentes::EmerCalificanos() {
    auto& profile = GameManagerGuardar::instance();
    if (hayEmergente() || profile.nivelesCompletos <= 1 || profile.emergenteCalificar) return;
    abrir("Emergentes/EmerCalificanos", canvas.get());
    profile.emergenteCalificar = true;
    Save::Guardar();
}

void Emergentes::EmerNoTienesCorazones() {
    auto& run = GameManager::instance();
    if (hayEmergente() || GameManagerGuardar::instance().vidas != 0 || run.ofrecerRegaloCorazones) {
        return;
    }
    if (eng::Node* popup = abrir("Emergentes/EmerNoTienesCorazones", canvas.get())) {
        popup->name = "EmerNoTienesCorazones";
    }
    run.ofrecerRegaloCorazones = true;
}

void Emergentes::EmerTienda() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    abrir("Emergentes/EmerTienda", canvas.get());
}

void Emergentes::EmerMas() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    eng::Node* popup = abrir("Emergentes/EmergenteMas", canvas.get());
    if (!popup) return;
    popup->name = "EmergenteMas";
    // While the menu is up the navigation bar marks no screen.
    for (auto [button, sprite] : {std::pair{"cmdHome", "img/imgHomeOff"},
                                  std::pair{"cmdPremios", "img/imgColeccionablesOff"}}) {
        if (eng::Node* n = engine().findByName(button)) {
            if (auto* image = n->getComponent<eng::Image>()) image->sprite = sprite;
        }
    }
}

void Emergentes::EmerSalir() {
    if (!hayEmergente()) abrir("Emergentes/EmerSalir", canvas.get());
}

void Emergentes::EmerCompartirConAmigos() {
    auto& profile = GameManagerGuardar::instance();
    if (hayEmergente() || profile.nivelesCompletos <= 3 || profile.emerCompartirAmigos) return;
    abrir("Emergentes/EmerCompartirAmigos", canvas.get());
    profile.emerCompartirAmigos = true;
    Save::Guardar();
}
