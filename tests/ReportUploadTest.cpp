#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "GameTest.h"
#include "LocalHttpServer.h"
#include "Scripts/ClaseSQL.h"
#include "Scripts/Coleccionables.h"
#include "platform/services/Log.h"

namespace {

using namespace std::chrono_literals;

// What the report service received: the request line, the header names and the form.
struct Received {
    std::string path;
    std::string contentType;
    std::set<std::string> headers;
    std::multimap<std::string, httplib::MultipartFormData> parts;
};

// The report service on 127.0.0.1: answers with `status` (a redirect goes to /otro), or
// holds a report whose text is "espera" while `hold` is set.
class ReportServer {
  public:
    ReportServer() {
        http_.routes().Post(
            "/PostColeccionables.php", [this](const httplib::Request& req, httplib::Response& res) {
                {
                    std::lock_guard lock(mutex_);
                    Received r{req.path, req.get_header_value("Content-Type"), {}, req.files};
                    for (const auto& [name, value] : req.headers) r.headers.insert(name);
                    received_.push_back(r);
                }
                while (hold && !stopping_ && req.get_file_value("DesafioPost").content == "espera")
                    std::this_thread::sleep_for(5ms);
                answered += 1;
                res.status = status;
                if (status >= 300 && status < 400) res.set_header("Location", url("/otro"));
            });
        http_.routes().Post(
            "/otro", [this](const httplib::Request&, httplib::Response&) { redirected += 1; });
        http_.start();
    }
    ~ReportServer() { stopping_ = true; }

    std::string url(const std::string& path = "/PostColeccionables.php") const {
        return http_.url(path);
    }
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

    std::atomic<int> status{200};
    std::atomic<bool> hold{false};
    std::atomic<int> redirected{0};
    std::atomic<int> answered{0};

  private:
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    std::atomic<bool> stopping_{false};
    LocalHttpServer http_;  // last: stopped before the fields its routes use
};

// The collectibles screen with its report upload pointed at the local service.
class ReportUpload : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        h.settings().reportEndpoint = server.url();
        h.settings().reportLimitSeconds = 2;
        ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
        h.frame();
        ASSERT_TRUE(h.engine().loadSceneNow("Coleccionables"));
        h.frame();
        sql = h.engine().findComponent<ClaseSQL>();
        ASSERT_NE(sql, nullptr);
    }
    void report(const std::string& text) { sql->startRoutine(sql->PostColeccionable(text)); }
    // Frames of no game time until `done` holds (or a few seconds of real time went by).
    template <class Done>
    void until(Done done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(2ms);
            h.engine().frame(0);
        }
    }
    void untilOverlayGone() {
        until([this] { return overlays() == 0; });
        h.frame();  // the destruction happens at the end of a frame
    }
    // The HTTP worker sends in order, so once a report sent now has arrived, any request the
    // game had made before it has arrived too: only that report must be there.
    void expectNothingSentBefore() {
        h.settings().reportEndpoint = server.url();
        report("testigo");
        until([this] { return !server.received().empty(); });
        auto received = server.received();
        ASSERT_EQ(received.size(), 1u);
        auto text = received[0].parts.find("DesafioPost");
        ASSERT_NE(text, received[0].parts.end());
        EXPECT_EQ(text->second.content, "testigo");
    }
    int overlays() const {
        const auto& shown = h.find("Canvas")->children();
        return static_cast<int>(std::count_if(shown.begin(), shown.end(), [](const auto& n) {
            return n->name == "PantallaCargaEnvio";
        }));
    }

    ReportServer server;
    EngineHarness h;
    ClaseSQL* sql = nullptr;
    eng::LogCapture log;
};

TEST_F(ReportUpload, TheCollectiblesControllerKeepsTheUploadOfItsScene) {
    auto* controller = h.engine().findComponent<Coleccionables>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->claseSQL.get(), sql);
}

class ReportText : public ReportUpload, public testing::WithParamInterface<std::string> {};

// One form field and nothing the game adds: no other part, no header of its own.
TEST_P(ReportText, PostsOneFieldUnderTheOverlayAndRemovesIt) {
    report(GetParam());
    EXPECT_EQ(overlays(), 1);
    until([this] { return !server.received().empty(); });
    untilOverlayGone();
    EXPECT_EQ(overlays(), 0);
    auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    const Received& r = got[0];
    EXPECT_EQ(r.path, "/PostColeccionables.php");
    EXPECT_EQ(r.contentType.rfind("multipart/form-data; boundary=", 0), 0u) << r.contentType;
    ASSERT_EQ(r.parts.size(), 1u);
    const auto& part = r.parts.begin()->second;
    EXPECT_EQ(part.name, "DesafioPost");
    EXPECT_EQ(part.content, GetParam());
    EXPECT_EQ(part.filename, "");
    EXPECT_EQ(part.content_type, "");
    const std::set<std::string> allowed{"Host",         "Accept",      "Content-Length",
                                        "Content-Type", "REMOTE_ADDR", "REMOTE_PORT",
                                        "LOCAL_ADDR",   "LOCAL_PORT"};
    for (const auto& name : r.headers) EXPECT_TRUE(allowed.count(name)) << name;
    EXPECT_TRUE(log.contains("corrutina sql"));
    EXPECT_FALSE(log.contains("not delivered"));
}

