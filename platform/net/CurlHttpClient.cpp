#include "platform/net/CurlHttpClient.h"

#include <memory>

#include "platform/net/CurlLibrary.h"

namespace eng {

namespace {

std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Called by curl while it works: a non-zero answer aborts (the client is shutting down).
int progress(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

struct EasyDeleter {
    CurlLibrary::EasyCleanup cleanup;
    void operator()(CURL* c) const { cleanup(c); }
};
struct MimeDeleter {
    CurlLibrary::MimeFree free;
    void operator()(curl_mime* m) const { free(m); }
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
    // Loaded here, off the main thread: opening it and its dependencies takes milliseconds.
    const CurlLibrary curl(libraryFile_.c_str());
    while (true) {
        std::shared_ptr<HttpRequest> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        finish(*next, perform(curl, *next));
    }
    // Whatever is left is answered, so no routine waits for ever.
    std::lock_guard lock(mutex_);
    for (auto& r : queue_) finish(*r, {0, {}, "the HTTP client stopped"});
    queue_.clear();
}

HttpRequest::Response CurlHttpClient::perform(const CurlLibrary& curl, const HttpRequest& request) {
    HttpRequest::Response r;
    if (!curl.loaded()) {
        r.error = curl.error();
        return r;
    }
    std::unique_ptr<CURL, EasyDeleter> easy(curl.easyInit(), {curl.easyCleanup});
    if (!easy) {
        r.error = "curl could not start a request";
        return r;
    }
    CURL* c = easy.get();
    const auto set = curl.easySetopt;
    set(c, CURLOPT_URL, request.url.c_str());
    set(c, CURLOPT_NOSIGNAL, 1L);
    set(c, CURLOPT_SSL_VERIFYPEER, 1L);
    set(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // A form goes only where it was sent: a redirect could hand it to another host.
    const bool get = request.method == HttpRequest::Method::Get;
    set(c, CURLOPT_FOLLOWLOCATION, get ? 1L : 0L);
    set(c, CURLOPT_PROTOCOLS_STR, "http,https");
    set(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeLimit * 1000));
    set(c, CURLOPT_WRITEFUNCTION, collect);
    set(c, CURLOPT_WRITEDATA, &r.body);
    set(c, CURLOPT_NOPROGRESS, 0L);
    set(c, CURLOPT_XFERINFOFUNCTION, progress);
    set(c, CURLOPT_XFERINFODATA, &stopping_);
    std::unique_ptr<curl_mime, MimeDeleter> mime(nullptr, {curl.mimeFree});
    if (request.method == HttpRequest::Method::PostForm) {
        mime.reset(curl.mimeInit(c));
        for (const auto& f : request.fields) {
            curl_mimepart* part = curl.mimeAddpart(mime.get());
            curl.mimeName(part, f.name.c_str());
            curl.mimeData(part, f.value.data(), f.value.size());
        }
        set(c, CURLOPT_MIMEPOST, mime.get());
    }
    CURLcode code = curl.easyPerform(c);
    if (code != CURLE_OK) {
        r.error = curl.easyStrerror(code);
        return r;
    }
    long status = 0;
    curl.easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    return r;
}

}  // namespace eng
