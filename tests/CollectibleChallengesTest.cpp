#include <gtest/gtest.h>

#include "GameTest.h"
#include "Scripts/Coleccionables.h"
#include "platform/services/Log.h"

namespace {

// A catalogue line: code;key;name;challenge;information[;target[;kind]].
std::string line(const std::string& code, const std::string& key, const std::string& tail = "") {
    return code + ";" + key + ";" + key + " name;do it;about it" + tail + "\n";
}

class CollectibleChallenges : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameManagerGuardar::instance().idioma = "Spanish";
        sink = eng::Log::addSink([this](const eng::LogLine& l) {
            if (l.level == eng::LogLevel::Error) errors.push_back(l.text);
        });
    }
    void TearDown() override { eng::Log::removeSink(sink); }

    void catalogue(const std::string& text) {
        dir.write("Varios/TxtVariosSpanish/txtColeccionables.txt", text);
    }
    void build() {
        EngineHarness h(dir.path());
        h.engine()
            .createNode("Coleccionables")
            ->addComponent<Coleccionables>()
            ->AgregarColeccionablesDiccionario();
    }
    static const ClaseColeccionables& record(const std::string& key) {
        return *GameManager::instance().dicColeccionables.find(key);
    }
    template <class Change>
    static void editRecord(const std::string& key, Change&& change) {
        GameManager::instance().dicColeccionables.update(key, change);
    }
    static std::vector<std::string> keys() {
        std::vector<std::string> out;
        for (const auto& [k, v] : GameManager::instance().dicColeccionables) out.push_back(k);
        return out;
    }
    static void phase(const std::string& fase, int limit, int done) {
        ClaseFases p;
        p.limiteNiveles = limit;
        p.nivelesCompletos.assign(static_cast<std::size_t>(done), "level");
        GameManager::instance().dicFases.insert(fase, p);
    }
    bool logged(const std::string& part) const {
        for (const auto& e : errors) {
            if (e.find(part) != std::string::npos) return true;
        }
        return false;
    }

    TempDir dir;
    int sink = 0;
    std::vector<std::string> errors;
};

TEST_F(CollectibleChallenges, BuildCountsUsedLinesWhateverTheBlankLinesAndKeepsSavedProgress) {
    ClaseColeccionables saved;
    saved.tipo = "C";
    saved.desbloqueado = true;
    saved.puntosDesafio = 7;
    saved.limitePuntosDesafio = 3;
    saved.desafioEspecial = "Comprar";
    GameManager::instance().dicColeccionables.insert("MORTERO", saved);
    catalogue("\r\n" + line("M", "MORTERO", ";9") + "\n \n" +
              line("S", "ACETONA", ";5;Ver anuncio") + line("E", "MUFLA") +
              line("S", "ACETONA", ";6") + "\n");
    build();
    auto& run = GameManager::instance();
    EXPECT_EQ(keys(), (std::vector<std::string>{"MORTERO", "ACETONA", "MUFLA"}));
    EXPECT_EQ(run.totalColeccionables, 4);  // the repeated key counts twice
    EXPECT_TRUE(run.diccionarioColecCargado);
    // A restored record keeps its code, flags and progress; target and kind come from the table.
    EXPECT_EQ(record("MORTERO").tipo, "C");
    EXPECT_TRUE(record("MORTERO").desbloqueado);
    EXPECT_EQ(record("MORTERO").puntosDesafio, 7);
    EXPECT_EQ(record("MORTERO").limitePuntosDesafio, 9);
    EXPECT_EQ(record("MORTERO").desafioEspecial, "Comprar");  // six fields: kind untouched
    // The second line of a key overrides the target, and its short line keeps the kind.
    EXPECT_EQ(record("ACETONA").limitePuntosDesafio, 6);
    EXPECT_EQ(record("ACETONA").desafioEspecial, "Ver anuncio");
    EXPECT_EQ(record("MUFLA").limitePuntosDesafio, 0);
    EXPECT_EQ(record("MUFLA").tipo, "E");

    // Once per process.
    catalogue(line("P", "PIPETA PASTEUR"));
    build();
    EXPECT_EQ(run.totalColeccionables, 4);
    EXPECT_FALSE(run.dicColeccionables.contains("PIPETA PASTEUR"));
}

