#include "Scripts/TemporizadorVidas.h"

#include <cstdint>

#include "Scripts/GameManager.h"
#include "Scripts/Hud.h"
#include "Scripts/Sounds.h"
#include "platform/base/DateTimeSource.h"
#include "platform/base/LocalDateTime.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void refrescarHud(eng::Engine& engine) {
    if (auto* hud = engine.findComponent<Hud>()) hud->ActualizarHud();
}

}  // namespace

std::string TemporizadorVidas::textoCuenta(int min, float seg) {
    int s = static_cast<int>(seg);
    return std::to_string(min) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

bool TemporizadorVidas::registrado() const {
    Sounds* own = node().getComponent<Sounds>();
    return !own || own == Sounds::registrado();
}

void TemporizadorVidas::onStart() {
    if (!registrado()) return;
    // The time since the stored stamp, before the first step overwrites it: a focus notice
    // may come late, or never.
    TiempoAusente();
    startRoutine(Temporizador());
    // Nothing shows until the first real step a second later.
    if (engine().findComponent<Hud>()) Ocultar();
}

void TemporizadorVidas::onFocusChanged(bool) {
    TiempoAusente();
}
void TemporizadorVidas::onBackgroundChanged(bool) {
    TiempoAusente();
}

eng::Routine TemporizadorVidas::Temporizador() {
    RefreshTxts();
    while (true) {
        co_await eng::waitSeconds(1);
        Paso();
    }
}

void TemporizadorVidas::Paso() {
    auto& p = GameManagerGuardar::instance();
    if (p.vidas < kTope) {
        if (p.seg > 0) {
            p.seg -= 1;
        } else {
            p.seg = 59;
            if (p.min > 0) {
                p.min -= 1;
            } else {
                // 0:00 went by: the heart, and 4:59 again.
                p.vidas += 1;
                p.min = 4;
                if (p.vidas >= kTope) Ocultar();
                refrescarHud(engine());
            }
        }
    }
    engine().dateTime().now().writeText(p.dateTimeSave);
    RefreshTxts();
}

void TemporizadorVidas::TiempoAusente() {
    if (!registrado()) return;
    auto& p = GameManagerGuardar::instance();
    const eng::LocalDateTime now = engine().dateTime().now();
    const std::string text = now.toText();
    if (!p.dateTimeSave.empty() && p.dateTimeSave != text) {
        // A stamp that does not read back (another text form) credits nothing; the stamp
        // below starts afresh.
        if (auto antes = eng::LocalDateTime::parse(p.dateTimeSave)) {
            // A clock set back (or a stamp from the future) pushes the countdown up; past
            // 4:59 it starts over there, as a countdown never reads five minutes.
            std::int64_t elapsed = now.toSeconds() - antes->toSeconds();
            std::int64_t min = p.min - elapsed / 60;
            float seg = p.seg - static_cast<float>(elapsed % 60);
            if (seg < 0) {
                min -= 1;
                seg += 59;
            } else if (seg >= 60) {
                min += 1;
                seg -= 60;
            }
            while (min < 0 && p.vidas < kTope) {
                min += 5;
                p.vidas += 1;
                refrescarHud(engine());
            }
            if (p.vidas >= kTope || min > 4) {
                min = 4;
                seg = 59;
            }
            p.min = static_cast<int>(min);
            p.seg = seg;
        }
    }
    p.dateTimeSave = text;
    RefreshTxts();
}

void TemporizadorVidas::Ocultar() {
    if (eng::Node* n = txtTime.get()) {
        if (auto* text = n->getComponent<eng::Text>()) text->text.clear();
    }
    if (eng::Node* n = imgTemporizador.get()) {
        if (auto* image = n->getComponent<eng::Image>()) image->setEnabled(false);
    }
}

void TemporizadorVidas::RefreshTxts() {
    if (!txtTime && engine().findComponent<Hud>()) {
        if (eng::Node* n = engine().findByName(kIcono)) imgTemporizador = n->handle();
        if (eng::Node* n = engine().findByName(kTexto)) txtTime = n->handle();
    }
    eng::Node* n = txtTime.get();
    auto* text = n ? n->getComponent<eng::Text>() : nullptr;
    if (!text) return;
    const auto& p = GameManagerGuardar::instance();
    if (p.vidas < kTope) {
        text->text = textoCuenta(p.min, p.seg);
        if (eng::Node* i = imgTemporizador.get()) {
            if (auto* image = i->getComponent<eng::Image>()) image->setEnabled(true);
        }
    } else {
        Ocultar();
    }
}
