#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

// The main menu. Builds the level catalogue from the constructor tables once per process and
// merges it into the loaded profile; offers the bank check and the erasing of stored data.
class Menu : public eng::Component {
public:
    static const std::vector<std::string>& fases();  // "Fase1" to "Fase4"

    void onWake() override;

    void CargarDiccionario1();
    void BorrarEtapasDeMas(const std::vector<std::string>& fases);
    void RevisarTxts();
    void BorrarDatos();

    // "Varios/TxtVarios" + language + "/txtConstructor" + phase.
    static std::string rutaConstructor(const std::string& idioma, const std::string& fase);
};
