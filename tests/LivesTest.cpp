#include <gtest/gtest.h>

#include <random>

#include "GameTest.h"
#include "Scripts/Save.h"
#include "Scripts/TemporizadorVidas.h"
#include "checks/ProfileValidator.h"
#include "platform/base/LocalDateTime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Kind = eng::InputEvent::Kind;

// The quiz scene as the first scene, so that its "SoundManager" is the one that stays.
class Lives : public GameTest {
  protected:
    void boot() {
        h = std::make_unique<EngineHarness>();
        ASSERT_TRUE(h->engine().loadSceneNow("Juego"));
        h->frame();
    }
    // Booted and half-way between two steps of the countdown, so that each whole second
    // from here holds exactly one step.
    void start() {
        boot();
        h->advance(0.5);
    }
    GameManagerGuardar& profile() { return GameManagerGuardar::instance(); }
    void set(int vidas, int min, float seg) {
        profile().vidas = vidas;
        profile().min = min;
        profile().seg = seg;
    }
    std::string text(const char* name) { return h->find(name)->getComponent<eng::Text>()->text; }
    std::string countdown() { return text("txtTiempoVidas"); }
    bool iconShown() { return h->find("imgTemporizador")->getComponent<eng::Image>()->enabled(); }
    std::string now() { return h->dateTime().now().toText(); }
    void event(Kind kind) { h->frame({{kind, {}, {}}}); }

    std::unique_ptr<EngineHarness> h;
};

TEST_F(Lives, EachSecondStepsTheCountdownBelowTenHearts) {
    start();
    struct Case {
        int vidas, min;
        float seg;
        int vidasAfter, minAfter;
        float segAfter;
        const char* shown;
    } cases[] = {
        {3, 4, 59, 3, 4, 58, "4:58"}, {3, 4, 10, 3, 4, 9, "4:09"}, {3, 1, 0, 3, 0, 59, "0:59"},
        {3, 0, 0, 4, 4, 59, "4:59"},  {9, 0, 0, 10, 4, 59, ""},    {10, 2, 10, 10, 2, 10, ""},
        {12, 0, 0, 12, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.vidas) + " hearts at " +
                     TemporizadorVidas::textoCuenta(c.min, c.seg));
        set(c.vidas, c.min, c.seg);
        h->advance(1);
        EXPECT_EQ(profile().vidas, c.vidasAfter);
        EXPECT_EQ(profile().min, c.minAfter);
        EXPECT_EQ(profile().seg, c.segAfter);
        EXPECT_EQ(countdown(), c.shown);
        EXPECT_EQ(iconShown(), c.vidasAfter < 10);
        if (c.vidasAfter != c.vidas) {
            EXPECT_EQ(text("txtVidasHud"), std::to_string(c.vidasAfter));
        }
        EXPECT_EQ(profile().dateTimeSave, now());
    }
}

TEST_F(Lives, AHeartTakesFiveMinutesAndFullHeartsHoldTheCountdown) {
    start();
    set(8, 4, 59);
    h->advance(299);
    EXPECT_EQ(profile().vidas, 8);
    EXPECT_EQ(countdown(), "0:00");
    h->advance(1);
    EXPECT_EQ(profile().vidas, 9);
    EXPECT_EQ(countdown(), "4:59");
    h->advance(300);
    EXPECT_EQ(profile().vidas, 10);
    EXPECT_EQ(countdown(), "");
    EXPECT_FALSE(iconShown());
    h->advance(30);
    EXPECT_EQ(profile().vidas, 10);
    EXPECT_EQ(TemporizadorVidas::textoCuenta(profile().min, profile().seg), "4:59");
}

TEST_F(Lives, AFocusChangeCreditsTheTimeSinceTheStamp) {
    start();
    struct Case {
        int vidas, min;
        float seg;
        long away;          // seconds the local clock moved; negative: set back
        const char* stamp;  // null: the moment before the absence
        int vidasAfter, minAfter;
        float segAfter;
    } cases[] = {
        {3, 4, 59, 12 * 60 + 30, nullptr, 5, 2, 29},
        {2, 4, 59, 3 * 3600, nullptr, 10, 4, 59},
        {7, 4, 30, 45, nullptr, 7, 3, 44},
        {9, 0, 30, 40, nullptr, 10, 4, 59},
        {0, 4, 59, 3 * 86400, nullptr, 10, 4, 59},
        {12, 2, 10, 900, nullptr, 12, 4, 59},          // bought hearts: nothing regenerates
        {5, 3, 0, -3600, nullptr, 5, 4, 59},           // clock set back: nothing, from 4:59
        {5, 2, 0, -30, nullptr, 5, 2, 30},             // by less: the countdown goes up
        {5, 3, 0, -120, nullptr, 5, 4, 59},            // 5:00 is past the countdown
        {5, 4, 59, -5, nullptr, 5, 4, 59},             // 5:04 too
        {5, 1, 50, -20, nullptr, 5, 2, 10},            // seconds past 59 carry
        {5, 4, 30, -90, nullptr, 5, 4, 59},            // 6:00 is past five minutes
        {6, 1, 20, 0, nullptr, 6, 1, 20},              // same second
        {6, 1, 20, 600, "14/03/2026 9:26", 6, 1, 20},  // unreadable: no credit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.vidas) + " hearts at " +
                     TemporizadorVidas::textoCuenta(c.min, c.seg) + ", away " +
                     std::to_string(c.away));
        set(c.vidas, c.min, c.seg);
        profile().dateTimeSave = c.stamp ? c.stamp : now();
        h->dateTime().advance(c.away);
        event(Kind::FocusGained);
        EXPECT_EQ(profile().vidas, c.vidasAfter);
        EXPECT_EQ(profile().min, c.minAfter);
        EXPECT_EQ(profile().seg, c.segAfter);
        EXPECT_EQ(profile().dateTimeSave, now());
        EXPECT_EQ(countdown(),
                  c.vidasAfter < 10 ? TemporizadorVidas::textoCuenta(c.minAfter, c.segAfter) : "");
        if (c.vidasAfter != c.vidas) {
            EXPECT_EQ(text("txtVidasHud"), std::to_string(c.vidasAfter));
        }
    }
}

