#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <memory>

namespace eng {

namespace {

std::once_flag curlInit;

std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Called by curl while it works: a non-zero answer aborts (the client is shutting down).
int progress(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

}  // namespace

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CurlHttpClient::submit(std::shared_ptr<HttpRequest> request) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(request));
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void CurlHttpClient::work() {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    while (true) {
        std::shared_ptr<HttpRequest> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        finish(*next, perform(*next));
    }
    // Whatever is left is answered, so no routine waits for ever.
    std::lock_guard lock(mutex_);
    for (auto& r : queue_) finish(*r, {0, {}, "the HTTP client stopped"});
    queue_.clear();
}

HttpRequest::Response CurlHttpClient::perform(const HttpRequest& request) {
    HttpRequest::Response r;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        r.error = "curl could not start a request";
        return r;
    }
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // A form goes only where it was sent: a redirect could hand it to another host.
    const bool get = request.method == HttpRequest::Method::Get;
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, get ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeLimit * 1000));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &stopping_);
    std::unique_ptr<curl_mime, MimeDeleter> mime;
    if (request.method == HttpRequest::Method::PostForm) {
        mime.reset(curl_mime_init(c));
        for (const auto& f : request.fields) {
            curl_mimepart* part = curl_mime_addpart(mime.get());
            curl_mime_name(part, f.name.c_str());
            curl_mime_data(part, f.value.data(), f.value.size());
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    }
    CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        r.error = curl_easy_strerror(code);
        return r;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    return r;
}

}  // namespace eng
