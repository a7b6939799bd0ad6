#include "Scripts/Hud.h"

#include "Scripts/GameManager.h"
#include "Scripts/NivelEnPalabras.h"
#include "Scripts/Sounds.h"
#include "Scripts/Traducir.h"
#include "platform/core/Engine.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Text.h"

void Hud::onWake() {
    if (eng::Node* n = engine().findByName("Informacion")) info = n->handle();
}

void Hud::onStart() {
    ActualizarHud();
    EsconderTienda();
    ActualixarTxtInfor();
    const std::string& scene = engine().activeScene();
    bool conBack = scene == "Etapas" || scene == "Coleccionables";
    if (eng::Node* b = back.get()) b->setActive(conBack);
}

void Hud::ActualizarHud() {
    const auto& p = GameManagerGuardar::instance();
    eng::Text::setFirstUnder(txtVidas.get(), std::to_string(p.vidas));
    eng::Text::setFirstUnder(txtMonedas.get(), std::to_string(p.monedas));
}

void Hud::MostrarCorazonPerdido() {
    ActualizarHud();
    eng::Node* heart = engine().findByName("imgCorazonHud");
    if (auto* blink = heart ? heart->getComponent<eng::AnimationPlayer>() : nullptr) blink->play();
}

void Hud::ActualixarTxtInfor() {
    eng::Node* n = info.get();
    if (!n) return;
    const std::string& scene = engine().activeScene();
    auto& run = GameManager::instance();
    const auto& profile = GameManagerGuardar::instance();
    std::string line;
    if (scene == "Menu") {
        engine().destroy(*n);
        info.reset();
        return;
    } else if (scene == "Etapas") {
        const ClaseFases* phase = run.dicFases.find(run.nombreKeyfase);
        line = Traducir::TraducirPalabra("Niveles") + " " +
               std::to_string(phase ? phase->nivelesCompletos.size() : 0) + "/" +
               std::to_string(phase ? phase->limiteNiveles : 0);
    } else if (scene == "Juego") {
        const ClaseNiveles* level = run.dicNiveles.find(run.nombreTxt);
        if (!level) return;
        line = NivelEnPalabras::linea(*level);
    } else if (scene == "Coleccionables") {
        line = Traducir::TraducirPalabra("Coleccionables") + " " +
               std::to_string(profile.coleccionablesConseguidos) + "/" +
               std::to_string(run.totalColeccionables);
    } else {
        return;
    }
    eng::Text::setFirstUnder(info.get(), line);
}

void Hud::EsconderTienda() {
    eng::Node* shop = cmdTienda.get();
    if (!shop) return;
    // No shop during a level.
    if (engine().activeScene() == "Juego") engine().destroy(*shop);
}

void Hud::Back() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    const std::string& scene = engine().activeScene();
    if (scene == "Coleccionables" || scene == "Etapas") engine().loadScene("Menu");
}