INSTANTIATE_TEST_SUITE_P(Texts, ReportText,
                         testing::Values("MALLA BESTUR;12", "", "Probeta graduada: 3 de 5 ñ"));

struct Failure {
    const char* name;
    int status;
    bool hold;  // the service never answers within the time limit
    std::string why;
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.name;
}

class ReportFailure : public ReportUpload, public testing::WithParamInterface<Failure> {};

// A failed report ends like a delivered one: the overlay goes, one log line, no message to
// the player, no second attempt. The next report goes through.
TEST_P(ReportFailure, RemovesTheOverlayLogsOnceAndIsNotRepeated) {
    const Failure& c = GetParam();
    server.status = c.status;
    server.hold = c.hold;
    report(c.hold ? "espera" : "uno");
    untilOverlayGone();
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(h.find("Aviso"), nullptr);
    EXPECT_EQ(log.count("collectible report not delivered"), 1);
    EXPECT_TRUE(log.contains(c.why)) << c.why;
    h.advance(3);
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.redirected, 0) << "a redirect is not followed with the form";

    server.status = 200;
    server.hold = false;
    report("dos");
    until([this] { return server.received().size() == 2; });
    untilOverlayGone();
    EXPECT_EQ(log.count("collectible report not delivered"), 1);
    ASSERT_EQ(server.received().size(), 2u);
    EXPECT_EQ(server.received()[1].parts.begin()->second.content, "dos");
}

INSTANTIATE_TEST_SUITE_P(Failures, ReportFailure,
                         testing::Values(Failure{"ServerError", 503, false, "answered 503"},
                                         Failure{"RedirectElsewhere", 307, false, "answered 307"},
                                         Failure{"NoAnswerWithinTheTimeLimit", 200, true,
                                                 "imeout"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportUpload, WithNobodyListeningTheOverlayComesAndGoes) {
    {
        LocalHttpServer closed;  // its port is closed again: nobody listens
        closed.start();
        h.settings().reportEndpoint = closed.url("/PostColeccionables.php");
    }
    report("sin red");
    EXPECT_EQ(overlays(), 1);
    untilOverlayGone();
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(log.count("collectible report not delivered"), 1);
    EXPECT_EQ(h.find("Aviso"), nullptr);
}

// Reports share one overlay; the first to end removes it while the other is still out.
TEST_F(ReportUpload, TwoReportsShareTheOverlayAndTheFirstToEndRemovesIt) {
    report("uno");
    server.hold = true;
    report("espera");
    EXPECT_EQ(overlays(), 1);
    until([this] { return server.received().size() == 2; });
    untilOverlayGone();
    EXPECT_EQ(overlays(), 0);
    server.hold = false;
    until([this] { return server.answered == 2; });
    h.advance(1);
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(log.count("collectible report not delivered"), 0);
}

// Nothing in the game sends a report: a fresh game through its screens posts nothing.
TEST_F(ReportUpload, NoScreenSendsOne) {
    for (const char* scene : {"Menu", "Coleccionables", "Etapas", "Menu"}) {
        ASSERT_TRUE(h.engine().loadSceneNow(scene));
        h.advance(2);
    }
    EXPECT_FALSE(log.contains("corrutina sql"));
    ASSERT_TRUE(h.engine().loadSceneNow("Coleccionables"));
    h.frame();
    sql = h.engine().findComponent<ClaseSQL>();
    expectNothingSentBefore();
}

struct Endpoint {
    const char* url;
    bool valid;
};

class ReportEndpoint : public testing::TestWithParam<Endpoint> {};

TEST_P(ReportEndpoint, OnlyTlsOrThisMachineAndTheReportScript) {
    EXPECT_EQ(ClaseSQL::destinoValido(GetParam().url), GetParam().valid) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ReportEndpoint,
    testing::Values(Endpoint{"https://probeta.example/PostColeccionables.php", true},
                    Endpoint{"https://probeta.example:8443/api/PostColeccionables.php", true},
                    Endpoint{"http://127.0.0.1:8080/PostColeccionables.php", true},
                    Endpoint{"http://localhost/PostColeccionables.php", true},
                    Endpoint{"http://probeta.example/PostColeccionables.php", false},
                    Endpoint{"http://127.0.0.1.probeta.example/PostColeccionables.php", false},
                    Endpoint{"http://127.0.0.1@probeta.example/PostColeccionables.php", false},
                    Endpoint{"https://probeta.example/Otro.php", false},
                    Endpoint{"https://probeta.example/XPostColeccionables.php", false},
                    Endpoint{"https://probeta.example/PostColeccionables.php?k=1", false},
                    Endpoint{"ftp://probeta.example/PostColeccionables.php", false},
                    Endpoint{"https:///PostColeccionables.php", false}, Endpoint{"", false}));

// A refused endpoint sends nothing and shows nothing.
TEST_F(ReportUpload, ARefusedEndpointSendsNothing) {
    h.settings().reportEndpoint = server.url("/Otro.php");
    report("uno");
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(log.count("collectible report not sent"), 1);
    EXPECT_FALSE(log.contains(server.url("/Otro.php"))) << "the address is not logged";
    expectNothingSentBefore();
}

}  // namespace
