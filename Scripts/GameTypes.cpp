#include "Scripts/GameTypes.h"

#include "Scripts/Menu.h"
#include "Scripts/Traducir.h"
#include "platform/EngineTypes.h"
#include "platform/TypeRegistry.h"

void registerGameTypes() {
    eng::registerEngineTypes();
    auto& r = eng::TypeRegistry::global();
    r.add<Traducir>("Traducir");
    r.add<Menu>("Menu")
        .method("RevisarTxts", &Menu::RevisarTxts)
        .method("BorrarDatos", &Menu::BorrarDatos);
}
