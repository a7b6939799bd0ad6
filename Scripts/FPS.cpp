#include "Scripts/FPS.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/ImmediateLabels.h"
#include "platform/services/Settings.h"
#include "platform/ui/Canvas.h"

eng::Handle<FPS> FPS::fps;

void FPS::onWake() {
    if (fps && fps.get() != this) {
        engine().destroy(node());
        return;
    }
    fps = handleAs<FPS>();
    engine().keep(node());
    visible = engine().settings().showFrameRate;
}

void FPS::onUpdate() {
    deltaTime += (engine().clock().unscaledDeltaTime() - deltaTime) * 0.1f;
    if (engine().input().keyPressed("F3")) visible = !visible;
    if (!visible) return;
    // Placed and sized in the units of the overlay's canvas (the reference one when none).
    const eng::Vec2 canvas = eng::Canvas::resolutionOf(node());
    float size = static_cast<float>(Tamano(static_cast<int>(canvas.y)));
    engine().labels().add({0, 0}, Texto(deltaTime), size, kTexto, canvas, kPlaca);
}

std::string FPS::Texto(float deltaTime) {
    char text[64];
    float rate = deltaTime > 0 ? 1.0f / deltaTime : 0;
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(deltaTime * 1000),
                  static_cast<double>(rate));
    return text;
}
