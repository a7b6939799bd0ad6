#include "platform/net/CurlHttpClient.h"

#include <memory>

#include "platform/net/CurlLibrary.h"

namespace eng {

namespace {

// Where an answer's body goes: kept up to the request's limit, or not read at all.
struct BodySink {
    const HttpRequest& request;
    std::string& body;
    bool stoppedAtBody = false;  // a status-only request reached its body
    bool overLimit = false;
};

// Answering less than `count` stops the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
    auto& sink = *static_cast<BodySink*>(out);
    const std::size_t bytes = size * count;
    if (sink.request.answer == HttpRequest::Answer::Status) {
        sink.stoppedAtBody = true;
        return 0;
    }
    if (bytes > sink.request.bodyLimit - sink.body.size()) {
        sink.overLimit = true;
        return 0;
    }
    sink.body.append(data, bytes);
    return bytes;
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
    // Every option must take: a library that lacks one (the protocol restriction above all)
    // sends nothing rather than something less safe than asked.
    std::string refused;
    auto set = [&](CURLoption option, const char* name, auto value) {
        if (refused.empty() && curl.easySetopt(c, option, value) != CURLE_OK) refused = name;
    };
    BodySink sink{request, r.body};
    set(CURLOPT_URL, "URL", request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "PROTOCOLS_STR", "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "REDIR_PROTOCOLS_STR", "http,https");
    set(CURLOPT_NOSIGNAL, "NOSIGNAL", 1L);
    set(CURLOPT_SSL_VERIFYPEER, "SSL_VERIFYPEER", 1L);
    set(CURLOPT_SSL_VERIFYHOST, "SSL_VERIFYHOST", 2L);
    // A form goes only where it was sent: a redirect could hand it to another host.
    const bool get = request.method == HttpRequest::Method::Get;
    set(CURLOPT_FOLLOWLOCATION, "FOLLOWLOCATION", get ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, "MAXREDIRS", get ? kMostRedirects : 0L);
    set(CURLOPT_TIMEOUT_MS, "TIMEOUT_MS", static_cast<long>(request.timeLimit * 1000));
    set(CURLOPT_WRITEFUNCTION, "WRITEFUNCTION", collect);
    set(CURLOPT_WRITEDATA, "WRITEDATA", &sink);
    set(CURLOPT_NOPROGRESS, "NOPROGRESS", 0L);
    set(CURLOPT_XFERINFOFUNCTION, "XFERINFOFUNCTION", progress);
    set(CURLOPT_XFERINFODATA, "XFERINFODATA", &stopping_);
    std::unique_ptr<curl_mime, MimeDeleter> mime(nullptr, {curl.mimeFree});
    if (request.method == HttpRequest::Method::PostForm) {
        mime.reset(curl.mimeInit(c));
        for (const auto& f : request.fields) {
            curl_mimepart* part = curl.mimeAddpart(mime.get());
            curl.mimeName(part, f.name.c_str());
            curl.mimeData(part, f.value.data(), f.value.size());
        }
        set(CURLOPT_MIMEPOST, "MIMEPOST", mime.get());
    }
    if (!refused.empty()) {
        r.error = "nothing sent: the HTTP library does not take the option " + refused;
        return r;
    }
    const CURLcode code = curl.easyPerform(c);
    if (sink.overLimit) {
        r.body.clear();
        r.error = bodyTooLong(request.bodyLimit);
        return r;
    }
    if (code != CURLE_OK && !sink.stoppedAtBody) {
        r.error = curl.easyStrerror(code);
        return r;
    }
    long status = 0;
    curl.easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    return r;
}

}  // namespace eng
