#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ClaseFases;

// The main menu: builds the level catalogue once per process and merges it into the loaded
// profile, unlocks phases by progress, draws the phase buttons of the carousel, marks new
// collectibles and the current screen, and opens the other scenes.
class Menu : public eng::Component {
  public:
    static constexpr eng::Color kTextoClaro = eng::Color::literal("#F7F6E1");

    eng::Handle<eng::Node> logo1;  // shown for "Spanish" and "Portugues"
    eng::Handle<eng::Node> logo2;  // shown for "English"
    std::string nameFaseVideo;

    static const std::vector<std::string>& fases();  // "Fase1" to "Fase4"
    // The phase the player is in: the one last opened or played, else the one placed in at
    // the first start, else the first.
    static std::string FaseActual();

    void onWake() override;
    void onStart() override;

    void DesbloquearCmdFases();
    void ActualizarCmdFases();
    void AlertaNvoColeccionable();
    void Logo();
    void GuiPrincipal();
    void CartelProgreso();
    void OfrecerPractica();
    void AbrirFases(const std::string& name);
    void AbrirColeccionables();
    void AbrirMenu();
    void MenuEleccion();
    // The menu choice popup's phase buttons: the phase its unlock command then opens.
    void ElegirFase(const std::string& fase);
    void WatchVideoFases(const std::string& name);
    void EntregarRecompensa();

    void CargarDiccionario1();
    void BorrarEtapasDeMas(const std::vector<std::string>& fases);
    void RevisarTxts();
    void BorrarDatos();

    // "Varios/TxtVarios" + language + "/txtConstructor" + phase.
    static std::string rutaConstructor(const std::string& idioma, const std::string& fase);

  private:
    void botonSonido();
    // The card's bar: levels completed out of the phase's levels.
    static void mostrarBarra(eng::Node& button, const ClaseFases& phase);

    eng::Handle<eng::Node> scrollMenu;
    eng::Handle<eng::Node> alerta;
    eng::Handle<eng::Node> canvas;
    eng::Handle<eng::Node> cartelProgreso;
    eng::Handle<eng::Node> ContenedorCmdMenu;
};
