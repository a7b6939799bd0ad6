#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Scripts/Explicaciones.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class Ayudas;
class MecanicasJuego;
class Timer;

// Runs the play of one level: reads its question bank in the current language, shows the
// opening banner, draws each question and lays it out with its options.
class ArmadoPreguntas : public eng::Component {
  public:
    std::vector<std::string> tablaCompleta;
    std::vector<std::string> listaPreguntas;
    int numPregunta = 0;
    std::vector<std::string> lineaCompleta;
    eng::Handle<eng::Node> tablero;
    std::vector<eng::Handle<eng::Node>> cmdOpciones;
    std::string opCorrecta;
    int intOpCorrecta = 0;
    Explicaciones explicaciones;  // of the level, in the player's language

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    void LeerTxt();
    void Comenzamos();
    void MostrarPregunta();
    void Limpiar();
    void CargarPregunta();
    // The next question due in a practice run, with its bank; false when none is left.
    bool CargarPractica();
    void PrTipo1();
    void PrTipo2();
    void PrTipo3();
    std::string ImgIdiomas(const std::string& img) const;
    eng::Routine InstantiateOpciones(eng::Handle<eng::Node> board);
    // Notes the question on screen as missed in this pass (the wrong option chosen, or a
    // time-out when there is none) and puts it in the practice.
    void AnotarFallo(const eng::Node* elegida) const;
    // Keys 1 to 5 (and the keypad's) press the option shown in that place, as a tap would.
    void ResponderConTecla();
    // Shows each placed option's key in its corner, once a key has answered in this run.
    void MostrarTeclas();

    // The question lines of a bank's lines, in order: what a question index counts.
    static std::vector<std::string> lineasPregunta(const std::vector<std::string>& lines);
    // A bank line trimmed when it is a question line, nothing when it is blank or a remark.
    static std::optional<std::string> lineaPregunta(const std::string& line);
    // Whether a picture's words are translated: it has a file per language ("<name> US",
    // "<name> PR") beside the Spanish one.
    static bool tieneVariantesIdioma(const std::string& img);
    // The bank of a level in a language.
    static std::string rutaBanco(const std::string& idioma, const std::string& nivel);

  private:
    // How one question type is laid out.
    struct Disposicion {
        const char* tablero;
        const char* plantillaPregunta;
        std::size_t campoPregunta;
        std::size_t campoCorrecto;
        std::size_t primerIncorrecto;
        const char* plantillaOpcion;
        bool conImagenPregunta;
        bool opcionesImagen;
    };
    void presentar(const Disposicion& d);
    void llenarOpcion(eng::Node& option, const std::string& value, bool picture);
    static bool opcionVacia(eng::Node& option, bool picture);
    // The question and its options placed on the board in the room the banner leaves.
    void disponer();

    eng::Handle<eng::Node> canvas;
    eng::Handle<Ayudas> ayudas;
    eng::Handle<Timer> timer;
    eng::Handle<MecanicasJuego> mecanicasJuego;
    eng::RoutineId revelado = 0;
    eng::Handle<eng::Node> pregunta;
    bool imagenPregunta = false;
    bool opcionesImagen = false;
    float altoBanner = 0;  // the one the board was laid out for
};
