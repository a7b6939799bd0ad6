#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {
class Text;
}

// The localization component: on the first start it picks the language from the phone,
// it triggers the one load of the saved profile, and it translates every text on screen
// whose object name is a key of the current translation table. Only the first one ever
// woken survives; it re-translates after every scene change.
class Traducir : public eng::Component {
  public:
    static eng::Handle<Traducir> traducir;
    static std::vector<std::string> contenidoTxt;
    static std::string palabraTraducida;

    std::string lenguaje;  // the phone's language (ISO 639) when the check ran

    void onWake() override;
    void onDestroy() override;

    void ReconocerIdiomaCel();
    static void AbrirTxtIdioma();
    static std::string TraducirPalabra(const std::string& palabra);
    static void TraducirTexto();
    // One text element, as TraducirTexto does it; also every text that appears later.
    static void TraducirElemento(eng::Text& text);
    // The language name for a phone language code: "pt" Portugues, "en" English, else Spanish.
    static std::string nombreIdioma(const std::string& codigo);
    // And back: the ISO 639 code of one of the game's language names.
    static std::string codigoIdioma(const std::string& nombre);
};
