#include "platform/net/HttpClient.h"

namespace eng {

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, double timeLimit) {
    auto request = std::make_shared<HttpRequest>(HttpRequest::Method::Get, url,
                                                 std::vector<HttpRequest::FormField>{},
                                                 timeLimit > 0 ? timeLimit : defaultTimeLimit_);
    submit(request);
    return request;
}

std::shared_ptr<HttpRequest> HttpClient::postForm(const std::string& url,
                                                  std::vector<HttpRequest::FormField> fields,
                                                  double timeLimit) {
    auto request =
        std::make_shared<HttpRequest>(HttpRequest::Method::PostForm, url, std::move(fields),
                                      timeLimit > 0 ? timeLimit : defaultTimeLimit_);
    submit(request);
    return request;
}

}  // namespace eng
