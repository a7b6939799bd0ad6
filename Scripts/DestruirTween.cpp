#include "Scripts/DestruirTween.h"

#include "platform/Engine.h"

void DestruirTween::Destruir() {
    engine().destroy(node());
}
