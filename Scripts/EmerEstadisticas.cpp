#include "Scripts/EmerEstadisticas.h"

#include <cmath>

#include "Scripts/CorridaPractica.h"
#include "Scripts/GameManager.h"
#include "Scripts/Menu.h"
#include "Scripts/Practica.h"
#include "Scripts/Sounds.h"
#include "Scripts/Traducir.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kRow = 60;
constexpr float kBar = 112;

eng::Color color(const char* hex) {
    return eng::Color::parse(hex).value_or(eng::Color::white());
}

eng::Node* place(eng::Engine& engine, eng::Node& parent, const char* name, float x, float y,
                 float w, float h, float across = 0) {
    eng::Node* n = engine.createNode(name, &parent);
    n->rect.anchorMin = n->rect.anchorMax = {across, 0};
    n->rect.pivot = {across, 0};
    n->rect.anchoredPosition = {x, y};
    n->rect.sizeDelta = {w, h};
    return n;
}

eng::Text* label(eng::Node& n, const std::string& text, eng::Alignment alignment,
                 const char* font = "body") {
    auto* t = n.addComponent<eng::Text>();
    t->text = text;
    t->fontSize = 40;
    t->font = font;
    t->alignment = alignment;
    t->color = color("#1B2A49");
    return t;
}

int stars(const std::string& rating) {
    if (rating.size() > 1 && rating.compare(1, std::string::npos, " Estrellas") == 0 &&
        rating[0] >= '1' && rating[0] <= '3') {
        return rating[0] - '0';
    }
    return 0;
}

}  // namespace

std::string EmerEstadisticas::Numero(long long n, const std::string& idioma) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    char separator = idioma == "English" ? ',' : '.';
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return (n < 0 ? "-" : "") + out;
}

std::string EmerEstadisticas::Porcentaje(double share, const std::string& idioma) {
    long long whole = std::lround(share * 100);
    return Numero(whole, idioma) + (idioma == "English" ? "%" : " %");
}

int EmerEstadisticas::EstrellasFase(const std::string& fase, int* maximo) {
    int total = 0, levels = 0;
    for (const auto& [key, level] : GameManager::instance().dicNiveles) {
        if (level.fasePadre != fase) continue;
        ++levels;
        total += stars(level.calificacion);
    }
    if (maximo) *maximo = levels * 3;
    return total;
}

void EmerEstadisticas::onStart() {
    const auto& p = GameManagerGuardar::instance();
    const std::string& lang = p.idioma;
    auto t = [](const char* source) { return Traducir::TraducirPalabra(source); };
    auto num = [&](long long n) { return Numero(n, lang); };
    fila(t("Preguntas respondidas"), num(p.prRespondidas));
    fila(t("Respuestas correctas"),
         num(p.prCorrectas) + " (" +
             Porcentaje(p.prRespondidas > 0 ? double(p.prCorrectas) / p.prRespondidas : 0, lang) +
             ")");
    fila(t("Correctas en 5 segundos"), num(p.prCorrectas3Seg));
    fila(t("Minutos de juego"), num(p.minutosDeJuego));
    fila(t("Niveles fáciles"), num(p.nivelesFacilesCompletos));
    fila(t("Niveles intermedios"), num(p.nivelesIntermediosCompletos));
    fila(t("Niveles difíciles"), num(p.nivelesDificilesCompletos));
    fila(t("Ayudas usadas"), num(p.ayudaBombilla + p.ayudaCambio));
    fila(t("Monedas gastadas"), num(p.monedasGastadas));
    // Out of the catalogue's total once the catalogue is read.
    int total = GameManager::instance().totalColeccionables;
    fila(t("Coleccionables"),
         num(p.coleccionablesConseguidos) + (total > 0 ? " / " + num(total) : std::string()));
    fila(t("Preguntas dominadas"), num(static_cast<long long>(Practica::cargar().dominadas.size())));
    fila(t("Para practicar hoy"), num(CorridaPractica::debidas()));
    y_ = 0;
    for (const auto& fase : Menu::fases()) {
        int maximo = 0;
        int estrellas = EstrellasFase(fase, &maximo);
        barra(fase, estrellas, maximo);
    }
}

void EmerEstadisticas::Cerrar() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
    engine().destroy(node());
}

void EmerEstadisticas::fila(const std::string& etiqueta, const std::string& valor) {
    eng::Node* parent = filas.get();
    if (!parent) return;
    eng::Node* row = place(engine(), *parent, "Fila", 0, y_, 864, kRow);
    label(*place(engine(), *row, "Etiqueta", 0, 0, 600, kRow), etiqueta, eng::Alignment::Left);
    label(*place(engine(), *row, "Valor", 0, 0, 264, kRow, 1), valor, eng::Alignment::Right,
          "title");
    y_ += kRow;
}

// The phase's name, a track with the earned share filled, and "earned / most" stars.
void EmerEstadisticas::barra(const std::string& fase, int estrellas, int maximo) {
    eng::Node* parent = barras.get();
    if (!parent) return;
    eng::Node* row = place(engine(), *parent, fase.c_str(), 0, y_, 864, kBar);
    label(*place(engine(), *row, "Fase", 0, 0, 864, 56), Traducir::TraducirPalabra("txt" + fase),
          eng::Alignment::Left)
        ->fontSize = 36;
    eng::Node* track = place(engine(), *row, "Pista", 0, 72, 560, 36);
    auto* back = track->addComponent<eng::Image>();
    back->color = color("#E3E9F2");
    back->cornerRadius = 18;
    float share = maximo > 0 ? float(estrellas) / float(maximo) : 0;
    if (share > 0) {
        eng::Node* fill = place(engine(), *track, "Relleno", 0, 0, 560 * share, 36);
        auto* image = fill->addComponent<eng::Image>();
        image->color = color("#FFBB44");
        image->cornerRadius = 18;
    }
    eng::Node* star = place(engine(), *row, "Estrella", 584, 62, 56, 56);
    star->addComponent<eng::Image>()->sprite = "img/imgEstrella";
    label(*place(engine(), *row, "Cuenta", 0, 56, 200, 72, 1),
          Numero(estrellas, GameManagerGuardar::instance().idioma) + " / " +
              Numero(maximo, GameManagerGuardar::instance().idioma),
          eng::Alignment::Right, "title");
    y_ += kBar;
}
