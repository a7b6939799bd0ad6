#include "Scripts/Aviso.h"

#include "Scripts/Traducir.h"
#include "platform/core/Engine.h"
#include "platform/ui/NoticePlacement.h"
#include "platform/ui/Text.h"

bool Aviso::Mostrar(const std::string& mensaje, float segundos, const std::string& plantilla) {
    eng::Engine* engine = eng::Engine::current();
    if (!engine || engine->findByName("Aviso")) return false;
    std::vector<eng::Rect> ocupado = eng::NoticePlacement::occupied(*engine);
    eng::Node* aviso = engine->instantiate(plantilla, engine->findByName("Canvas"));
    if (!aviso) return false;
    aviso->name = "Aviso";
    if (auto* text = aviso->getComponentInChildren<eng::Text>(true)) {
        text->text = Traducir::TraducirPalabra(mensaje);
    }
    eng::NoticePlacement::place(*engine, *aviso, ocupado);
    if (segundos > 0) engine->destroy(*aviso, segundos);
    return true;
}
