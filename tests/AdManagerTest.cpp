#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameTest.h"
#include "Scripts/Anuncios.h"
#include "Scripts/AppOpenAdManager.h"
#include "Scripts/Emergentes.h"
#include "Scripts/FPS.h"
#include "Scripts/Menu.h"
#include "Scripts/ShareButton.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/ImmediateLabels.h"
#include "platform/headless/SilentAudio.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"

using eng::AdFormat;

namespace {

// The main menu with its ad manager started and every format answered as the test says.
class AdManager : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        h.engine().loadSceneNow("Menu");
        h.frames(2);
        ASSERT_NE(anuncios(), nullptr);
    }
    Anuncios* anuncios() { return Anuncios::anuncios.get(); }
    eng::ScriptedAdNetwork& ads() { return h.ads(); }
    int avisos() {
        int n = 0;
        h.engine().visitActive([&](eng::Node& node) {
            n += node.name == "Aviso";
            return false;
        });
        return n;
    }
    std::string savedField(const char* key) {
        if (!h.prefs().has("Datos")) return "";
        auto json = nlohmann::json::parse(h.prefs().get("Datos"), nullptr, false);
        return json.contains(key) ? json[key].dump() : "";
    }

    EngineHarness h;
    eng::LogCapture log;
};

TEST_F(AdManager, StartsOnceLoadsEveryFormatAndADuplicateRemovesItself) {
    EXPECT_EQ(ads().initializations(), 1);
    EXPECT_EQ(ads().bannersCreated(), 1);
    EXPECT_EQ(ads().pendingLoads(AdFormat::Interstitial), 1);
    EXPECT_EQ(ads().pendingLoads(AdFormat::Rewarded), 1);
    Anuncios* first = anuncios();
    // The menu comes back with a second ad manager: it goes, the first keeps its counters.
    GameManager::instance().interstitialesMostradas = 4;
    h.engine().loadScene("Etapas");
    h.frames(2);
    h.engine().loadScene("Menu");
    h.frames(3);
    EXPECT_EQ(h.engine().findComponents<Anuncios>().size(), 1u);
    EXPECT_EQ(anuncios(), first);
    EXPECT_EQ(ads().initializations(), 1);
    EXPECT_EQ(GameManager::instance().interstitialesMostradas, 4);
}

struct ResultCase {
    const char* name;
    bool correcta;
    int a, m;
    bool ready;
    int shows;       // interstitials shown
    int a2, m2;      // counters afterwards
    int extraLoads;  // interstitial loads started by the call
};

class ResultInterstitial : public AdManager, public testing::WithParamInterface<ResultCase> {};

