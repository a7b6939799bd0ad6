#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace eng {

// HTTP for the game: every request has a total time limit (a request past it fails) and the
// game never waits, it polls the request it got back. The desktop's client is libcurl on a
// worker thread; the browser's is its own fetch, answered on the main loop.
class HttpClient {
  public:
    // Every time limit is brought into this range: none may mean "wait for ever".
    static constexpr double kShortestTimeLimit = 1;
    static constexpr double kLongestTimeLimit = 60;
    static constexpr std::size_t kDefaultBodyLimit = 64 * 1024;

    explicit HttpClient(double defaultTimeLimit, std::size_t bodyLimit = kDefaultBodyLimit);
    virtual ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Without a time limit, the client's default applies.
    std::shared_ptr<HttpRequest> get(const std::string& url,
                                     std::optional<double> timeLimit = std::nullopt,
                                     HttpRequest::Answer answer = HttpRequest::Answer::Body);
    // A multipart form (multipart/form-data) with text fields; redirects are not followed and
    // only the answer's status is read.
    std::shared_ptr<HttpRequest> postForm(const std::string& url,
                                          std::vector<HttpRequest::FormField> fields,
                                          std::optional<double> timeLimit = std::nullopt);

    // `seconds` within the range above (a value that is not a number: the longest), with
    // one log line when it had to be moved.
    static double boundedTimeLimit(double seconds);
    // Why a request whose body passed its limit failed; every client says it the same way.
    static std::string bodyTooLong(std::size_t limit);

  protected:
    // Starts the request; it is answered later through finish().
    virtual void submit(std::shared_ptr<HttpRequest> request) = 0;
    static void finish(HttpRequest& request, HttpRequest::Response response) {
        request.finish(std::move(response));
    }

  private:
    std::shared_ptr<HttpRequest> send(HttpRequest::Method method, const std::string& url,
                                      std::vector<HttpRequest::FormField> fields,
                                      std::optional<double> timeLimit, HttpRequest::Answer answer);

    double limitFor(std::optional<double> asked);

    double defaultTimeLimit_;
    std::size_t bodyLimit_;
    std::optional<double> lastMoved_;  // the last limit logged as out of range
};

}  // namespace eng
