#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/services/Log.h"

namespace eng {

HttpClient::HttpClient(double defaultTimeLimit, std::size_t bodyLimit)
    : defaultTimeLimit_(boundedTimeLimit(defaultTimeLimit)), bodyLimit_(bodyLimit) {}

namespace {

double clamped(double seconds) {
    if (std::isnan(seconds)) return HttpClient::kLongestTimeLimit;
    return std::clamp(seconds, HttpClient::kShortestTimeLimit, HttpClient::kLongestTimeLimit);
}

bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

double HttpClient::boundedTimeLimit(double seconds) {
    const double bounded = clamped(seconds);
    if (!same(bounded, seconds)) {
        std::ostringstream line;
        line << "HTTP time limit " << seconds << " s is outside " << kShortestTimeLimit << "-"
             << kLongestTimeLimit << " s; " << bounded << " s is used";
        Log::warning(line.str());
    }
    return bounded;
}

std::string HttpClient::bodyTooLong(std::size_t limit) {
    return "the answer is longer than " + std::to_string(limit) + " bytes";
}

double HttpClient::limitFor(std::optional<double> asked) {
    if (!asked) return defaultTimeLimit_;
    // A setting read on every request: its warning is logged once, not every time.
    if (lastMoved_ && same(*asked, *lastMoved_)) return clamped(*asked);
    const double bounded = boundedTimeLimit(*asked);
    if (!same(bounded, *asked)) lastMoved_ = *asked;
    return bounded;
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url,
                                             std::optional<double> timeLimit,
                                             HttpRequest::Answer answer) {
    return send(HttpRequest::Method::Get, url, {}, timeLimit, answer);
}

std::shared_ptr<HttpRequest> HttpClient::postForm(const std::string& url,
                                                  std::vector<HttpRequest::FormField> fields,
                                                  std::optional<double> timeLimit) {
    return send(HttpRequest::Method::PostForm, url, std::move(fields), timeLimit,
                HttpRequest::Answer::Status);
}

std::shared_ptr<HttpRequest> HttpClient::send(HttpRequest::Method method, const std::string& url,
                                              std::vector<HttpRequest::FormField> fields,
                                              std::optional<double> timeLimit,
                                              HttpRequest::Answer answer) {
    auto request = std::make_shared<HttpRequest>(method, url, std::move(fields),
                                                 limitFor(timeLimit), answer, bodyLimit_);
    submit(request);
    return request;
}

}  // namespace eng