// Whatever the clock does between two stamps, the saved countdown stays within 0:00 and 4:59,
// the range an import of the profile accepts.
TEST_F(Lives, EverySavedCountdownIsOneAnImportAccepts) {
    start();
    std::mt19937 random(27);
    std::uniform_int_distribution<long> jump(-900, 900);
    std::uniform_int_distribution<int> hearts(0, 12), minutes(0, 4), seconds(0, 59);
    for (int i = 0; i < 600; ++i) {
        if (i % 40 == 0) set(hearts(random), minutes(random), static_cast<float>(seconds(random)));
        long away = jump(random) * (i % 9 == 0 ? 200 : 1);  // now and then days
        h->dateTime().advance(away);
        event(i % 2 ? Kind::FocusGained : Kind::Background);
        if (i % 5 == 0) h->advance(1);
        Save::Guardar();
        ASSERT_EQ(ProfileValidator::problem({{"Datos", h->prefs().get("Datos")}}), "")
            << "step " << i << ", away " << away
            << " s: " << TemporizadorVidas::textoCuenta(profile().min, profile().seg);
    }
}

TEST_F(Lives, GoingAwayStampsAndComingBackCreditsOnce) {
    start();
    set(4, 4, 59);
    profile().dateTimeSave.clear();  // never stamped: nothing to credit
    event(Kind::FocusLost);
    event(Kind::Background);
    EXPECT_EQ(profile().vidas, 4);
    EXPECT_EQ(profile().dateTimeSave, now());
    h->dateTime().advance(600);
    event(Kind::Foreground);
    event(Kind::FocusGained);
    EXPECT_EQ(profile().vidas, 6);
    EXPECT_EQ(countdown(), "4:59");
}

TEST_F(Lives, TheStampReadsBackAfterARestart) {
    start();
    set(3, 4, 59);
    h->advance(1);
    const std::string stamp = profile().dateTimeSave;
    ASSERT_EQ(stamp, now());
    ASSERT_TRUE(eng::LocalDateTime::parse(stamp));
    EXPECT_EQ(*eng::LocalDateTime::parse(stamp), h->dateTime().now());
    Save::Guardar();
    const std::string saved = h->prefs().get(Save::kKey);

    // A new process, 12 min 30 s later.
    h.reset();
    freshProcess();
    h = std::make_unique<EngineHarness>();
    h->prefs().set(Save::kKey, saved);
    h->dateTime().advance(12 * 60 + 30);
    Save::Cargar();
    ASSERT_EQ(profile().dateTimeSave, stamp);
    ASSERT_TRUE(h->engine().loadSceneNow("Juego"));
    event(Kind::FocusGained);
    EXPECT_EQ(profile().vidas, 5);
    EXPECT_EQ(TemporizadorVidas::textoCuenta(profile().min, profile().seg), "2:28");
}

TEST_F(Lives, ARestartCreditsTheTimeAwayOnceWithoutWaitingForFocus) {
    h = std::make_unique<EngineHarness>();
    set(3, 4, 59);
    profile().dateTimeSave = now();  // as the last save left it
    // The game starts 12 min 30 s later, and its window gets focus late or never.
    h->dateTime().advance(12 * 60 + 30);
    ASSERT_TRUE(h->engine().loadSceneNow("Juego"));
    h->advance(2.5);
    EXPECT_EQ(profile().vidas, 5);
    event(Kind::FocusGained);
    EXPECT_EQ(profile().vidas, 5);  // once
    EXPECT_EQ(TemporizadorVidas::textoCuenta(profile().min, profile().seg), "2:27");
}

TEST_F(Lives, TheCountdownShowsBesideTheHeartsOfEveryScene) {
    set(9, 4, 59);
    boot();
    // Blank until the first step.
    EXPECT_EQ(countdown(), "");
    h->advance(0.5);
    // Above the cap and at it there is nothing to count; below it the countdown shows again.
    for (int vidas : {12, 10, 9}) {
        profile().vidas = vidas;
        h->advance(1);
        EXPECT_EQ(countdown(), vidas < 10 ? "4:58" : "") << vidas;
        EXPECT_EQ(iconShown(), vidas < 10) << vidas;
    }
    // A new scene brings a blank HUD; the timer that stays fills it at once.
    h->engine().loadScene("Juego");
    h->frame();
    EXPECT_EQ(countdown(), "4:58");
    h->frame();
    EXPECT_EQ(h->engine().findComponents<TemporizadorVidas>().size(), 1u);
    h->advance(1);
    EXPECT_EQ(countdown(), "4:57");
}

}  // namespace
