#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace eng {
class HttpRequest;
}

// The connectivity check: probes a web address in a loop; while it fails a connection popup
// stays up, and when it answers again the popup goes and every ad is loaded anew. Without a
// probe address (the offline house ads) it does not run.
class ComprobarInternet : public eng::Component {
  public:
    bool emergenteConexion = false;
    eng::Handle<eng::Node> emergente;
    eng::Handle<eng::Node> canvas;

    void onStart() override;

    eng::Routine ComprobarConexion();
    void EmerConexion();
    void DestruirEmer();

  private:
    // The probe on its way; a member, not a routine local (GCC frees such locals twice).
    std::shared_ptr<eng::HttpRequest> sonda;
};
