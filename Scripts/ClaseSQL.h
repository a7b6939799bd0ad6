#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace eng {
class HttpRequest;
}

// The collectible report: posts a short text to the game's web service as a form of one
// field, "DesafioPost", while a loading overlay covers the screen. The answer is not read and
// nothing is retried; nothing in the game sends a report yet.
class ClaseSQL : public eng::Component {
  public:
    eng::Handle<eng::Node> canvas;
    eng::Handle<eng::Node> pantallaCarga;

    // Run it on a component of the scene; it ends when the request has ended.
    eng::Routine PostColeccionable(std::string desafio);
    void EjecutarPantallaCarga();

    // The only address a report goes to: https, or plain http to this machine (tests), with
    // "PostColeccionables.php" as the last path element.
    static bool destinoValido(const std::string& url);

  private:
    void QuitarPantallaCarga();

    // The reports on their way; members, not routine locals (GCC frees such locals twice).
    std::vector<std::shared_ptr<eng::HttpRequest>> envios;
};
