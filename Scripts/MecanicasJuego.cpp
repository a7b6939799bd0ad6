#include "Scripts/MecanicasJuego.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/Contador.h"
#include "Scripts/CorridaPractica.h"
#include "Scripts/GameManager.h"
#include "Scripts/Timer.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// Changes the level being played; a practice run plays none, so nothing of one may change.
template <class Change>
void cambiarNivelActual(Change&& change) {
    if (CorridaPractica::activa()) return;
    auto& run = GameManager::instance();
    run.dicNiveles.update(run.nombreTxt, change);
}

}  // namespace

const ClaseNiveles* MecanicasJuego::nivelActual() {
    if (CorridaPractica::activa()) return nullptr;
    auto& run = GameManager::instance();
    return run.dicNiveles.find(run.nombreTxt);
}

void MecanicasJuego::onWake() {
    armadoPreguntas = engine().findHandle<ArmadoPreguntas>();
    timer = engine().findHandle<Timer>();
}

void MecanicasJuego::BloquearBotonesJuego() {
    if (!armadoPreguntas) return;
    for (const auto& option : armadoPreguntas->cmdOpciones) {
        if (eng::Node* n = option.get()) {
            if (auto* button = n->getComponent<eng::Button>()) button->interactable = false;
        }
    }
}

void MecanicasJuego::SumarPunto() {
    if (!armadoPreguntas) return;
    const int pregunta = armadoPreguntas->numPregunta;
    cambiarNivelActual([pregunta](ClaseNiveles& level) {
        Contador::Sumar(level.puntosActuales);
        level.preguntasHechas.push_back(pregunta);
    });
}

void MecanicasJuego::MonedasGanadas() {
    const ClaseNiveles* level = nivelActual();
    auto& run = GameManager::instance();
    if (level && level->puntosActuales == level->limitePuntos) {
        run.monedasGanadas = 50;
    } else {
        int fromClock = timer ? static_cast<int>(timer->tiempoEscalado()) : 0;
        run.monedasGanadas = std::max(fromClock + 3, 5);
    }
    Contador::Sumar(GameManagerGuardar::instance().monedas, run.monedasGanadas);
}

void MecanicasJuego::SumarError() {
    cambiarNivelActual([](ClaseNiveles& level) { Contador::Sumar(level.errores); });
    int& vidas = GameManagerGuardar::instance().vidas;
    vidas = std::max(vidas - 1, 0);
}

eng::Routine MecanicasJuego::SumarMonedas(int vueltas) {
    eng::Engine* engine = eng::Engine::current();
    eng::Node* node = engine ? engine->findByName("txtMonedaHud") : nullptr;
    if (!node) co_return;
    eng::Handle<eng::Node> label = node->handle();
    int shown = 0;
    if (auto* text = node->getComponentInChildren<eng::Text>(true)) {
        const std::string& t = text->text;
        std::from_chars(t.data(), t.data() + t.size(), shown);
    }
    for (int i = 0; i <= vueltas; ++i) {
        if (!label) co_return;
        if (auto* text = label->getComponentInChildren<eng::Text>(true)) {
            // Counts up towards the saturated total, never past the largest int.
            text->text = std::to_string(std::min<long long>(static_cast<long long>(shown) + i,
                                                            std::numeric_limits<int>::max()));
        }
        co_await eng::waitSeconds(0.03);
    }
}

void MecanicasJuego::SumarNivelCompletoFase() {
    auto& run = GameManager::instance();
    auto& profile = GameManagerGuardar::instance();
    const ClaseNiveles* level = nivelActual();
    const ClaseFases* phase = run.dicFases.find(run.nombreKeyfase);
    if (!level || !phase) return;
    const auto& done = phase->nivelesCompletos;
    if (std::find(done.begin(), done.end(), level->nombreBoton) != done.end()) return;
    run.dicFases.update(run.nombreKeyfase, [level](ClaseFases& completed) {
        completed.nivelesCompletos.push_back(level->nombreBoton);
    });
    Contador::Sumar(profile.nivelesCompletos);
    if (level->dificultad == "Facil") Contador::Sumar(profile.nivelesFacilesCompletos);
    if (level->dificultad == "Intermedio") Contador::Sumar(profile.nivelesIntermediosCompletos);
    if (level->dificultad == "Dificil") Contador::Sumar(profile.nivelesDificilesCompletos);
}

bool MecanicasJuego::nivelTerminado() {
    const ClaseNiveles* level = nivelActual();
    return level && level->puntosActuales == level->limitePuntos;
}

void MecanicasJuego::CompletarNivel() {
    if (!nivelActual()) return;
    SumarNivelCompletoFase();
    cambiarNivelActual(Calificar);
}

int MecanicasJuego::estrellasPara(int errores, int limitePuntos) {
    // Each step rounded to 32 bits, as the bands are defined: 30/100 gives 30.000002.
    float quotient = static_cast<float>(errores) / static_cast<float>(limitePuntos);
    float r = quotient * 100.0f;
    if (std::isnan(r)) return 0;
    if (r <= 10) return 3;
    if (r <= 30) return 2;
    return 1;
}

void MecanicasJuego::Calificar(ClaseNiveles& level) {
    auto& profile = GameManagerGuardar::instance();
    int stars = estrellasPara(level.errores, level.limitePuntos);
    if (stars == 3) {
        level.calificacion = "3 Estrellas";
        Contador::Sumar(profile.nivelesCon3Estrellas);
        const std::string& fase = GameManager::instance().nombreKeyfase;
        int* phaseCounters[] = {
            &profile.nivelesCon3EstrellasFase1, &profile.nivelesCon3EstrellasFase2,
            &profile.nivelesCon3EstrellasFase3, &profile.nivelesCon3EstrellasFase4};
        for (int i = 0; i < 4; ++i) {
            if (fase == "Fase" + std::to_string(i + 1)) Contador::Sumar(*phaseCounters[i]);
        }
    } else if (stars == 2) {
        if (level.calificacion != "3 Estrellas") level.calificacion = "2 Estrellas";
    } else if (stars == 1) {
        if (level.calificacion == "Sin calificacion") level.calificacion = "1 Estrellas";
    }
}

void MecanicasJuego::PreguntaReciente() {
    if (!armadoPreguntas) return;
    const int pregunta = armadoPreguntas->numPregunta;
    cambiarNivelActual([pregunta](ClaseNiveles& level) {
        auto& recent = level.preguntasRecientes;
        if (recent.size() >= 5) recent.erase(recent.begin());
        recent.push_back(pregunta);
    });
}
