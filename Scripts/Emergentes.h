#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class MecanicasJuego;
class Timer;
class Hud;

// The popup manager of a scene: opens the modal windows from their templates, keeps the one
// opened last, decides the result popup after an answer, makes the start-of-scene offers and
// announces newly obtained collectibles one after another.
class Emergentes : public eng::Component {
  public:
    static constexpr float kEspaciadoNotificaciones = 4;

    eng::Handle<MecanicasJuego> mecanicasJuego;
    eng::Handle<eng::Node> emergente;  // the open popup; a destroyed one counts as none
    eng::Handle<eng::Node> emerColeccionables;
    eng::Handle<eng::Node> canvas;
    eng::Handle<eng::Node> SafeArea2;
    eng::Handle<Timer> timer;
    bool respuestaCorrecta = false;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    void MostrarEmergentePartida();
    void MostrarResultadoPractica();
    // The result of a time-out: the wrong-answer card dressed as a time-out.
    void MostrarTiempoAgotado();
    void EmerColeccionable();
    void EmerCalificanos();
    void EmerNoTienesCorazones();
    void EmerCompartirConAmigos();
    void EmerMas();
    // Over the more menu, which is there again when it closes.
    void EmerEstadisticas();
    void EmerAjustes();
    void EmerTienda();
    void EmerSalir();
    void EmerTutoColec();
    void EmerColecBloqueado(const std::string& titulo, const std::string& info, int puntosActuales,
                            int limitePuntos);
    void EmerInfoColeccionable(const std::string& titulo, const std::string& nameImg,
                               const std::string& info, const std::string& infoDesafio);
    void ActivarScroll();
    eng::Routine SalidaEmerColeccionable();
    // A collectible notice is on screen or waiting for its turn.
    bool hayNotificacion() const;

    bool hayEmergente() const { return static_cast<bool>(emergente); }
    // Panel sprites of a collectible hierarchy code ("C", "IM", ...); empty for other codes.
    static std::string imagenNotificacion(const std::string& jerarquia);

  private:
    void esperarImagenes();
    // Opens a template under `parent` as the last child and makes it the open popup.
    eng::Node* abrir(const std::string& plantilla, eng::Node* parent);
    // The right answer and its explanation on a result card, from the question on the board.
    void ensenar(eng::Node* popup) const;
    Hud* hud() const;
    // The rate, out-of-hearts and share offers of a scene start; at most one opens.
    void ofertasDeInicio();
    eng::Routine OfertasTrasNotificaciones();
    // A question is on the board with its clock running.
    bool preguntaEnJuego() const;
    void raiseOverPopups(eng::Node& note);

    eng::RoutineId secuencia = 0;
};
