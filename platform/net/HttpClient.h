#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace eng {

// HTTP for the game: every request has a total time limit (a request past it fails) and the
// game never waits, it polls the request it got back. The desktop's client is libcurl on a
// worker thread; the browser's is its own fetch, answered on the main loop.
class HttpClient {
  public:
    explicit HttpClient(double defaultTimeLimit) : defaultTimeLimit_(defaultTimeLimit) {}
    virtual ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(const std::string& url, double timeLimit = 0);
    // A multipart form (multipart/form-data) with text fields; redirects are not followed.
    std::shared_ptr<HttpRequest> postForm(const std::string& url,
                                          std::vector<HttpRequest::FormField> fields,
                                          double timeLimit = 0);

  protected:
    // Starts the request; it is answered later through finish().
    virtual void submit(std::shared_ptr<HttpRequest> request) = 0;
    static void finish(HttpRequest& request, HttpRequest::Response response) {
        request.finish(std::move(response));
    }

  private:
    double defaultTimeLimit_;
};

}  // namespace eng
