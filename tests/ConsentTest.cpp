#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "FileSizeLimit.h"
#include "GameProcess.h"
#include "GameTest.h"
#include "app/AdBackendFactory.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/LocalConsentService.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

using eng::ConsentStatus;

namespace {

// A start of the menu with our consent form decided by the file in `dir`.
class Consent : public GameTest {
  protected:
    std::unique_ptr<EngineHarness> start(std::optional<ConsentStatus> forced = std::nullopt) {
        service = std::make_unique<eng::LocalConsentService>(file(), true, forced);
        auto h = std::make_unique<EngineHarness>(PROBETA_DATA_DIR, "es", service.get());
        h->engine().loadSceneNow("Menu");
        h->advance(0.3);  // the form's buttons take taps once it has come in
        return h;
    }
    std::filesystem::path file() const { return dir.path() / "consent.json"; }
    TempDir dir;
    std::unique_ptr<eng::LocalConsentService> service;
};

TEST_F(Consent, TheFormShowsAtFirstStartAndAnAnswerIsKeptForTheNext) {
    auto h = start();
    ASSERT_NE(h->find("EmerConsentimiento"), nullptr);
    int inits = h->ads().initializations();
    int banners = h->ads().bannersCreated();
    ASSERT_TRUE(h->tap("cmdConsentirNo"));
    h->frame();
    EXPECT_EQ(h->find("EmerConsentimiento"), nullptr);
    // Dismissed: the ads are initialised again and everything reloads once.
    EXPECT_EQ(h->ads().initializations(), inits + 1);
    EXPECT_EQ(h->ads().bannersCreated(), banners + 1);
    EXPECT_EQ(service->personalised(), false);
    h.reset();
    freshProcess();
    auto again = start();
    EXPECT_EQ(again->find("EmerConsentimiento"), nullptr);
    EXPECT_EQ(service->status(), ConsentStatus::Obtained);
}

TEST_F(Consent, TheStartUpAdWaitsUnderTheFormAndOpensAfterTheAnswer) {
    auto h = start();  // the first app-open load has answered with an ad
    h->advance(12);    // longer than the loading screen's limit: the player is still reading
    EXPECT_EQ(h->ads().shows(eng::AdFormat::AppOpen), 0);
    EXPECT_NE(h->find("PantallaCarga"), nullptr);
    ASSERT_TRUE(h->tap("cmdConsentirSi"));
    h->frame();
    // The reload after the answer is the first load that may show the ad.
    EXPECT_EQ(h->ads().shows(eng::AdFormat::AppOpen), 0);
    ASSERT_TRUE(h->ads().fill(eng::AdFormat::AppOpen));
    h->frame();
    EXPECT_EQ(h->ads().shows(eng::AdFormat::AppOpen), 1);
    EXPECT_EQ(h->find("PantallaCarga"), nullptr);
}

// Nothing goes over the form before the player answers it: no banner, and the connection
// popup of a failing probe waits its turn.
TEST_F(Consent, TheFormComesBeforeAnyAdAndTheConnectionPopup) {
    service = std::make_unique<eng::LocalConsentService>(file(), true, std::nullopt);
    EngineHarness h(PROBETA_DATA_DIR, "es", service.get());
    h.settings().probeUrl = "http://127.0.0.1:9/";  // nothing listens there
    h.settings().probeTimeLimitSeconds = 1;
    h.engine().loadSceneNow("Menu");
    auto probeFor = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            h.frame();
        }
    };
    probeFor(2.5);
    ASSERT_NE(h.find("EmerConsentimiento"), nullptr);
    EXPECT_EQ(h.ads().bannersCreated(), 0);
    EXPECT_EQ(h.engine().findByTag("PopupConexion"), nullptr);
    ASSERT_TRUE(h.tap("cmdConsentirNo"));
    probeFor(2.5);
    EXPECT_EQ(h.find("EmerConsentimiento"), nullptr);
    EXPECT_EQ(h.ads().liveBanners(), 1);
    EXPECT_NE(h.engine().findByTag("PopupConexion"), nullptr);
}

// A trip to the background and back while the form is up: the loaded start-up ad waits for
// the answer, as behind the loading screen.
TEST_F(Consent, AReturnToTheFrontShowsNoAdOverTheForm) {
    auto h = start();
    ASSERT_NE(h->find("EmerConsentimiento"), nullptr);
    for (auto state : {eng::AppState::Background, eng::AppState::Foreground}) {
        h->ads().notifyAppState(state);
        h->frame();
    }
    EXPECT_EQ(h->ads().shows(eng::AdFormat::AppOpen), 0);
    EXPECT_NE(h->find("EmerConsentimiento"), nullptr);
}

