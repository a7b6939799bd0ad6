#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ClaseSQL;

// The collection: builds the collectible records from the catalogue once per process, turns
// the player's statistics into challenge progress and obtained collectibles, takes back a
// collectible whose target moved out of reach, and drives the collectibles screen.
class Coleccionables : public eng::Component {
  public:
    std::vector<eng::Handle<eng::Node>> listCmdColeccionables;
    eng::Handle<eng::Node> tableroColeccionables;
    std::vector<std::string> txtCompleto;
    std::vector<std::string> txtLinea;
    eng::Handle<ClaseSQL> claseSQL;  // the report upload, where the scene holds one

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    void LeerTextColeccionable();
    void AgregarColeccionablesDiccionario();
    void CambiarIdiomaNombreColeccionable();
    // Touches only the run state and the profile, so any scene can evaluate.
    static void Desafios();
    static void ComprobarActColeccionables();

    void CrearBotones();
    void Desbloqueo();
    void VolverMenu();

    // "Varios/TxtVarios" + language + "/txtColeccionables".
    static std::string rutaCatalogo(const std::string& idioma);
    // The fields of a used catalogue line (at least five); empty for a line to skip.
    static std::vector<std::string> camposLinea(const std::string& linea);
    // Every collectible key the challenge evaluation feeds, in table order.
    static const std::vector<std::string>& clavesDesafios();

  private:
    const std::string* catalogo() const;
    void arrancarPantalla();
};
