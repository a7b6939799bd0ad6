#include "Scripts/Emergentes.h"

#include <span>
#include <vector>

#include "Scripts/Anuncios.h"
#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/Coleccionables.h"
#include "Scripts/CorridaPractica.h"
#include "Scripts/DentroEmergente.h"
#include "Scripts/GameManager.h"
#include "Scripts/Hud.h"
#include "Scripts/LeccionResultado.h"
#include "Scripts/MecanicasJuego.h"
#include "Scripts/Menu.h"
#include "Scripts/Save.h"
#include "Scripts/Sounds.h"
#include "Scripts/Timer.h"
#include "Scripts/Traducir.h"
#include "platform/base/Color.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TemplatePictures.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kEsperaScroll = 0.02f;

struct Jerarquia {
    const char* codigo;
    int indice;
};
constexpr Jerarquia kJerarquias[] = {{"C", 1}, {"IM", 2}, {"IF", 3}, {"M", 4},
                                     {"E", 5}, {"P", 6},  {"S", 7}};

const Jerarquia* jerarquiaDe(const std::string& codigo) {
    for (const auto& j : kJerarquias) {
        if (codigo == j.codigo) return &j;
    }
    return nullptr;
}

// The fixed lines of a template created after the scene was translated.
void traducirNodo(const eng::Node& node) {
    std::vector<eng::Text*> texts;
    node.getComponentsInChildren<eng::Text>(texts, true);
    for (eng::Text* text : texts) {
        std::string translated = Traducir::TraducirPalabra(text->node().name);
        if (translated != text->node().name) text->text = translated;
    }
}

}  // namespace

std::string Emergentes::imagenNotificacion(const std::string& jerarquia) {
    const Jerarquia* j = jerarquiaDe(jerarquia);
    return j ? "img/imgEmerColec" + std::to_string(j->indice) : std::string();
}

void Emergentes::onWake() {
    mecanicasJuego = engine().findHandle<MecanicasJuego>();
    timer = engine().findHandle<Timer>();
    if (eng::Node* n = engine().findByName("Canvas")) canvas = n->handle();
    if (eng::Node* n = engine().findByName("SafeArea2")) SafeArea2 = n->handle();
}

// The popups this scene opens most: their pictures are made in idle frames before they do.
void Emergentes::esperarImagenes() {
    static constexpr const char* kJuego[] = {
        "Emergentes/EmerPrCorrecta", "Emergentes/EmerPrIncorrecta", "Emergentes/EmerEtapaCompleta"};
    static constexpr const char* kMenu[] = {"Emergentes/EmerTienda", "Emergentes/EmergenteMas"};
    const bool juego = engine().activeScene() == "Juego";
    if (!juego && engine().activeScene() != "Menu") return;
    eng::Vec2 tamano = eng::kReferenceResolution;
    if (eng::Node* c = canvas.get()) {
        engine().updateLayout();
        if (c->rect.local.w > 0 && c->rect.local.h > 0) tamano = c->rect.local.size();
    }
    std::vector<eng::ExpectedPicture> imagenes;
    for (const char* plantilla :
         juego ? std::span<const char* const>(kJuego) : std::span<const char* const>(kMenu)) {
        eng::TemplatePictures::add(engine(), plantilla, imagenes, tamano);
    }
    // The result cards show the level's difficulty in place of the templates' easy one.
    if (const ClaseNiveles* nivel = MecanicasJuego::nivelActual(); nivel && juego) {
        for (auto& imagen : imagenes) {
            if (imagen.sprite == DentroEmergente::kImagenFacil) {
                imagen.sprite = DentroEmergente::imagenDificultad(*nivel);
            }
        }
    }
    engine().backend().expectPictures(imagenes);
}

void Emergentes::onStart() {
    esperarImagenes();
    if (CorridaPractica::activa()) return;  // no offers in the way of a practice
    // One popup at a time: the offers wait for the collectibles announced at this start.
    if (hayNotificacion()) {
        startRoutine(OfertasTrasNotificaciones());
        return;
    }
    ofertasDeInicio();
}

void Emergentes::ofertasDeInicio() {
    EmerCalificanos();
    EmerNoTienesCorazones();
    EmerCompartirConAmigos();
}

eng::Routine Emergentes::OfertasTrasNotificaciones() {
    co_await eng::waitUntil([this] { return !hayNotificacion(); });
    ofertasDeInicio();
}

bool Emergentes::hayNotificacion() const {
    if (emerColeccionables) return true;
    for (const auto& [key, record] : GameManager::instance().dicColeccionables) {
        if (record.emerNotificacion) return true;
    }
    return false;
}

