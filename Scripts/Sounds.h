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
    static constexpr float kSilencioDb = -200;

    std::string fx_Botones;
    std::string fx_Comprar;
    std::string fx_BotonNegativo;
    std::string fx_Reloj;
    std::string fx_Estrella;
    std::string fx_Inicio;
    std::string fx_CmdOpcion;
    bool mute = false;  // starts from the settings' sound switch

    eng::AudioService* fuenteAudio = nullptr;

    void onWake() override;

    void PlayFx_Botones();
    void PlayFx_Comprar();
    void PlayFx_BotonNegativo();
    void PlayFx_Reloj();
    void PlayFx_Estrella();
    void PlayFx_Inicio();
    void PlayFx_CmdOpcion();
    // The mixer: silent while muted, else the settings' volume.
    void Mutear();
    // Sound on or off, kept in the settings.
    void PonerSonido(bool on);
    eng::Routine ContarMinutos();

    // The registered instance, or null.
    static Sounds* registrado() { return sounds.get(); }

  private:
    void play(const std::string& clip);
    static eng::Handle<Sounds> sounds;
};