// The game's trips to the background reach the app-open ad whatever the ad backend.
TEST(AppState, ReachesTheAppOpenAdWithEveryBackend) {
    for (const char* backend : {"house", "scripted"}) {
        TempDir dir;
        auto log = dir.path() / "log.txt";
        auto script = dir.write("away.txt", "frames 30\nlog " + log.string() +
                                                "\nbackground\nframes 2\nforeground\nframes 2\n");
        GameProcess::Result r =
            GameProcess::run(std::string("--headless --ads ") + backend + " --profile-dir '" +
                             (dir.path() / "p").string() + "' --script '" + script.string() + "'");
        ASSERT_EQ(r.exitCode, 0) << backend << ": " << r.output;
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("App State changed to : Background"), std::string::npos) << backend;
        EXPECT_NE(text.find("App State changed to : Foreground"), std::string::npos) << backend;
    }
}

TEST_F(Consent, AGameClosedWithoutAnAnswerAsksAgain) {
    start().reset();
    freshProcess();
    EXPECT_NE(start()->find("EmerConsentimiento"), nullptr);
}

TEST_F(Consent, ADamagedChoiceFileCountsAsUndecided) {
    std::ofstream(file()) << "{\"personalizados\": tr";
    eng::LogCapture log;
    auto h = start();
    EXPECT_NE(h->find("EmerConsentimiento"), nullptr);
    EXPECT_TRUE(log.contains("is damaged"));
}

class ConsentStatuses : public Consent, public testing::WithParamInterface<ConsentStatus> {};

TEST_P(ConsentStatuses, NoFormAndNoExtraInitialisationUnlessRequired) {
    auto h = start(GetParam());
    EXPECT_EQ(h->find("EmerConsentimiento"), nullptr);
    EXPECT_EQ(h->ads().initializations(), 1);
}

INSTANTIATE_TEST_SUITE_P(Forced, ConsentStatuses,
                         testing::Values(ConsentStatus::NotRequired, ConsentStatus::Obtained,
                                         ConsentStatus::Unknown));

struct BadSetting {
    const char* name;
    const char* backend;
    const char* unit;
    const char* logged;
};

class AdSettings : public testing::TestWithParam<BadSetting> {};

TEST_P(AdSettings, ABadValueGivesOneLineAndTheHouseAds) {
    eng::Settings s;
    s.adBackend = GetParam().backend;
    s.adUnitBanner = s.adUnitInterstitial = s.adUnitRewarded = s.adUnitAppOpen = "sim-unit";
    s.adUnitRewarded = GetParam().unit;
    eng::LogCapture log;
    auto network = makeAdNetwork("", s, 1, {});
    EXPECT_NE(dynamic_cast<eng::HouseAdNetwork*>(network.get()), nullptr);
    EXPECT_EQ(log.count(GetParam().logged), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, AdSettings,
    testing::Values(BadSetting{"UnknownBackend", "mobile", "sim-rewarded", "unknown ad backend"},
                    BadSetting{"MalformedUnit", "scripted", "sim rewarded;1",
                               "malformed ad unit identifier"},
                    BadSetting{"EmptyUnit", "house", "", "malformed ad unit identifier"}),
    [](const auto& info) { return std::string(info.param.name); });

// The choice file is written as the profile is: whole or not at all, never through what
// holds its temporary name, never writable by others, and a failed write says why.
class ConsentFile : public testing::Test {
  protected:
    std::filesystem::path file() const { return dir.path() / "consent.json"; }
    std::optional<bool> stored() const {
        return eng::LocalConsentService(file(), true).personalised();
    }
    std::string bytes(const std::filesystem::path& p) const {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TempDir dir;
};

TEST_F(ConsentFile, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
    const auto outside = dir.write("elsewhere.txt", "not the game's");
    std::filesystem::create_symlink(outside, dir.path() / "consent.json.tmp");
    eng::LocalConsentService(file(), true).record(true);
    EXPECT_EQ(bytes(outside), "not the game's");
    EXPECT_FALSE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(stored(), true);
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(dir.path() / "consent.json.tmp")));
}

TEST_F(ConsentFile, AFailedWriteKeepsTheEarlierChoiceAndSaysWhy) {
    eng::LocalConsentService(file(), true).record(false);
    const std::string good = bytes(file());
    eng::LogCapture log;
    {
        FileSizeLimit limit(0);  // every byte fails as on a full disk
        ASSERT_TRUE(limit.ok());
        eng::LocalConsentService(file(), true).record(true);
    }
    EXPECT_EQ(bytes(file()), good);
    EXPECT_EQ(stored(), false);
    EXPECT_EQ(
        log.count("consent: could not keep the choice in " + file().string() + ": write failed"),
        1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "consent.json.tmp"));
}

TEST_F(ConsentFile, IsNeverWritableByOthersWhateverTheUmask) {
    const mode_t saved = ::umask(0);
    eng::LocalConsentService(file(), true).record(true);
    ::umask(saved);
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

}  // namespace
