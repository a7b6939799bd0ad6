#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

// One HTTP request handed to the client. The main loop polls done() (a routine waits on
// it) and reads the response only once it is true.
class HttpRequest {
  public:
    enum class Method { Get, PostForm };
    // Status: the answer's body is never read (the transfer stops where it starts); Body: the
    // body is kept up to bodyLimit bytes, past which the request fails.
    enum class Answer { Status, Body };
    struct FormField {
        std::string name;
        std::string value;
    };
    struct Response {
        int status = 0;  // 0 when no answer came
        std::string body;
        std::string error;  // the network error, empty when an answer came
        // An answer with a status below 400.
        bool ok() const { return error.empty() && status > 0 && status < 400; }
    };

    HttpRequest(Method method, std::string url, std::vector<FormField> fields, double timeLimit,
                Answer answer, std::size_t bodyLimit)
        : method(method),
          url(std::move(url)),
          fields(std::move(fields)),
          timeLimit(timeLimit),
          answer(answer),
          bodyLimit(bodyLimit) {}

    bool done() const { return done_.load(std::memory_order_acquire); }
    const Response& response() const { return response_; }

    const Method method;
    const std::string url;
    const std::vector<FormField> fields;
    const double timeLimit;  // seconds for the whole request, within the client's range
    const Answer answer;
    const std::size_t bodyLimit;  // bytes of body kept at most

  private:
    friend class HttpClient;
    void finish(Response r) {
        response_ = std::move(r);
        done_.store(true, std::memory_order_release);
    }
    Response response_;
    std::atomic<bool> done_{false};
};

}  // namespace eng
