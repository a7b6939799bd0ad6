#include "Scripts/DisposicionTablero.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/Text.h"

namespace {

using Resultado = DisposicionTablero::Resultado;
using Tablero = DisposicionTablero::Tablero;

// The heights one question size gives.
struct Plan {
    Resultado r;
    float tarjeta = 0;        // the question's card
    float textoPregunta = 0;  // the question's text
    float bloque = 0;         // the options
};

eng::Text* textoDe(const Tablero& t) {
    eng::Node* n = t.imagenPregunta ? t.pregunta->child(0) : t.pregunta;
    return n ? n->getComponentInChildren<eng::Text>(true) : nullptr;
}

float espacioOpciones(const eng::Node& holder) {
    auto* layout = holder.getComponent<eng::LinearLayoutGroup>();
    return layout ? layout->spacing : 0;
}

Plan planear(const Tablero& t, eng::Text& texto, float alto, float tamano, bool grande,
             const DisposicionOpciones::Medir& medir) {
    using D = DisposicionTablero;
    Plan p;
    p.r.tamanoPregunta = tamano;
    const eng::Node& holderPregunta = *t.tablero->child(0);
    const eng::Node& holderOpciones = *t.tablero->child(1);
    eng::Rect caja =
        texto.node().rect.computeLocal({holderPregunta.rect.sizeDelta.x, D::kAltoPregunta});
    p.textoPregunta = medir({texto.font, tamano, texto.lineSpacing, true, caja.w}, texto.text).y;
    // The card less its picture: a text card keeps its margins round the text.
    float fija = t.imagenPregunta
                     ? p.textoPregunta + 3 * D::kRelleno
                     : std::max(D::kAltoPregunta, p.textoPregunta + D::kAltoPregunta - caja.h);
    float sitio = alto - fija - (t.imagenPregunta ? D::kImagenMinima : 0) - D::kEspacio;
    float n = static_cast<float>(t.opciones.size());
    if (t.opcionesImagen) {
        auto* grid = holderOpciones.getComponent<eng::GridLayoutGroup>();
        eng::Vec2 espacio = grid ? grid->spacing : eng::Vec2{};
        p.r.rejilla = DisposicionOpciones::rejilla(
            static_cast<int>(t.opciones.size()), {holderOpciones.rect.sizeDelta.x, sitio}, espacio);
        int columnas = p.r.rejilla.columnas;
        float filas = static_cast<float>((static_cast<int>(n) + columnas - 1) / columnas);
        p.bloque = filas * p.r.rejilla.celda + (filas - 1) * espacio.y;
    } else {
        float espacio = espacioOpciones(holderOpciones);
        DisposicionOpciones::Medidas m;
        float inicial = grande ? DisposicionOpciones::unPasoMayor(DisposicionOpciones::kTamano)
                               : DisposicionOpciones::kTamano;
        m.tamano = std::min(inicial, tamano);
        m.altoMaximo = (sitio - espacio * (n - 1)) / n;
        m.altoPreferido = t.imagenPregunta ? D::kAltoOpcionConImagen : D::kAltoOpcion;
        p.r.opciones = DisposicionOpciones::aplicar(t.opciones, medir, m);
        p.bloque = n * p.r.opciones.alto + espacio * (n - 1);
    }
    if (t.imagenPregunta)
        p.r.imagen =
            std::clamp(alto - D::kEspacio - p.bloque - fija, D::kImagenMinima, D::kImagenMaxima);
    p.tarjeta = fija + p.r.imagen;
    p.r.alto = p.tarjeta + D::kEspacio + p.bloque;
    p.r.cabe = p.r.alto <= alto + 0.5f;
    p.r.arriba = std::max(0.0f, (alto - p.r.alto) / 2);
    return p;
}

void colocar(const Tablero& t, eng::Text& texto, const Plan& p, float alto) {
    using D = DisposicionTablero;
    eng::Node& holderPregunta = *t.tablero->child(0);
    eng::Node& holderOpciones = *t.tablero->child(1);
    t.tablero->rect.sizeDelta.y = alto;
    holderPregunta.rect.anchoredPosition.y = p.r.arriba;
    holderPregunta.rect.sizeDelta.y = p.tarjeta;
    holderOpciones.rect.anchoredPosition.y = p.r.arriba + p.tarjeta + D::kEspacio;
    holderOpciones.rect.sizeDelta.y = p.bloque;
    texto.fontSize = p.r.tamanoPregunta;
    if (t.imagenPregunta) {
        texto.node().rect.anchoredPosition.y = D::kRelleno;
        texto.node().rect.sizeDelta.y = p.textoPregunta;
        if (eng::Node* imagen = t.pregunta->child(1)) {
            imagen->rect.anchoredPosition.y = p.textoPregunta + 2 * D::kRelleno;
            imagen->rect.sizeDelta = {p.r.imagen, p.r.imagen};
        }
    }
    if (auto* grid = holderOpciones.getComponent<eng::GridLayoutGroup>();
        grid && t.opcionesImagen) {
        grid->constraintCount = p.r.rejilla.columnas;
        grid->cellSize = {p.r.rejilla.celda, p.r.rejilla.celda};
    }
}

}  // namespace

float DisposicionTablero::sitio(const eng::Node& tablero, float altoBanner) {
    // The board hangs from the top of a holder as tall as the canvas.
    float pie = std::max(kMargenInferior, altoBanner + kAireBanner);
    return eng::Canvas::resolutionOf(tablero).y - pie - tablero.rect.anchoredPosition.y;
}

DisposicionTablero::Resultado DisposicionTablero::disponer(
    const Tablero& t, float alto, bool grande, const DisposicionOpciones::Medir& medir) {
    if (!t.tablero || !t.pregunta || !t.tablero->child(0) || !t.tablero->child(1) ||
        t.opciones.empty())
        return {};
    eng::Text* texto = textoDe(t);
    if (!texto) return {};
    float tamano = grande ? DisposicionOpciones::unPasoMayor(kTamanoPregunta) : kTamanoPregunta;
    Plan p = planear(t, *texto, alto, tamano, grande, medir);
    // A question too long for the room gives up type size, down to the least.
    while (!p.r.cabe && tamano > DisposicionOpciones::kTamanoMinimo) {
        tamano -= 2;
        p = planear(t, *texto, alto, tamano, grande, medir);
    }
    if (!p.r.cabe) eng::Log::warning("the question does not fit its board: " + texto->text);
    colocar(t, *texto, p, alto);
    return p.r;
}
