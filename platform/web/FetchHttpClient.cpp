#include "platform/web/FetchHttpClient.h"

#include <emscripten.h>

#include <map>

namespace eng {

namespace {

// A request in flight; the client may be gone by the answer.
struct Pending {
    std::shared_ptr<HttpRequest> request;
    void (*finish)(HttpRequest&, HttpRequest::Response);
    std::string body;
};

// By number, the number the browser hands back with the answer (main thread only).
std::map<int, Pending>& inFlight() {
    static std::map<int, Pending> requests;
    return requests;
}

// The browser's fetch, read as a stream: a status-only request stops once the headers came,
// a body at the first chunk past its limit, so no more than the limit is ever held. The
// status (0: no answer) and whether the body was too long go back to the game.
EM_JS(void, probetaFetch,
      (int id, const char* method, const char* url, const char* contentType, const char* body,
       int bodySize, double timeLimitMs, int keepBody, double limit),
      {
          var controller = new AbortController();
          var timer = setTimeout(
              function() { controller.abort(); }, timeLimitMs);
          var init = {method : UTF8ToString(method), signal : controller.signal};
          if (bodySize > 0) {
              init.body = HEAPU8.slice(body, body + bodySize);
              init.headers = {"Content-Type" : UTF8ToString(contentType)};
          }
          var answered = function(status, tooLong) {
              clearTimeout(timer);
              controller.abort();
              _probetaFetchAnswered(id, status, tooLong);
          };
          var chunks = [];
          var size = 0;
          var keep = function(response, reader) {
              return reader.read().then(function(chunk) {
                  if (chunk.done) {
                      var at = _probetaFetchBody(id, size);
                      for (var i = 0; i < chunks.length; ++i) {
                          HEAPU8.set(chunks[i], at);
                          at += chunks[i].length;
                      }
                      return answered(response.status, 0);
                  }
                  size += chunk.value.length;
                  if (size > limit) return answered(response.status, 1);
                  chunks.push(chunk.value);
                  return keep(response, reader);
              });
          };
          fetch(UTF8ToString(url), init)
              .then(function(response) {
                  if (!keepBody || !response.body) return answered(response.status, 0);
                  return keep(response, response.body.getReader());
              })
              .catch(function() { answered(0, 0); });
      });

}  // namespace

}  // namespace eng

// Room for the `size` bytes of request `id`'s body.
extern "C" EMSCRIPTEN_KEEPALIVE char* probetaFetchBody(int id, int size) {
    std::string& body = eng::inFlight()[id].body;
    body.resize(static_cast<std::size_t>(size));
    return body.data();
}

// The browser's answer to request `id`.
extern "C" EMSCRIPTEN_KEEPALIVE void probetaFetchAnswered(int id, int status, int tooLong) {
    auto& requests = eng::inFlight();
    const auto at = requests.find(id);
    if (at == requests.end()) return;
    eng::Pending pending = std::move(at->second);
    requests.erase(at);
    eng::HttpRequest::Response r;
    r.status = status;
    if (status == 0) {
        r.error = "no answer (network error, refused or past the time limit)";
    } else if (tooLong) {
        r.error = eng::HttpClient::bodyTooLong(pending.request->bodyLimit);
    } else {
        r.body = std::move(pending.body);
    }
    pending.finish(*pending.request, std::move(r));
}

namespace eng {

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
    static int lastId = 0;
    const int id = ++lastId;
    const bool post = request->method == HttpRequest::Method::PostForm;
    std::string boundary;
    const std::string body = post ? formBody(request->fields, boundary) : std::string();
    const std::string contentType = "multipart/form-data; boundary=" + boundary;
    const bool keepBody = request->answer == HttpRequest::Answer::Body;
    inFlight()[id] = Pending{request, &HttpClient::finish, {}};
    probetaFetch(id, post ? "POST" : "GET", request->url.c_str(), contentType.c_str(), body.data(),
                 static_cast<int>(body.size()), request->timeLimit * 1000, keepBody ? 1 : 0,
                 static_cast<double>(request->bodyLimit));
}

}  // namespace eng
