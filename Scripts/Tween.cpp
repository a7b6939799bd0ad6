#include "Scripts/Tween.h"

#include "platform/core/Engine.h"
#include "platform/ui/TransformTween.h"

void Tween::onStart() {
    if (eng::Node* c = engine().findByName("Canvas")) canvas = c->handle();
}

eng::Node* Tween::lienzo() {
    if (!canvas) {
        if (eng::Node* c = engine().findByName("Canvas")) canvas = c->handle();
    }
    return canvas.get();
}

eng::Routine Tween::TweenComun(std::string objeto, eng::Handle<eng::Node> targetInicio,
                               eng::Handle<eng::Node> targetFinal, int cantidadVueltas,
                               float tiempoDestruccion) {
    // Reduced motion: nothing flies; the HUD's count-up still shows what was won.
    if (engine().reducedMotion()) co_return;
    eng::Vec2 desde;
    eng::Vec2 hasta;
    for (int i = 0; i < cantidadVueltas; ++i) {
        if (targetInicio) {
            // The ends may have moved since the previous copy; last frame's layout says where.
            desde = targetInicio->rect.world.center();
            if (targetFinal) hasta = targetFinal->rect.world.center();
        }
        if (eng::Node* copy = engine().instantiate(objeto, lienzo())) {
            copy->rect.anchoredPosition = desde;
            if (auto* motion = copy->getComponent<eng::TransformTween>()) {
                motion->from = desde;
                motion->to = hasta;
            }
            engine().destroy(*copy, tiempoDestruccion);
        }
        co_await eng::waitSeconds(0.2);
    }
}