TEST_P(ResultInterstitial, FollowsTheCountersAndThresholds) {
    const ResultCase& c = GetParam();
    if (c.ready) ads().fill(AdFormat::Interstitial);
    auto& run = GameManager::instance();
    run.anuncioInterstitial = c.a;
    run.interstitialesMostradas = c.m;
    int loads = ads().loadsStarted(AdFormat::Interstitial);
    if (c.correcta) {
        anuncios()->MostrarInterCuandoGana();
    } else {
        anuncios()->MostrarInterCuandoPierde();
    }
    EXPECT_EQ(ads().shows(AdFormat::Interstitial), c.shows);
    EXPECT_EQ(run.anuncioInterstitial, c.a2);
    EXPECT_EQ(run.interstitialesMostradas, c.m2);
    EXPECT_EQ(ads().loadsStarted(AdFormat::Interstitial) - loads, c.extraLoads);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultInterstitial,
    testing::Values(
        ResultCase{"CorrectAtEightAlwaysShows", true, 8, 0, true, 1, 0, 1, 0},
        ResultCase{"CorrectAtSixNever", true, 6, 0, true, 0, 6, 0, 0},
        ResultCase{"WrongAtFiveWithSixShownShowsAndCountsTheSeventh", false, 5, 6, true, 1, 0, 7,
                   0},
        ResultCase{"WrongAtSixWithSevenShownDoesNothingNotEvenAReload", false, 6, 7, false, 0, 6, 7,
                   0},
        ResultCase{"WrongAtSevenWithSevenShownShowsWithoutCounting", false, 7, 7, true, 1, 0, 7, 0},
        ResultCase{"WrongAtFourDoesNothing", false, 4, 0, true, 0, 4, 0, 0},
        ResultCase{"WrongDueButNotLoadedReloadsAndKeepsTheCounter", false, 5, 0, false, 0, 5, 0, 1},
        ResultCase{"CorrectDueButNotLoadedReloadsAndKeepsTheCounter", true, 9, 2, false, 0, 9, 2,
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManager, ACorrectAnswerAtSevenDrawsSevenOrEight) {
    int shown = 0;
    for (int i = 0; i < 40; ++i) {
        ads().watch();  // closing reloads; the reload is answered below
        ads().fill(AdFormat::Interstitial);
        GameManager::instance().anuncioInterstitial = 7;
        int before = ads().shows(AdFormat::Interstitial);
        anuncios()->MostrarInterCuandoGana();
        shown += ads().shows(AdFormat::Interstitial) - before;
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 40);
}

TEST_F(AdManager, ASceneChangeCountsShowsAtThirteenAndSavesEveryTime) {
    auto& profile = GameManagerGuardar::instance();
    profile.anuncioInterstitial = 8;
    h.engine().loadScene("Etapas");
    h.frames(2);
    EXPECT_EQ(savedField("anuncioInterstitial"), "9");
    EXPECT_EQ(ads().shows(AdFormat::Interstitial), 0);

    ads().fill(AdFormat::Interstitial);
    profile.anuncioInterstitial = 12;
    int loads = ads().loadsStarted(AdFormat::Interstitial);
    h.engine().loadScene("Menu");
    h.frames(2);
    EXPECT_EQ(ads().shows(AdFormat::Interstitial), 1);
    EXPECT_EQ(profile.anuncioInterstitial, 0);
    EXPECT_EQ(savedField("anuncioInterstitial"), "0");
    // The next interstitial is asked for at once, while the shown one is still up.
    EXPECT_EQ(ads().loadsStarted(AdFormat::Interstitial), loads + 1);
}

TEST_F(AdManager, AVideoAskedForInVainWarnsEachTimeAndReloadsOncePerHalfMinute) {
    auto& audio = static_cast<eng::SilentAudio&>(h.backend().audio());
    ads().fail(AdFormat::Rewarded);  // the start-up load
    int loads = ads().loadsStarted(AdFormat::Rewarded);
    anuncios()->MostrarReward();
    EXPECT_EQ(audio.lastClip(), "sounds/botonNegativo");
    EXPECT_EQ(avisos(), 1);
    EXPECT_EQ(ads().loadsStarted(AdFormat::Rewarded), loads + 1);
    ads().fail(AdFormat::Rewarded);
    h.advance(0.5);
    audio.play("sounds/botones");
    anuncios()->MostrarReward();
    EXPECT_EQ(audio.lastClip(), "sounds/botonNegativo");
    EXPECT_EQ(avisos(), 1);  // the first notice is still up
    EXPECT_EQ(ads().loadsStarted(AdFormat::Rewarded), loads + 1);
    h.advance(30);
    anuncios()->MostrarReward();
    EXPECT_EQ(ads().loadsStarted(AdFormat::Rewarded), loads + 2);
    auto* text = h.find("Aviso")->getComponentInChildren<eng::Text>(true);
    EXPECT_EQ(text->text, "Espera un minuto");
}

TEST_F(AdManager, AVideoClosedEarlyGivesNothingAndTheNextIsLoaded) {
    ads().fill(AdFormat::Rewarded);
    GameManagerGuardar::instance().vidas = 2;
    anuncios()->MostrarReward();
    GameManager::instance().recompensaReward = 1;
    int loads = ads().loadsStarted(AdFormat::Rewarded);
    ASSERT_TRUE(ads().close());
    EXPECT_EQ(GameManagerGuardar::instance().vidas, 2);
    EXPECT_EQ(ads().loadsStarted(AdFormat::Rewarded), loads + 1);
    EXPECT_TRUE(log.contains("Rewarded ad full screen content closed."));
}

struct CoverCase {
    const char* name;
    AdFormat format;
    bool (*end)(eng::ScriptedAdNetwork&);
};

class AdOnScreen : public AdManager, public testing::WithParamInterface<CoverCase> {};

// A full-screen ad takes the Back key: the menu opens its exit popup only once the ad is gone.
TEST_P(AdOnScreen, KeepsTheBackKeyFromTheGameUntilItEnds) {
    const CoverCase& c = GetParam();
    ads().attach(h.engine());  // as the game does; the harness leaves the key to every test
    ads().fill(c.format);
    h.frame();
    if (c.format == AdFormat::Rewarded) {
        anuncios()->MostrarReward();
    } else {
        GameManagerGuardar::instance().anuncioInterstitial = 20;
        anuncios()->MostrarInterstitial();
    }
    ASSERT_NE(ads().showing(), nullptr);
    h.frame();
    h.back();
    h.frames(2);
    EXPECT_EQ(h.find("EmerSalir"), nullptr);
    ASSERT_TRUE(c.end(ads()));
    h.frame();
    h.back();
    h.frames(2);
    EXPECT_NE(h.find("EmerSalir"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AdOnScreen,
    testing::Values(CoverCase{"InterstitialClosed", AdFormat::Interstitial,
                              [](eng::ScriptedAdNetwork& n) { return n.close(); }},
                    CoverCase{"VideoWatched", AdFormat::Rewarded,
                              [](eng::ScriptedAdNetwork& n) { return n.watch(); }},
                    CoverCase{"VideoFailingToShow", AdFormat::Rewarded,
                              [](eng::ScriptedAdNetwork& n) { return n.failShow(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManager, AFailingBannerIsRetriedEveryFiveSecondsOneRetryAtATime) {
    ASSERT_TRUE(ads().failBanner());
    ASSERT_TRUE(ads().failBanner());
    EXPECT_TRUE(anuncios()->isRetrying);
    h.advance(4.9);
    EXPECT_EQ(ads().bannersCreated(), 1);
    h.advance(0.2);
    EXPECT_EQ(ads().bannersCreated(), 2);
    EXPECT_EQ(ads().liveBanners(), 1);
    EXPECT_FALSE(anuncios()->isRetrying);
    EXPECT_EQ(log.count("Banner view failed to load an ad with error : "), 2);
}

TEST_F(AdManager, ThePKeyPutsTheGameBackToNormalSpeed) {
    h.engine().clock().setTimeScale(0);
    h.frame({eng::InputEvent{eng::InputEvent::Kind::Key, {}, "P"}});
    h.frame();
    EXPECT_EQ(h.engine().clock().timeScale(), 1.0f);
}

}  // namespace

namespace {

// The menu at start-up with the app-open load still unanswered.
class AppOpen : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        h.ads().disarm(AdFormat::AppOpen);
        h.engine().loadSceneNow("Menu");
        h.frames(2);
    }
    bool loadingScreen() { return h.find("PantallaCarga") != nullptr; }
    void appState(eng::AppState state) {
        h.ads().notifyAppState(state);
        h.frame();
    }
    EngineHarness h;
    eng::LogCapture log;
};

TEST_F(AppOpen, AnAdThatLoadsInThreeSecondsOpensOverTheLoadingScreen) {
    h.advance(3);
    EXPECT_TRUE(loadingScreen());
    ASSERT_TRUE(h.ads().fill(AdFormat::AppOpen));
    h.frame();
    EXPECT_FALSE(loadingScreen());
    EXPECT_EQ(h.ads().shows(AdFormat::AppOpen), 1);
    // Closed: the next one is asked for at once.
    int loads = h.ads().loadsStarted(AdFormat::AppOpen);
    ASSERT_TRUE(h.ads().close());
    EXPECT_EQ(h.ads().loadsStarted(AdFormat::AppOpen), loads + 1);
}

TEST_F(AppOpen, AFailedFirstLoadRemovesTheScreenAtOnceAndLoadsAgain) {
    int loads = h.ads().loadsStarted(AdFormat::AppOpen);
    ASSERT_TRUE(h.ads().fail(AdFormat::AppOpen));
    h.frame();
    EXPECT_FALSE(loadingScreen());
    EXPECT_TRUE(log.contains("App open ad is not ready yet."));
    EXPECT_EQ(h.ads().loadsStarted(AdFormat::AppOpen), loads + 1);
}

TEST_F(AppOpen, NoAnswerInEightSecondsAndTheLateAdWaitsForTheForeground) {
    h.advance(7.9);
    EXPECT_TRUE(loadingScreen());
    h.advance(0.2);
    EXPECT_FALSE(loadingScreen());
    ASSERT_TRUE(h.ads().fill(AdFormat::AppOpen));
    h.frame();
    EXPECT_EQ(h.ads().shows(AdFormat::AppOpen), 0);
    appState(eng::AppState::Background);
    appState(eng::AppState::Foreground);
    EXPECT_EQ(h.ads().shows(AdFormat::AppOpen), 1);
}

TEST_F(AppOpen, AnAdOlderThanFourHoursIsNotShownAndIsReplaced) {
    ASSERT_TRUE(h.ads().answerEmpty(AdFormat::AppOpen));  // the start-up load: neither
    EXPECT_TRUE(log.contains("App open ad load event fired with  null ad and null error."));
    h.ads().fill(AdFormat::AppOpen);  // the load that followed
    h.dateTime().advance(5 * 3600);
    int loads = h.ads().loadsStarted(AdFormat::AppOpen);
    appState(eng::AppState::Foreground);
    EXPECT_EQ(h.ads().shows(AdFormat::AppOpen), 0);
    EXPECT_EQ(h.ads().loadsStarted(AdFormat::AppOpen), loads + 1);
}

TEST_F(AppOpen, ALaterVisitOfTheMenuDropsItsLoadingScreenAtOnceWithoutAnAd) {
    h.ads().fill(AdFormat::AppOpen);
    h.ads().close();
    h.engine().loadScene("Etapas");
    h.frames(2);
    h.ads().fill(AdFormat::AppOpen);
    h.engine().loadScene("Menu");
    h.frames(2);
    EXPECT_FALSE(loadingScreen());
    EXPECT_EQ(h.ads().shows(AdFormat::AppOpen), 1);
}

}  // namespace

namespace {

TEST(FrameRateOverlay, StartsHighMovesATenthAndSizesItsLabel) {
    // After a first frame of 20 ms the average is 2 ms: 500 fps.
    float dt = 0;
    dt += (0.020f - dt) * 0.1f;
    EXPECT_EQ(FPS::Texto(dt), "2.0 ms (500 fps)");
    EXPECT_EQ(FPS::Texto(1.0f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(FPS::Tamano(1920), 38);
}

class Overlay : public GameTest {};

TEST_F(Overlay, IsOffByDefaultAndF3SwitchesIt) {
    EngineHarness h;
    h.engine().loadSceneNow("Menu");
    h.frames(2);
    auto count = [&] { return h.engine().labels().labels().size(); };
    EXPECT_EQ(count(), 0u);
    h.frame({eng::InputEvent{eng::InputEvent::Kind::Key, {}, "F3"}});
    ASSERT_EQ(count(), 1u);
    EXPECT_NE(h.engine().labels().labels()[0].text.find(" ms ("), std::string::npos);
    EXPECT_FLOAT_EQ(h.engine().labels().labels()[0].size, 38);
}

TEST_F(Overlay, EachSharePressPlaysTheSoundAndCopiesTheText) {
    EngineHarness h;
    GameManager::instance().pathRate = "https://store.test/probeta";
    h.engine().loadSceneNow("Menu");
    h.frames(2);
    eng::Node* n = h.engine().createNode("cmdShare", h.find("Canvas"));
    auto* share = n->addComponent<ShareButton>();
    h.frame();
    auto& audio = static_cast<eng::SilentAudio&>(h.backend().audio());
    for (int press = 0; press < 2; ++press) {
        audio.play("");
        share->ClickShare();
        EXPECT_EQ(audio.lastClip(), "sounds/botones");
        h.frame();
        EXPECT_EQ(h.backend().clipboard(), "Link APP: https://store.test/probeta");
        h.backend().setClipboard("");
        h.advance(1.1);
    }
}

}  // namespace
