#include "Scripts/DisposicionOpciones.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/services/TextLayout.h"
#include "platform/ui/Text.h"

namespace {

bool cabe(eng::Vec2 medida, float ancho, float alto) {
    return medida.x <= ancho + 0.5f && medida.y <= alto + 0.5f;
}

}  // namespace

DisposicionOpciones::Texto DisposicionOpciones::ajustar(const std::vector<std::string>& textos,
                                                        const std::string& fuente,
                                                        float anchoOpcion, eng::Vec2 margen,
                                                        const Medir& medir, Medidas medidas) {
    float ancho = anchoOpcion - margen.x;
    eng::TextMetricsQuery q{fuente, medidas.tamano, 1, true, ancho};
    auto todosCaben = [&] {
        float alto = eng::TextLayout::lineHeight(q) * kLineas;
        return std::all_of(textos.begin(), textos.end(),
                           [&](const std::string& t) { return cabe(medir(q, t), ancho, alto); });
    };
    auto altoOpcion = [&] {
        float altoTexto = 0;
        for (const auto& t : textos) altoTexto = std::max(altoTexto, medir(q, t).y);
        return std::max(kAltoMinimo, altoTexto + margen.y);
    };
    while (q.size > kTamanoMinimo && (!todosCaben() || altoOpcion() > medidas.altoMaximo))
        q.size -= 2;
    q.size = std::max(q.size, kTamanoMinimo);
    // At the smallest size a text may still need a third line: the option grows for it.
    float preferido = std::min(medidas.altoPreferido, medidas.altoMaximo);
    return {q.size, std::max(altoOpcion(), preferido)};
}

void DisposicionOpciones::agrandar(eng::Text& text) {
    text.fontSize = unPasoMayor(text.fontSize);
    text.minFontSize = unPasoMayor(text.minFontSize);
}

DisposicionOpciones::Texto DisposicionOpciones::ajustar(const std::vector<std::string>& textos,
                                                        const std::string& fuente,
                                                        float anchoOpcion, eng::Vec2 margen,
                                                        const Medir& medir) {
    return ajustar(textos, fuente, anchoOpcion, margen, medir, Medidas{});
}

float DisposicionOpciones::unPasoMayor(float tamano) {
    for (float paso : {28.0f, 32.0f, 40.0f, 48.0f, 64.0f, 72.0f, 96.0f}) {
        if (paso > tamano) return paso;
    }
    return tamano;
}

DisposicionOpciones::Texto DisposicionOpciones::aplicar(const std::vector<eng::Node*>& opciones,
                                                        const Medir& medir, Medidas medidas) {
    std::vector<std::string> textos;
    std::vector<eng::Text*> etiquetas;
    eng::Node* muestra = nullptr;
    for (eng::Node* opcion : opciones) {
        auto* text = opcion ? opcion->getComponentInChildren<eng::Text>(true) : nullptr;
        if (!text) continue;
        muestra = opcion;
        etiquetas.push_back(text);
        textos.push_back(text->text);
    }
    if (!muestra) return {};
    // The text box stretches over the option less its sizeDelta: that is the margin.
    eng::Node& caja = etiquetas.front()->node();
    eng::Vec2 margen = eng::Vec2{0, 0} - caja.rect.sizeDelta;
    Texto ajuste =
        ajustar(textos, etiquetas.front()->font, muestra->rect.sizeDelta.x, margen, medir, medidas);
    for (eng::Text* etiqueta : etiquetas) {
        etiqueta->fontSize = ajuste.tamano;
        etiqueta->bestFit = false;
    }
    for (eng::Node* opcion : opciones) {
        if (opcion) opcion->rect.sizeDelta.y = ajuste.alto;
    }
    return ajuste;
}

DisposicionOpciones::Rejilla DisposicionOpciones::rejilla(int opciones, eng::Vec2 area,
                                                          eng::Vec2 espacio) {
    int n = std::max(opciones, 1);
    int columnas = n == 4 ? 2 : std::min(n, 3);
    int filas = (n + columnas - 1) / columnas;
    float ancho =
        (area.x - espacio.x * static_cast<float>(columnas - 1)) / static_cast<float>(columnas);
    float alto = (area.y - espacio.y * static_cast<float>(filas - 1)) / static_cast<float>(filas);
    return {columnas, std::max(0.0f, std::min(ancho, alto))};
}