void Emergentes::raiseOverPopups(eng::Node& note) {
    // Over the result card that opened after it, not dimmed behind its backdrop: its branch
    // of the canvas (the safe area that holds notices) goes last.
    eng::Node* branch = &note;
    while (branch->parent() && branch->parent() != canvas.get()) branch = branch->parent();
    eng::Node* parent = branch->parent();
    if (parent && parent->children().back().get() != branch) engine().setParent(*branch, parent);
}

bool Emergentes::preguntaEnJuego() const {
    return timer && timer->relojActivo;
}

void Emergentes::onUpdate() {
    if (eng::Node* note = emerColeccionables.get()) {
        if (preguntaEnJuego()) {
            // Still up when the next question's clock starts: it would cover the HUD.
            engine().destroy(*note);
            emerColeccionables.reset();
        } else {
            raiseOverPopups(*note);
        }
    }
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
    if (CorridaPractica::activa()) {
        MostrarResultadoPractica();
        return;
    }
    auto& run = GameManager::instance();
    if (Hud* h = hud()) h->ActualixarTxtInfor();
    run.anuncioInterstitial += 1;
    if (!hayEmergente()) {
        if (respuestaCorrecta) {
            eng::Node* popup = nullptr;
            // The completing answer recorded the completion; this popup only shows it.
            if (MecanicasJuego::nivelTerminado()) {
                popup = abrir("Emergentes/EmerEtapaCompleta", canvas.get());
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
                ensenar(popup);
            }
            if (auto* inside = popup ? popup->getComponent<DentroEmergente>() : nullptr) {
                inside->PonerMonedasGanadas(run.monedasGanadas);
            }
            if (Anuncios* ads = engine().findComponent<Anuncios>()) ads->MostrarInterCuandoGana();
        } else {
            eng::Node* popup = abrir("Emergentes/EmerPrIncorrecta", canvas.get());
            if (popup) {
                if (auto* inside = popup->getComponent<DentroEmergente>()) {
                    inside->ActualizarTxtEmerInc();
                }
            }
            ensenar(popup);
            if (Hud* h = hud()) h->MostrarCorazonPerdido();
            if (Anuncios* ads = engine().findComponent<Anuncios>()) ads->MostrarInterCuandoPierde();
        }
    }
    respuestaCorrecta = false;
    if (timer) timer->Detener();
    Save::Guardar();
}

// The right or wrong card of a level, with no level, coins, heart or ad on it.
void Emergentes::MostrarResultadoPractica() {
    if (!hayEmergente()) {
        const char* plantilla =
            respuestaCorrecta ? "Emergentes/EmerPrCorrecta" : "Emergentes/EmerPrIncorrecta";
        eng::Node* popup = abrir(plantilla, canvas.get());
        if (auto* inside = popup ? popup->getComponent<DentroEmergente>() : nullptr) {
            inside->VestirPractica();
        }
        ensenar(popup);
    }
    respuestaCorrecta = false;
    if (timer) timer->Detener();
}

void Emergentes::MostrarTiempoAgotado() {
    bool abierto = hayEmergente();
    MostrarEmergentePartida();
    eng::Node* popup = abierto ? nullptr : emergente.get();
    if (!popup) return;
    if (eng::Node* icon = popup->find("Contenido/imgResultado")) {
        if (auto* image = icon->getComponent<eng::Image>())
            image->sprite = "img/imgEmergenteTiempo";
    }
    if (eng::Node* title = popup->find("Contenido/txtIncorrecto")) {
        if (auto* text = title->getComponent<eng::Text>()) {
            text->text = Traducir::TraducirPalabra("Tiempo agotado");
        }
    }
}

void Emergentes::ensenar(eng::Node* popup) const {
    auto* leccion = popup ? popup->getComponent<LeccionResultado>() : nullptr;
    auto* quiz = engine().findComponent<ArmadoPreguntas>();
    if (leccion && quiz) leccion->Mostrar(LeccionResultado::DeLaPregunta(*quiz));
}

void Emergentes::EmerColeccionable() {
    Coleccionables::Desafios();
    stopRoutine(secuencia);
    secuencia = startRoutine(SalidaEmerColeccionable());
    if (engine().activeScene() == "Menu") {
        if (Menu* menu = engine().findComponent<Menu>()) menu->AlertaNvoColeccionable();
    }
}

