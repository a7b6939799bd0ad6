#include "platform/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace eng {

namespace {

// The request lives as long as the fetch; the client may be gone by the answer.
struct Pending {
    std::shared_ptr<HttpRequest> request;
    void (*finish)(HttpRequest&, HttpRequest::Response);
};

}  // namespace

std::string FetchHttpClient::formBody(const std::vector<HttpRequest::FormField>& fields,
                                      std::string& boundary) {
    boundary = "probeta-form";
    for (int n = 0;; ++n) {
        bool clash = false;
        for (const auto& f : fields) {
            clash = clash || f.value.find(boundary) != std::string::npos ||
                    f.name.find(boundary) != std::string::npos;
        }
        if (!clash) break;
        boundary = "probeta-form-" + std::to_string(n);
    }
    std::string body;
    for (const auto& f : fields) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + f.name +
                "\"\r\n\r\n" + f.value + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

void FetchHttpClient::submit(std::shared_ptr<HttpRequest> request) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(request->timeLimit * 1000);
    std::string boundary;
    std::string body;
    std::string contentType;
    const char* headers[] = {"Content-Type", nullptr, nullptr};
    if (request->method == HttpRequest::Method::PostForm) {
        std::strcpy(attr.requestMethod, "POST");
        body = formBody(request->fields, boundary);
        contentType = "multipart/form-data; boundary=" + boundary;
        headers[1] = contentType.c_str();
        attr.requestHeaders = headers;
        attr.requestData = body.data();
        attr.requestDataSize = body.size();
    } else {
        std::strcpy(attr.requestMethod, "GET");
    }
    attr.userData = new Pending{request, &HttpClient::finish};
    // An answer outside 200-299 comes as an error with its status: still an answer.
    auto answered = [](emscripten_fetch_t* fetch) {
        auto* pending = static_cast<Pending*>(fetch->userData);
        HttpRequest::Response r;
        r.status = fetch->status;
        if (fetch->status == 0) {
            r.error = "no answer (network error, refused or past the time limit)";
        } else if (pending->request->answer == HttpRequest::Answer::Body) {
            const std::size_t limit = pending->request->bodyLimit;
            if (fetch->numBytes > limit) {
                r.error = "the answer is longer than " + std::to_string(limit) + " bytes";
            } else if (fetch->data) {
                r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
            }
        }
        pending->finish(*pending->request, std::move(r));
        delete pending;
        emscripten_fetch_close(fetch);
    };
    attr.onsuccess = answered;
    attr.onerror = answered;
    emscripten_fetch(&attr, request->url.c_str());
}

}  // namespace eng
