#include "Scripts/ShareButton.h"

#include "Scripts/Aviso.h"
#include "Scripts/GameManager.h"
#include "Scripts/Sounds.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

void ShareButton::Compartir(eng::Engine& engine, const std::string& text) {
    eng::Log::info("share sheet: \"" + text + "\"");
    engine.backend().setClipboard(text);
    Aviso::Mostrar("Texto copiado", 1);
}

void ShareButton::ClickShare() {
    startRoutine(TakeScreenshotAndShare());
}

eng::Routine ShareButton::TakeScreenshotAndShare() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    co_await eng::endOfFrame();
    Compartir(engine(), "Link APP: " + GameManager::instance().pathRate);
}