eng::Routine Emergentes::SalidaEmerColeccionable() {
    auto& run = GameManager::instance();
    // Keys first: the records may change while this waits.
    std::vector<std::string> keys;
    for (const auto& [key, record] : run.dicColeccionables) keys.push_back(key);
    for (const auto& key : keys) {
        const ClaseColeccionables* record = run.dicColeccionables.find(key);
        if (!record || !record->emerNotificacion) continue;
        // Nothing drops over a question whose clock runs (the notice waits for the result),
        // nor over another notice still on screen (a fresh check restarts this loop).
        if (preguntaEnJuego() || emerColeccionables) {
            co_await eng::waitUntil([this] { return !preguntaEnJuego() && !emerColeccionables; });
            record = run.dicColeccionables.find(key);
            if (!record || !record->emerNotificacion) continue;
        }
        eng::Node* parent = SafeArea2 ? SafeArea2.get() : canvas.get();
        eng::Node* note = engine().instantiate("Emergentes/EmerColeccionables", parent);
        if (note) {
            emerColeccionables = note->handle();
            traducirNodo(*note);
            if (eng::Node* panel = note->child(0)) {
                std::string sprite = imagenNotificacion(record->tipo);
                if (auto* image = panel->getComponent<eng::Image>(); image && !sprite.empty()) {
                    image->sprite = sprite;
                }
                eng::Text::setFirstUnder(panel->child(0), record->name);
                if (eng::Node* pictureNode = panel->child(1)) {
                    if (auto* picture = pictureNode->getComponent<eng::Image>()) {
                        picture->sprite = "imgColeccionables/" + key;
                    }
                }
            }
        }
        run.dicColeccionables.update(
            key, [](ClaseColeccionables& shown) { shown.emerNotificacion = false; });
        GameManagerGuardar::instance().alerta = true;
        if (Hud* h = hud()) {
            h->ActualixarTxtInfor();
            h->ActualizarHud();
        }
        if (engine().activeScene() == "Coleccionables") {
            if (auto* screen = engine().findComponent<Coleccionables>()) screen->Desbloqueo();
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

void Emergentes::EmerEstadisticas() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    if (engine().findByName("EmerEstadisticas")) return;
    if (eng::Node* popup = engine().instantiate("Emergentes/EmerEstadisticas", canvas.get())) {
        popup->name = "EmerEstadisticas";
    }
}

void Emergentes::EmerAjustes() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    if (engine().findByName("EmerAjustes")) return;
    if (eng::Node* popup = engine().instantiate("Emergentes/EmerAjustes", canvas.get())) {
        popup->name = "EmerAjustes";
    }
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

void Emergentes::EmerTutoColec() {
    if (!hayEmergente()) abrir("Emergentes/EmerTutoColec", canvas.get());
}

void Emergentes::EmerColecBloqueado(const std::string& titulo, const std::string& info,
                                    int puntosActuales, int limitePuntos) {
    if (hayEmergente()) return;
    eng::Node* popup = abrir("Emergentes/EmerColecBloqueado", canvas.get());
    if (!popup) return;
    popup->name = "EmerColecBloqueado";
    eng::Node* panel = popup->child(1);
    if (!panel) return;
    eng::Text::setFirstUnder(panel->child(0), titulo);
    eng::Text::setFirstUnder(panel->child(1), info);
    eng::Text::setFirstUnder(panel->child(2),
                             std::to_string(puntosActuales) + "/" + std::to_string(limitePuntos));
}

void Emergentes::EmerInfoColeccionable(const std::string& titulo, const std::string& nameImg,
                                       const std::string& info, const std::string& infoDesafio) {
    if (hayEmergente()) return;
    eng::Node* popup = abrir("Emergentes/EmerInfoColeccionable", canvas.get());
    eng::Node* panel = popup ? popup->child(1) : nullptr;
    if (!panel) return;
    eng::Text::setFirstUnder(panel->child(0), titulo);
    eng::Text::setFirstUnder(engine().findByName("txtInfoColeccionable"), info);
    eng::Text::setFirstUnder(engine().findByName("txtInfoDesafio"), infoDesafio);
    if (eng::Node* picture = panel->child(1)) {
        if (auto* image = picture->getComponent<eng::Image>()) {
            image->sprite = "imgColeccionables/" + nameImg;
        }
    }
    // The picture carries its category's colour; the texts stay on the white card.
    schedule("ActivarScroll", kEsperaScroll);
}

void Emergentes::ActivarScroll() {
    eng::Node* popup = emergente.get();
    eng::Node* panel = popup ? popup->child(1) : nullptr;
    eng::Node* area = panel ? panel->child(2) : nullptr;
    if (!area) return;
    if (auto* scroll = area->getComponent<eng::ScrollView>()) scroll->setEnabled(true);
}

void Emergentes::EmerCompartirConAmigos() {
    auto& profile = GameManagerGuardar::instance();
    if (hayEmergente() || profile.nivelesCompletos <= 3 || profile.emerCompartirAmigos) return;
    abrir("Emergentes/EmerCompartirAmigos", canvas.get());
    profile.emerCompartirAmigos = true;
    Save::Guardar();
}
