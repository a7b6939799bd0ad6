#pragma once

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/HttpRequest.h"

// An HTTP server on a free port of 127.0.0.1 while it lives. Routes are added before
// start(); the destructor stops it and waits for its thread.
class LocalHttpServer {
  public:
    LocalHttpServer() = default;
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    httplib::Server& routes() { return server_; }
    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// The answer to a request of the game's HTTP client, once its worker has it.
inline eng::HttpRequest::Response wait(const std::shared_ptr<eng::HttpRequest>& r) {
    while (!r->done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return r->response();
}
