#pragma once

#include <initializer_list>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class ArmadoPreguntas;
class ClaseNiveles;
class Emergentes;
class Hud;
class Sounds;
class Tween;

// The content of a popup: fills the result popups, shows a completed level's stars, and
// carries the commands its buttons call.
class DentroEmergente : public eng::Component {
  public:
    eng::Handle<eng::Node> txtNivel;
    eng::Handle<eng::Node> txtNivelNum;
    eng::Handle<eng::Node> txtErrores;
    eng::Handle<eng::Node> imgNivel;
    eng::Handle<eng::Node> targetInicioTween;  // where flying coins start; unset: no fly-in
    bool yaPresiono = false;
    bool nivelCompleto = false;  // the level-complete popup: its next step is the level select

    void onWake() override;
    void onStart() override;

    // The picture of a level's difficulty on the result cards; the templates show the easy one.
    static constexpr const char* kImagenFacil = "img/imgDificultadFacil";
    static const char* imagenDificultad(const ClaseNiveles& nivel);

    // Result popups.
    void ActualizarTxtEmerCorrec();
    void ActualizarTxtEmerInc();
    void ActualizarTxtEmerCompl();
    // The coins won, centred with their coin.
    void PonerMonedasGanadas(int monedas);
    void Calificacion();
    eng::Routine Estrellas(int vueltas);
    void SiguientePregunta();
    // A practice card: no level row and no coins; its second button ends the practice.
    void VestirPractica();
    void TerminarPractica();
    eng::Routine EmerJuego(bool wait);

    // Commands bound to popup buttons.
    void Mute();
    void CambiarIdioma();
    void Calificanos();
    void Share();
    void DesbloquearFase();
    void AnuncioRegaloCorazones();
    void AbrirEtapas();
    void AbrirColeccionables();
    void AbrirMenu();
    void SalirJuego();
    void DestruirEmergente();
    void SonidoBoton();
    void CambioSpriteCmdMute();
    void CambioSpriteIdioma();

    // The next language of the cycle and its flag; the same name when it is not in the cycle.
    static std::string siguienteIdioma(const std::string& idioma);
    static std::string banderaDe(const std::string& idioma);
    // Makes `idioma` the language: the level names, the translation table and the screen's
    // texts follow, and the profile is saved.
    static void AplicarIdioma(const std::string& idioma);
    // Lays the active nodes of `fila` out side by side, `hueco` apart, centred on their
    // parent; a text takes the width of what it says, a picture keeps its own.
    static void centrarEnFila(std::initializer_list<eng::Node*> fila, float hueco);

  private:
    // The level's icon, symbol and count (or errors) side by side, centred on the popup.
    void centrarFila(eng::Node* ultimo);
    void llenarResultado();
    void sonidoBoton();
    void abrirEscena(const char* escena);
    // Closes this popup the way its closer does, when it has one.
    void cerrar();

    eng::Handle<ArmadoPreguntas> armadoPreguntas;
    eng::Handle<Emergentes> emergentes;
    eng::Handle<eng::Node> cmdSonido;
    eng::Handle<eng::Node> cmdIdioma;
    eng::Handle<eng::Node> targetFinalTween;
    eng::Handle<Hud> hud;
    eng::Handle<Tween> tween;
};
