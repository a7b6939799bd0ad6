#include "Scripts/cmdRepaso.h"

#include "Scripts/Sounds.h"
#include "platform/core/Engine.h"

void cmdRepaso::Abrir() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    if (engine().findByName("EmerRepaso")) return;
    if (eng::Node* popup =
            engine().instantiate("Emergentes/EmerRepaso", engine().findByName("Canvas"))) {
        popup->name = "EmerRepaso";
    }
}
