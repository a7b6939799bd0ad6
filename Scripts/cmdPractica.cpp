#include "Scripts/cmdPractica.h"

#include "Scripts/CorridaPractica.h"
#include "Scripts/Sounds.h"
#include "platform/core/Engine.h"

void cmdPractica::Empezar() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    CorridaPractica::Empezar(engine());
}
