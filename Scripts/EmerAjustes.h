#pragma once

#include <string>

#include "platform/core/Component.h"

namespace eng {
class Node;
}

// The settings popup, opened from the more menu: sound on or off, the volume, the language
// by name, and the accessibility options. Each change is stored at once. In a browser, a
// line says whether it keeps the profile for good.
class EmerAjustes : public eng::Component {
  public:
    void onStart() override;

    // "sonido", "relojRelajado", "textoGrande" or "movimientoReducido".
    void Alternar(const std::string& ajuste);
    // "Spanish", "English" or "Portugues".
    void ElegirIdioma(const std::string& idioma);
    // The slider's place from 0 to 1 over the mixer's range.
    void Volumen(float lugar);
    void Cerrar();

    // The slider's place of a volume in decibels, and back.
    static float lugarDe(float volumenDb);
    static float volumenDe(float lugar);

  private:
    void mostrar();
    void interruptor(const char* fila, bool encendido);
    // The more menu under this popup shows the sound and the flag too.
    void refrescarMenuMas();
    void lineaGuardado();

    float altoTarjeta_ = 0;  // as the template has it, without the browser's line
};
