#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace eng {

// HTTP over libcurl on one worker thread, TLS verified, every request with a total time
// limit (a request past it fails). The game never waits: it polls the request it got back.
class HttpClient {
  public:
    explicit HttpClient(double defaultTimeLimit = 10);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(const std::string& url, double timeLimit = 0);
    // A multipart form (multipart/form-data) with text fields; redirects are not followed.
    std::shared_ptr<HttpRequest> postForm(const std::string& url,
                                          std::vector<HttpRequest::FormField> fields,
                                          double timeLimit = 0);

  private:
    std::shared_ptr<HttpRequest> submit(std::shared_ptr<HttpRequest> request);
    void work();
    HttpRequest::Response perform(const HttpRequest& request);

    double defaultTimeLimit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<HttpRequest>> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;  // started by the first request
};

}  // namespace eng
