#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameTest.h"
#include "Scripts/EmerEstadisticas.h"
#include "platform/ui/Text.h"

namespace {

using nlohmann::json;

std::string level(const std::string& rating) {
    return json{{"puntosActuales", 5}, {"limitePuntos", 5}, {"calificacion", rating}}.dump();
}

// A known profile: 1234 answers, 987 right, two phases with rated levels.
std::string knownProfile() {
    json d = {{"idioma", "English"},
              {"mostroMenuEleccion", true},
              {"prRespondidas", 1234},
              {"prCorrectas", 987},
              {"prCorrectas3Seg", 321},
              {"minutosDeJuego", 95},
              {"nivelesFacilesCompletos", 4},
              {"nivelesIntermediosCompletos", 1},
              {"nivelesDificilesCompletos", 0},
              {"ayudaBombilla", 7},
              {"ayudaCambio", 5},
              {"monedasGastadas", 2300},
              {"coleccionablesConseguidos", 3},
              {"keysDicNiveles", {"F1_Nivel1", "F1_Nivel2", "F1_Nivel3", "F2_Nivel1"}},
              {"valuesDicNiveles",
               {level("3 Estrellas"), level("2 Estrellas"), level("Sin calificacion"),
                level("1 Estrellas")}}};
    return d.dump();
}

class Statistics : public GameTest {
  protected:
    void open() {
        h = std::make_unique<EngineHarness>(PROBETA_DATA_DIR, "pt");
        h->prefs().set("Datos", knownProfile());
        // One question due, one further on, one mastered.
        h->prefs().set("Practica",
                       R"({"pendientes":[["F1_Nivel1",0,1,0],["F1_Nivel2",1,3,9000000]],)"
                       R"("dominadas":[["F1_Nivel3",2]]})");
        ASSERT_TRUE(h->engine().loadSceneNow("Menu"));
        h->advance(0.5);
        ASSERT_TRUE(h->tap("cmdMas"));
        h->advance(0.6);
        ASSERT_TRUE(h->tap("cmdEstadisticas"));
        h->advance(0.6);
        ASSERT_NE(h->find("EmerEstadisticas"), nullptr);
    }
    std::string text(eng::Node* n, const char* child) {
        return n->find(child)->getComponent<eng::Text>()->text;
    }
    std::unique_ptr<EngineHarness> h;
};

TEST_F(Statistics, AKnownProfileShowsItsFiguresAndAStarBarPerPhase) {
    open();
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : h->find("EmerEstadisticas")->find("Tarjeta/Filas")->children()) {
        rows.emplace_back(text(row.get(), "Etiqueta"), text(row.get(), "Valor"));
    }
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Questions answered", "1,234"},
        {"Right answers", "987 (80%)"},
        {"Right within 5 seconds", "321"},
        {"Minutes played", "95"},
        {"Easy levels", "4"},
        {"Intermediate levels", "1"},
        {"Hard levels", "0"},
        {"Lifelines used", "12"},
        {"Coins spent", "2,300"},
        // The main menu has evaluated the challenges this profile meets, out of the catalogue.
        {"Collectibles", std::to_string(GameManagerGuardar::instance().coleccionablesConseguidos) +
                             " / " + std::to_string(GameManager::instance().totalColeccionables)},
        {"Questions mastered", "1"},
        {"Due for practice today", "1"},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_GT(GameManager::instance().totalColeccionables, 0);

    eng::Node* bars = h->find("EmerEstadisticas")->find("Tarjeta/Barras");
    ASSERT_EQ(bars->childCount(), 4u);
    struct Bar {
        const char* phase;
        const char* count;
        float filled;  // of the track
    };
    for (const Bar& b : {Bar{"Fase1", "5 / 27", 5.0f / 27}, Bar{"Fase2", "1 / 27", 1.0f / 27},
                         Bar{"Fase3", "0 / 27", 0}}) {
        SCOPED_TRACE(b.phase);
        eng::Node* bar = bars->find(b.phase);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(text(bar, "Cuenta"), b.count);
        eng::Node* fill = bar->find("Pista/Relleno");
        float track = bar->find("Pista")->rect.sizeDelta.x;
        EXPECT_NEAR(fill ? fill->rect.sizeDelta.x / track : 0, b.filled, 1e-4);
    }
    // Closing it leaves the more menu.
    ASSERT_TRUE(h->tap("cmdCerrarEstadisticas"));
    h->advance(0.2);
    EXPECT_EQ(h->find("EmerEstadisticas"), nullptr);
    EXPECT_NE(h->find("EmergenteMas"), nullptr);
}

TEST(StatisticsFormat, NumbersAndSharesFollowTheLanguage) {
    struct Case {
        const char* language;
        long long number;
        const char* shown;
        double share;
        const char* percent;
    } cases[] = {
        {"Spanish", 1234567, "1.234.567", 0.8, "80 %"}, {"Portugues", 1000, "1.000", 0.125, "13 %"},
        {"English", 1234567, "1,234,567", 0.8, "80%"},  {"English", 999, "999", 0, "0%"},
        {"Spanish", -4500, "-4.500", 1, "100 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(EmerEstadisticas::Numero(c.number, c.language), c.shown);
        EXPECT_EQ(EmerEstadisticas::Porcentaje(c.share, c.language), c.percent);
    }
}

}  // namespace
