/*
 * Runs the curl-based HTTP client against a local server that misbehaves on purpose, and checks
 * that body size, redirects and total time stay bounded. The server lives in the test process, so
 * its memory counts in the measured peak and its handlers share a hit counter and a stop flag with
 * the test thread. Each test builds a fresh server and client, waits for a request to finish, then
 * examines its result. The time limit table needs no server, because it reads the limit from the
 * request object itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

#include "LocalHttpServer.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/Log.h"

namespace {

using namespace std::chrono_literals;
using Answer = eng::HttpRequest::Answer;

// Hostile answers: a long body, a byte a second, redirect loops and chains, silence.
class HostileServer {
  public:
    // 100 MiB, or 104857600 bytes: far above both the 65536 byte body limit and the 16 MiB of
    // growth the memory check tolerates.
    static constexpr std::size_t kLongBody = 100u << 20;

    // The routes are registered before the server starts. Those that wait or count capture this,
    // so they use stopping_ and hits from the server's own threads, which is why both are atomic.
    HostileServer() {
        auto& r = http_.routes();
        r.Get("/long", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kLongBody, "application/octet-stream",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // One static block serves every call, so the server
                                         // streams the long body without ever holding it.
                                         // Otherwise its own copy would show up in the peak that
                                         // the test measures.
                                         static const std::string chunk(64 * 1024, 'x');
                                         const std::size_t n =
                                             std::min(chunk.size(), kLongBody - offset);
                                         // The last write is cut to what remains of the announced
                                         // length; 100 MiB comes to 1600 full blocks of 64 KiB.
                                         return sink.write(chunk.data(), n);
                                     });
        });
        r.Get("/short", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1000, 'y'), "text/plain");
        });
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [this](std::size_t, httplib::DataSink& s) {
                                                 // The one second pause is split into ten naps of 100
                                                 // ms, so a server being destroyed waits a tenth of a
                                                 // second at most for this handler to notice.
                                                 for (int i = 0; i < 10 && !stopping_; ++i)
                                                     std::this_thread::sleep_for(100ms);
                                                 // Returning false ends the answer once the server is
                                                 // stopping; until then the body has neither a stated
                                                 // length nor an end.
                                                 return !stopping_ && s.write("z", 1);
                                             });
        });
        r.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            while (!stopping_) std::this_thread::sleep_for(10ms);
            res.status = 200;
        });
        r.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
            hits += 1;
            res.set_redirect(url("/loop"));
        });
        r.Get(R"(/hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Each hop redirects to the next lower number, so /hop/5 takes five redirects and a
            // sixth request, /hop/0, which answers with text.
            const int left = std::stoi(req.matches[1]);
            if (left == 0) return res.set_content("arrived", "text/plain");
            res.set_redirect(url("/hop/" + std::to_string(left - 1)));
        });
        http_.start();
    }
    // Raised before any member is destroyed, so that handlers still waiting leave their loops and
    // the server can shut down.
    ~HostileServer() { stopping_ = true; }
    std::string url(const std::string& path) const { return http_.url(path); }

    std::atomic<int> hits{0};

  private:
    std::atomic<bool> stopping_{false};
    LocalHttpServer http_;  // last: stopped before the fields its routes use
};

// The process's peak resident memory so far, in bytes.
std::size_t peakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The six characters of the label are cut off, stoul skips the blanks and stops at the
        // unit, and kilobytes become bytes: "VmHWM: 5120 kB" gives 5242880.
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    }
    // Where there is no such line both readings are 0, and so is their difference.
    return 0;
}

struct BodyCase {
    const char* name;
    const char* path;
    Answer answer;
    bool ok;
    // An empty fragment is found at position 0 of any text, so successful cases pass the same
    // check as failing ones.
    const char* error;  // a fragment of the reason when it fails
    // Zero for the body past the limit too: the part that had already arrived must not be handed
    // over.
    std::size_t bodySize;
};

class HttpBody : public testing::TestWithParam<BodyCase> {};

// A probe reads no body; a body past the limit fails the request. Either way a 100 MB
// answer leaves the memory where it was.
TEST_P(HttpBody, IsReadOnlyWhenWantedAndOnlyUpToTheLimit) {
    const BodyCase& c = GetParam();
    HostileServer server;
    eng::CurlHttpClient client(10);
    const std::size_t before = peakMemory();
    auto r = wait(client.get(server.url(c.path), std::nullopt, c.answer));
    // The peak can't fall during the process, so the unsigned subtraction doesn't wrap.
    EXPECT_LT(peakMemory() - before, 16u << 20);
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_EQ(r.body.size(), c.bodySize);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HttpBody,
    testing::Values(BodyCase{"ProbeOfALongAnswer", "/long", Answer::Status, true, "", 0},
                    BodyCase{"BodyPastTheLimit", "/long", Answer::Body, false,
                             "the answer is longer than 65536 bytes", 0},
                    BodyCase{"BodyWithinTheLimit", "/short", Answer::Body, true, "", 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpRedirects, AProbeFollowsAFewAndStopsALoop) {
    HostileServer server;
    eng::CurlHttpClient client(10);
    auto chain = wait(client.get(server.url("/hop/5"), std::nullopt, Answer::Body));
    EXPECT_TRUE(chain.ok()) << chain.error;
    EXPECT_EQ(chain.body, "arrived");
    auto loop = wait(client.get(server.url("/loop"), std::nullopt, Answer::Status));
    EXPECT_FALSE(loop.ok());
    EXPECT_NE(loop.error.find("redirect"), std::string::npos) << loop.error;
    // The first request plus every redirect followed. The chain before it used /hop, which leaves
    // the counter alone.
    EXPECT_EQ(server.hits, eng::CurlHttpClient::kMostRedirects + 1);
}

struct LimitCase {
    const char* name;
    double asked;
    double used;
};

class HttpTimeLimit : public testing::TestWithParam<LimitCase> {};

// Every value becomes a finite limit within range, logged once when it had to be moved.
TEST_P(HttpTimeLimit, IsHeldWithinRangeWithOneLogLine) {
    const LimitCase& c = GetParam();
    eng::LogCapture log;
    // The library name matches nothing that can be loaded, so the requests serve only to show the
    // limit they were given.
    eng::CurlHttpClient client(c.asked, eng::HttpClient::kDefaultBodyLimit,
                               "libprobeta-no-such-http-library.so");
    EXPECT_EQ(client.get("http://127.0.0.1:1/")->timeLimit, c.used);
    // The first get took the client's default; these pass the same value explicitly. The first of
    // them may log once more, the repeats must stay silent.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(client.get("http://127.0.0.1:1/", c.asked)->timeLimit, c.used);
    // NaN compares unequal to everything, so that case also expects two lines.
    const int expected = c.asked == c.used ? 0 : 2;  // the default and the first request
    EXPECT_EQ(log.count("HTTP time limit"), expected);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Values, HttpTimeLimit,
                         testing::Values(LimitCase{"Huge", 1e30, 60},
                                         LimitCase{"Infinite", kInfinity, 60},
                                         LimitCase{"NotANumber", std::nan(""), 60},
                                         LimitCase{"Zero", 0, 1}, LimitCase{"Negative", -5, 1},
                                         LimitCase{"BelowTheShortest", 0.2, 1},
                                         LimitCase{"WithinRange", 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// A silent server or one answering a byte a second is cut at the limit, whatever value
// reached the client (zero once meant no limit at all).
TEST(HttpTimeLimit, CutsAnAnswerThatNeverEnds) {
    HostileServer server;
    eng::CurlHttpClient client(10);
    for (const char* path : {"/silent", "/slow"}) {
        // Zero and minus one are both raised to the shortest limit, one second, so all three
        // values should end at about the same time.
        for (double asked : {0.0, -1.0, 1.0}) {
            SCOPED_TRACE(std::string(path) + " " + std::to_string(asked));
            const auto start = std::chrono::steady_clock::now();
            auto r = wait(client.get(server.url(path), asked, Answer::Body));
            // Generous room above the one second limit for a slow machine, yet short enough to
            // catch a request that runs on to the client's default of ten.
            EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
            EXPECT_FALSE(r.ok());
            // The first letter is left out so that either capitalisation matches.
            EXPECT_NE(r.error.find("imeout"), std::string::npos) << r.error;
        }
    }
}

// A library that cannot restrict the protocols sends nothing.
TEST(HttpClientLibrary, WithoutTheProtocolRestrictionNothingIsSent) {
    HostileServer server;
    eng::CurlHttpClient client(2, eng::HttpClient::kDefaultBodyLimit, CURL_WITHOUT_PROTOCOLS_PATH);
    auto r = wait(client.get(server.url("/loop"), std::nullopt, Answer::Status));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("nothing sent: the HTTP library does not take the option PROTOCOLS_STR"),
              std::string::npos)
        << r.error;
    // The loop route is the one that counts its requests, so zero shows that the refusal came
    // before anything reached the server.
    EXPECT_EQ(server.hits, 0);
}

}  // namespace
