#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

// The regeneration of hearts: below 10, one every 5 minutes. Counts down once a second while
// the game is in front and, when it starts and at every focus change, credits the time since
// the last stamp, so hearts also come back while the game is away. Lives on "SoundManager"
// beside Sounds.
class TemporizadorVidas : public eng::Component {
  public:
    static constexpr int kTope = 10;  // regeneration stops here; bought hearts may pass it
    static constexpr const char* kTexto = "txtTiempoVidas";
    static constexpr const char* kIcono = "imgTemporizador";

    eng::Handle<eng::Node> txtTime;
    eng::Handle<eng::Node> imgTemporizador;

    void onStart() override;
    void onFocusChanged(bool hasFocus) override;
    void onBackgroundChanged(bool inBackground) override;

    void RefreshTxts();
    // The time away since the last stamp turned into hearts and countdown.
    void TiempoAusente();

    // "m:ss" of the countdown (4:05, 4:59).
    static std::string textoCuenta(int min, float seg);

  private:
    eng::Routine Temporizador();
    void Paso();
    void Ocultar();
    // The duplicate that a later scene brings goes at once and must not count.
    bool registrado() const;
};
