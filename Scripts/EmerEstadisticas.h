#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The player's statistics, from the saved profile: answers and accuracy, quick answers,
// minutes played, levels completed by difficulty, a bar of stars per phase, lifelines,
// coins spent, collectibles obtained, and the missed questions mastered and due in practice. Opened from the more menu.
class EmerEstadisticas : public eng::Component {
  public:
    eng::Handle<eng::Node> filas;   // the rows go here, top to bottom
    eng::Handle<eng::Node> barras;  // a bar of stars per phase

    void onStart() override;
    void Cerrar();

    // A whole number with the language's thousands separator ("1.234", "1,234").
    static std::string Numero(long long n, const std::string& idioma);
    // A share of 0 to 1 as a whole percentage ("75 %", "75%").
    static std::string Porcentaje(double share, const std::string& idioma);
    // Stars earned in a phase's levels, and the most it can have.
    static int EstrellasFase(const std::string& fase, int* maximo);

  private:
    void fila(const std::string& etiqueta, const std::string& valor);
    void barra(const std::string& fase, int estrellas, int maximo);
    float y_ = 0;
};
