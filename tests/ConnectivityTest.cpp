#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "GameProcess.h"
#include "GameTest.h"
#include "LocalHttpServer.h"
#include "Scripts/ComprobarInternet.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/Log.h"

namespace {

using namespace std::chrono_literals;

// A local HTTP server answering with the status the test sets (or not at all while
// `silent`).
class LocalServer {
  public:
    LocalServer() {
        http_.routes().Get("/ping", [this](const httplib::Request&, httplib::Response& res) {
            hits += 1;
            while (silent && !stopping_) std::this_thread::sleep_for(10ms);
            res.status = status;
            res.set_content("ok", "text/plain");
        });
        http_.routes().Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.has_file("DesafioPost")) lastForm = req.get_file_value("DesafioPost").content;
            res.status = 200;
        });
        http_.start();
    }
    ~LocalServer() { stopping_ = true; }
    std::string url(const char* path = "/ping") const { return http_.url(path); }

    std::atomic<int> status{200};
    std::atomic<bool> silent{false};
    std::atomic<int> hits{0};
    std::string lastForm;

  private:
    std::atomic<bool> stopping_{false};
    LocalHttpServer http_;  // last: stopped before the fields its routes use
};

struct ProbeCase {
    const char* name;
    int status;
    bool silent;
    bool listening;
    bool ok;
};

class HttpProbe : public testing::TestWithParam<ProbeCase> {};

TEST_P(HttpProbe, CountsOnlyAnAnswerBelowFourHundredAsSuccess) {
    const ProbeCase& c = GetParam();
    eng::CurlHttpClient client(0.5);
    std::string url;
    auto server = std::make_unique<LocalServer>();
    server->status = c.status;
    server->silent = c.silent;
    url = server->url();
    if (!c.listening) server.reset();  // the port is closed again: nobody listens
    auto r = wait(client.get(url));
    EXPECT_EQ(r.ok(), c.ok) << r.status << " " << r.error;
    if (c.silent) {
        EXPECT_NE(r.error.find("imeout"), std::string::npos) << r.error;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, HttpProbe,
                         testing::Values(ProbeCase{"Ok", 200, false, true, true},
                                         ProbeCase{"NotFound", 404, false, true, false},
                                         ProbeCase{"NoListener", 200, false, false, false},
                                         ProbeCase{"NeverAnswersPastTheTimeLimit", 200, true, true,
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClientForm, PostsAMultipartForm) {
    LocalServer server;
    eng::CurlHttpClient client(2);
    auto r = wait(client.postForm(server.url("/form"), {{"DesafioPost", "Matraz;3"}}));
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(server.lastForm, "Matraz;3");
}

// Without its library the client answers every request with the reason, logged once, and
// sends nothing.
TEST(HttpClientLibrary, MissingLibraryFailsEveryRequestWithOneLogLine) {
    eng::LogCapture log;
    LocalServer server;
    eng::CurlHttpClient client(2, eng::HttpClient::kDefaultBodyLimit,
                               "libprobeta-no-such-http-library.so");
    auto first = wait(client.get(server.url()));
    auto second = wait(client.postForm(server.url("/form"), {{"DesafioPost", "Matraz;3"}}));
    for (const auto& r : {first, second}) {
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find("the HTTP library could not be loaded: "), std::string::npos)
            << r.error;
        EXPECT_NE(r.error.find("libprobeta-no-such-http-library.so"), std::string::npos) << r.error;
    }
    EXPECT_EQ(log.count("the HTTP library could not be loaded"), 1);
    EXPECT_EQ(server.hits, 0);
    EXPECT_EQ(server.lastForm, "");
}

// The game opens libcurl with its first request and not before, by the dynamic linker's own
// account of the files it maps into the game's process.
TEST(HttpClientLibrary, AGameProcessLoadsItOnlyToSendARequest) {
    LocalServer server;
    for (bool probing : {false, true}) {
        SCOPED_TRACE(probing ? "probing the server" : "no request");
        TempDir dir;
        dir.write("config/probeta/settings.json",
                  probing ? "{\"probeUrl\": \"" + server.url() + "\"}" : "{}");
        GameProcess::Result r = GameProcess::run(
            "--headless --ads none --frames 30 --profile-dir '" +
                (dir.path() / "profile").string() + "'",
            "XDG_CONFIG_HOME='" + (dir.path() / "config").string() + "' LD_DEBUG=files ");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_NE(r.output.find("file=libc.so.6"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("file=libcurl.so.4") != std::string::npos, probing);
    }
}

// The level select with its connectivity check probing the local server.
class Connectivity : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        h.settings().probeUrl = server.url();
        h.settings().probeTimeLimitSeconds = 2;
        h.engine().loadSceneNow("Menu");
        h.frames(2);
        banners = h.ads().bannersCreated();
    }
    // Frames of no game time until the probe on its way has been answered, so that the
    // test's own waiting moves no timer.
    void answered(int hitsBefore) {
        for (int i = 0; i < 2500 && server.hits <= hitsBefore; ++i) {
            std::this_thread::sleep_for(2ms);
            h.engine().frame(0);
        }
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(2ms);
            h.engine().frame(0);
        }
    }
    eng::Node* popup() { return h.engine().findByTag("PopupConexion"); }
    LocalServer server;
    EngineHarness h;
    int banners = 0;
};

TEST_F(Connectivity, AWorkingConnectionNeverShowsThePopupNorReloads) {
    answered(0);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(h.ads().bannersCreated(), banners);
}

TEST_F(Connectivity, ThreeFailuresKeepThePopupOnTopAndTheReturnReloadsOnce) {
    answered(0);
    server.status = 503;
    h.advance(8);
    answered(1);
    ASSERT_NE(popup(), nullptr);
    for (int failure = 2; failure <= 3; ++failure) {
        // Another popup opens over it; the next failure brings it back on top.
        h.engine().instantiate("Emergentes/EmerSalir", h.find("Canvas"));
        h.advance(1);
        answered(failure);
        const auto& siblings = popup()->parent()->children();
        EXPECT_EQ(siblings.back().get(), popup()) << "failure " << failure;
    }
    server.status = 200;
    h.advance(1);
    answered(4);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(h.ads().bannersCreated(), banners + 1);
    // The next probe leaves 8 s after the success.
    h.advance(7.5);
    EXPECT_EQ(server.hits, 5);
    h.advance(0.6);
    answered(5);
    EXPECT_EQ(server.hits, 6);
}

}  // namespace
