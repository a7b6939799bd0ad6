#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/HttpClient.h"

namespace eng {

class CurlLibrary;

// HTTP over libcurl on one worker thread, TLS verified. The worker and the library start
// with the first request; without the library every request fails with the reason.
class CurlHttpClient : public HttpClient {
  public:
    // The library by the file name of its ABI (Debian's libcurl4 package).
    static constexpr const char* kLibraryFile = "libcurl.so.4";

    // A probe follows at most this many redirects (a form follows none).
    static constexpr long kMostRedirects = 5;

    explicit CurlHttpClient(double defaultTimeLimit = 10, std::size_t bodyLimit = kDefaultBodyLimit,
                            std::string libraryFile = kLibraryFile)
        : HttpClient(defaultTimeLimit, bodyLimit), libraryFile_(std::move(libraryFile)) {}
    ~CurlHttpClient() override;

  protected:
    void submit(std::shared_ptr<HttpRequest> request) override;

  private:
    void work();
    HttpRequest::Response perform(const CurlLibrary& curl, const HttpRequest& request);

    const std::string libraryFile_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<HttpRequest>> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;  // started by the first request
};

}  // namespace eng
