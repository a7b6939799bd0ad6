#include "Scripts/Aviso.h"

#include "Scripts/DentroEmergente.h"
#include "Scripts/Traducir.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/NoticePlacement.h"
#include "platform/ui/Text.h"

namespace {

// A popup's card: its largest white panel.
const eng::Node* tarjeta(const eng::Node& node, const eng::Node* best = nullptr) {
    if (!node.activeSelf()) return best;
    const auto* image = node.getComponent<eng::Image>();
    if (image && image->enabled() && image->sprite.empty() && image->color == eng::Color::white() &&
        (!best ||
         node.rect.world.w * node.rect.world.h > best->rect.world.w * best->rect.world.h)) {
        best = &node;
    }
    for (const auto& child : node.children()) best = tarjeta(*child, best);
    return best;
}

// A notice sits beside an open popup's card, never across its edge.
void anadirTarjetas(eng::Engine& engine, std::vector<eng::Rect>& ocupado) {
    for (const DentroEmergente* popup : engine.findComponents<DentroEmergente>()) {
        if (const eng::Node* card = tarjeta(popup->node())) ocupado.push_back(card->rect.world);
    }
}

}  // namespace

bool Aviso::Mostrar(const std::string& mensaje, float segundos, const std::string& plantilla) {
    eng::Engine* engine = eng::Engine::current();
    if (!engine || engine->findByName("Aviso")) return false;
    std::vector<eng::Rect> ocupado = eng::NoticePlacement::occupied(*engine);
    anadirTarjetas(*engine, ocupado);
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
