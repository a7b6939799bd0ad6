#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/HttpClient.h"

namespace eng {

// HTTP over libcurl on one worker thread, TLS verified.
class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(double defaultTimeLimit = 10) : HttpClient(defaultTimeLimit) {}
    ~CurlHttpClient() override;

  protected:
    void submit(std::shared_ptr<HttpRequest> request) override;

  private:
    void work();
    HttpRequest::Response perform(const HttpRequest& request);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<HttpRequest>> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;  // started by the first request
};

}  // namespace eng
