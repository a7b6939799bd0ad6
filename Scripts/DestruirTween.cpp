#include "Scripts/DestruirTween.h"

#include "platform/core/Engine.h"

void DestruirTween::Destruir() {
    engine().destroy(node());
}
