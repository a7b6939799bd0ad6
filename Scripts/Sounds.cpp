#include "Scripts/Sounds.h"

#include "Scripts/Ajustes.h"
#include "Scripts/Contador.h"
#include "Scripts/Emergentes.h"
#include "Scripts/GameManager.h"
#include "Scripts/Save.h"
#include "Scripts/TemporizadorVidas.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/services/Audio.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

eng::Handle<Sounds> Sounds::sounds;

void Sounds::onWake() {
    fuenteAudio = &engine().backend().audio();
    if (!sounds) {
        sounds = handleAs<Sounds>();
        engine().keep(node());
        mute = mute || engine().settings().startMuted || !Ajustes::actual().sonido;
        // The mixer must match the starting value, whatever the previous run left.
        Mutear();
        startRoutine(ContarMinutos());
        // Each scene brings its own HUD: the countdown must find it again.
        engine().addSceneChangedListener(*this, [this] {
            if (auto* vidas = node().getComponent<TemporizadorVidas>()) vidas->RefreshTxts();
        });
    } else if (sounds.get() != this) {
        engine().destroy(node());
    }
}

void Sounds::play(const std::string& clip) {
    if (fuenteAudio && !clip.empty()) fuenteAudio->play(clip);
}

void Sounds::PlayFx_Botones() {
    eng::Log::debug("sonido boton");
    play(fx_Botones);
}
void Sounds::PlayFx_Comprar() {
    play(fx_Comprar);
}
void Sounds::PlayFx_BotonNegativo() {
    play(fx_BotonNegativo);
}
void Sounds::PlayFx_Reloj() {
    play(fx_Reloj);
}
void Sounds::PlayFx_Estrella() {
    play(fx_Estrella);
}
void Sounds::PlayFx_Inicio() {
    play(fx_Inicio);
}
void Sounds::PlayFx_CmdOpcion() {
    play(fx_CmdOpcion);
}

void Sounds::Mutear() {
    if (fuenteAudio) {
        fuenteAudio->setParameterDb(kParametro, mute ? kSilencioDb : Ajustes::actual().volumenDb);
    }
}

void Sounds::PonerSonido(bool on) {
    mute = !on;
    Ajustes::actual().sonido = on;
    // Storing the settings applies them: Mutear runs there.
    Ajustes::Guardar();
}

eng::Routine Sounds::ContarMinutos() {
    while (true) {
        co_await eng::waitSeconds(60);
        Contador::Sumar(GameManagerGuardar::instance().minutosDeJuego);
        if (auto* popups = engine().findComponent<Emergentes>()) popups->EmerColeccionable();
    }
}