TEST_F(CollectibleChallenges, BadCataloguesAreLoggedAndTheRestIsRead) {
    struct Case {
        const char* name;
        std::string text;  // empty: no catalogue at all
        const char* logLine;
        std::vector<std::string> keys;
        int total;
    };
    const Case cases[] = {
        {"missing", "", "no collectible catalogue", {"SAVED"}, 0},
        {"short line",
         "C;KITASATO;Kitasato;do\n" + line("C", "CRISOLES", ";2"),
         "fewer than five fields",
         {"SAVED", "CRISOLES"},
         1},
        {"bad target",
         line("C", "CRISOLES", ";2x"),
         "is not a whole number",
         {"SAVED", "CRISOLES"},
         1},
        {"lacks a challenge key",
         line("C", "CRISOLES", ";2"),
         "lacks MALLA BESTUR",
         {"SAVED", "CRISOLES"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshProcess();
        GameManagerGuardar::instance().idioma = "Spanish";
        errors.clear();
        ClaseColeccionables saved;
        saved.desbloqueado = true;
        GameManager::instance().dicColeccionables.insert("SAVED", saved);
        TempDir fresh;
        if (!c.text.empty()) fresh.write("Varios/TxtVariosSpanish/txtColeccionables.txt", c.text);
        {
            EngineHarness h(fresh.path());
            h.engine()
                .createNode("C")
                ->addComponent<Coleccionables>()
                ->AgregarColeccionablesDiccionario();
        }
        EXPECT_TRUE(logged(c.logLine));
        EXPECT_EQ(keys(), c.keys);
        EXPECT_EQ(GameManager::instance().totalColeccionables, c.total);
        EXPECT_TRUE(record("SAVED").desbloqueado);
        if (GameManager::instance().dicColeccionables.contains("CRISOLES")) {
            EXPECT_EQ(record("CRISOLES").limitePuntosDesafio,
                      c.text.find("2x") == std::string::npos ? 2 : 0);
        }
    }
}

TEST_F(CollectibleChallenges, NamesFollowTheLanguage) {
    catalogue(line("C", "MORTERO") + line("S", "ACETONA"));
    dir.write("Varios/TxtVariosEnglish/txtColeccionables.txt",
              "C;MORTERO;Mortar;do it;about it\nS;ACETONA;Acetone;do it;about it\n");
    EngineHarness h(dir.path());
    auto* c = h.engine().createNode("Coleccionables")->addComponent<Coleccionables>();
    c->AgregarColeccionablesDiccionario();
    c->CambiarIdiomaNombreColeccionable();
    EXPECT_EQ(record("MORTERO").name, "MORTERO name");
    GameManagerGuardar::instance().idioma = "English";
    c->CambiarIdiomaNombreColeccionable();
    EXPECT_EQ(record("MORTERO").name, "Mortar");
    EXPECT_EQ(record("ACETONA").name, "Acetone");
}

class Evaluation : public CollectibleChallenges {
  protected:
    static void add(const std::string& key, int target, int progress = 0, bool obtained = false) {
        ClaseColeccionables c;
        c.tipo = "C";
        c.limitePuntosDesafio = target;
        c.puntosDesafio = progress;
        c.desbloqueado = obtained;
        auto& run = GameManager::instance();
        run.totalColeccionables += 1;
        run.dicColeccionables.insert(key, c);
    }
};

TEST_F(Evaluation, TheLastCollectibleBringsTheWholeSetInTheSameEvaluation) {
    auto& profile = GameManagerGuardar::instance();
    add("MALLA BESTUR", 99);  // the evaluation sets it to the count of the others
    add("CRISOLES", 2);       // collectibles obtained
    add("VIDRIO DE RELOJ", 5);
    add("SPARE", 0, 50);
    // Four records; SPARE can never be obtained, so the set stays one short of the cascade.
    profile.prRespondidas = 5;
    Coleccionables::Desafios();
    EXPECT_TRUE(record("VIDRIO DE RELOJ").desbloqueado);
    EXPECT_FALSE(record("CRISOLES").desbloqueado);  // only one obtained
    EXPECT_EQ(record("MALLA BESTUR").limitePuntosDesafio, 3);

    editRecord("SPARE", [&](ClaseColeccionables& r) {
        r.limitePuntosDesafio = 1;
    });  // now reachable: progress stays 50
    Coleccionables::Desafios();
    for (const char* key : {"VIDRIO DE RELOJ", "SPARE", "CRISOLES", "MALLA BESTUR"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(record(key).desbloqueado);
    }
    EXPECT_TRUE(record("MALLA BESTUR").emerNotificacion);
    EXPECT_TRUE(record("CRISOLES").emerNotificacion);
    EXPECT_TRUE(record("SPARE").noLeyoIformacion);
    EXPECT_EQ(profile.coleccionablesConseguidos, 4);
}

TEST_F(Evaluation, ZeroTargetsAreNeverObtainedNorTakenBackAndNegativeOnesAreMet) {
    add("ZERO", 0, 10);
    add("ZERO OBTAINED", 0, -3, true);
    add("NEGATIVE", -2, 0);
    GameManagerGuardar::instance().coleccionablesConseguidos = 1;
    Coleccionables::Desafios();
    Coleccionables::ComprobarActColeccionables();
    EXPECT_FALSE(record("ZERO").desbloqueado);
    EXPECT_TRUE(record("ZERO OBTAINED").desbloqueado);
    EXPECT_TRUE(record("NEGATIVE").desbloqueado);
    EXPECT_EQ(GameManagerGuardar::instance().coleccionablesConseguidos, 2);
}

TEST_F(Evaluation, PhaseRowsAskForEveryLevelOfThePhase) {
    phase("Fase1", 9, 8);
    phase("Fase2", 9, 9);
    add("BALON DE DESTILACION", 0);
    add("CRISOLES DE PLACA DE VIDRIO FILTRANTE", 0);
    add("PINZAS PARA CRISOLES", 0);
    GameManagerGuardar::instance().nivelesCon3EstrellasFase1 = 9;
    Coleccionables::Desafios();
    EXPECT_FALSE(record("BALON DE DESTILACION").desbloqueado);
    EXPECT_EQ(record("BALON DE DESTILACION").puntosDesafio, 8);
    EXPECT_TRUE(record("CRISOLES DE PLACA DE VIDRIO FILTRANTE").desbloqueado);
    EXPECT_TRUE(record("PINZAS PARA CRISOLES").desbloqueado);

    GameManager::instance().dicFases.update(
        "Fase1", [](ClaseFases& p) { p.nivelesCompletos.push_back("last"); });
    Coleccionables::Desafios();
    EXPECT_TRUE(record("BALON DE DESTILACION").desbloqueado);
}

TEST_F(Evaluation, MoreLevelsOrAHigherPriceTakeCollectiblesBack) {
    auto& run = GameManager::instance();
    auto& profile = GameManagerGuardar::instance();
    run.totalNiveles = 36;
    profile.nivelesCompletos = 36;
    profile.nivelesCon3Estrellas = 36;
    add("FENOLFTALEINA", 0);
    add("SERPENTIN", 0);
    add("PLUMA", 300, 300);
    editRecord("PLUMA", [](ClaseColeccionables& r) { r.desafioEspecial = "Comprar"; });
    add("KEPT", 0, 0);
    Coleccionables::Desafios();
    EXPECT_EQ(profile.coleccionablesConseguidos, 3);
    editRecord("FENOLFTALEINA", [&](ClaseColeccionables& r) { r.emerNotificacion = false; });

    // An update with more levels and a dearer collectible.
    run.totalNiveles = 40;
    editRecord("PLUMA", [&](ClaseColeccionables& r) { r.limitePuntosDesafio = 400; });
    Coleccionables::Desafios();
    Coleccionables::ComprobarActColeccionables();
    for (const char* key : {"FENOLFTALEINA", "SERPENTIN", "PLUMA"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(record(key).desbloqueado);
        EXPECT_FALSE(record(key).emerNotificacion);
        EXPECT_FALSE(record(key).noLeyoIformacion);
    }
    EXPECT_EQ(profile.coleccionablesConseguidos, 0);
    EXPECT_EQ(record("FENOLFTALEINA").limitePuntosDesafio, 40);
    // Reached again, it is obtained again and announced.
    profile.nivelesCompletos = 40;
    Coleccionables::Desafios();
    EXPECT_TRUE(record("FENOLFTALEINA").emerNotificacion);
    EXPECT_EQ(profile.coleccionablesConseguidos, 1);
}

TEST_F(Evaluation, EveryStatisticFeedsItsRows) {
    using G = GameManagerGuardar;
    struct Row {
        int G::*stat;
        const char* key;
    };
    const Row rows[] = {
        {&G::calificoElJuego, "BALANZA TECNICA"},
        {&G::ayudaBombilla, "ACIDO ACETICO"},
        {&G::ayudaCambio, "MATRAZ AFORADO"},
        {&G::monedasGastadas, "MUFLA"},
        {&G::minutosDeJuego, "DESECADORES"},
        {&G::prRespondidas, "PIPETA AUTOMATICA"},
        {&G::prCorrectas, "NITRATO DE PLATA"},
        {&G::prCorrectas3Seg, "MORTERO"},
        {&G::nivelesCompletos, "KITASATO"},
        {&G::nivelesCon3Estrellas, "ACETONA"},
        {&G::nivelesFacilesCompletos, "MECHERO BUNSEN"},
        {&G::nivelesIntermediosCompletos, "MEDIDOR DE PH O PEACHIMETRO"},
        {&G::nivelesDificilesCompletos, "HIDROXIDO AMONICO"},
        {&G::nivelesCon3EstrellasFase4, "AMARILLO DE METILO"},
    };
    for (const auto& r : rows) add(r.key, 1000);
    int value = 1;
    for (const auto& r : rows) G::instance().*r.stat = value++;
    Coleccionables::Desafios();
    value = 1;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(record(r.key).puntosDesafio, value++);
    }
}

}  // namespace
