#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace eng {
class AudioService;
}

// The sound manager on "SoundManager": every effect through one source, the mute through the
// mixer, and the count of minutes played. One instance lives for the whole run.
class Sounds : public eng::Component {
  public:
    static constexpr const char* kParametro = "MixerMaster";

    std::string fx_Botones;
    std::string fx_Comprar;
    std::string fx_BotonNegativo;
    std::string fx_Reloj;
    std::string fx_Estrella;
    std::string fx_Inicio;
    std::string fx_CmdOpcion;
    bool mute = false;

    eng::AudioService* fuenteAudio = nullptr;

    void onWake() override;

    void PlayFx_Botones();
    void PlayFx_Comprar();
    void PlayFx_BotonNegativo();
    void PlayFx_Reloj();
    void PlayFx_Estrella();
    void PlayFx_Inicio();
    void PlayFx_CmdOpcion();
    void Mutear();
    eng::Routine ContarMinutos();

    // The registered instance, or null.
    static Sounds* registrado() { return sounds.get(); }

  private:
    void play(const std::string& clip);
    static eng::Handle<Sounds> sounds;
};
