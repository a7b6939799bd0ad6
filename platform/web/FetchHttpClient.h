#pragma once

#include <string>

#include "platform/net/HttpClient.h"

namespace eng {

// HTTP through the browser's own fetch: asynchronous, answered on the main loop, TLS and
// redirects handled by the browser.
class FetchHttpClient : public HttpClient {
  public:
    explicit FetchHttpClient(double defaultTimeLimit = 10,
                             std::size_t bodyLimit = kDefaultBodyLimit)
        : HttpClient(defaultTimeLimit, bodyLimit) {}

    // The multipart body of a form and its boundary (a line that no value contains).
    static std::string formBody(const std::vector<HttpRequest::FormField>& fields,
                                std::string& boundary);

  protected:
    void submit(std::shared_ptr<HttpRequest> request) override;
};

}  // namespace eng
