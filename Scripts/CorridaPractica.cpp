#include "Scripts/CorridaPractica.h"

#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/GameManager.h"
#include "Scripts/Practica.h"
#include "platform/core/Engine.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

int CorridaPractica::debidas() {
    Practica::depurarPerfil();
    return static_cast<int>(Practica::cargar().debidas(Practica::hoy()).size());
}

void CorridaPractica::Empezar(eng::Engine& engine) {
    auto& run = GameManager::instance();
    if (run.practica || debidas() == 0) return;
    run.practica = true;
    // From the quiz's own popups the way back is the level select, not the level again.
    const std::string& escena = engine.activeScene();
    run.practicaVuelta = escena == "Juego" ? "Etapas" : escena;
    run.practicaNombreTxt = run.nombreTxt;
    engine.loadScene("Juego");
}

bool CorridaPractica::activa() {
    eng::Engine* engine = eng::Engine::current();
    // Whatever way the quiz scene was left, the run is over.
    return GameManager::instance().practica && engine && engine->activeScene() == "Juego";
}

std::optional<CorridaPractica::Turno> CorridaPractica::Siguiente(eng::Engine& engine) {
    auto& run = GameManager::instance();
    Practica::depurarPerfil();
    auto due = Practica::cargar().debidas(Practica::hoy());
    for (const auto& p : due) {
        const std::string* text = engine.resources().text(
            ArmadoPreguntas::rutaBanco(GameManagerGuardar::instance().idioma, p.nivel));
        if (!text) continue;  // kept for when its bank reads again
        Turno turno{p.nivel, p.pregunta,
                    ArmadoPreguntas::lineasPregunta(eng::TextTable::lines(*text))};
        if (p.pregunta >= static_cast<int>(turno.lineas.size())) continue;
        // Whatever reads the level's tables (the explanations) reads this question's.
        run.nombreTxt = p.nivel;
        run.practicaPregunta = p.pregunta;
        return turno;
    }
    run.practicaPregunta = -1;
    return std::nullopt;
}

void CorridaPractica::Responder(bool correcta) {
    auto& run = GameManager::instance();
    if (!run.practica || run.practicaPregunta < 0) return;
    Practica practica = Practica::cargar();
    practica.responder(run.nombreTxt, run.practicaPregunta, correcta, Practica::hoy());
    Practica::guardar(practica);
    run.practicaPregunta = -1;
}

void CorridaPractica::Terminar(eng::Engine& engine) {
    auto& run = GameManager::instance();
    if (!run.practica) return;
    run.practica = false;
    run.practicaPregunta = -1;
    run.nombreTxt = run.practicaNombreTxt;
    engine.loadScene(run.practicaVuelta.empty() ? "Menu" : run.practicaVuelta);
}
