#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/services/JobRunner.h"

namespace eng {

// One thread owned by its object, running queued jobs in order. It starts with the first job
// (never before something asks for it) and is joined when the object goes: a job is never left
// running past its owner. Jobs still waiting then are dropped, so nothing here may be a job that
// must happen (the owner waits for those first, with waitIdle).
class WorkerThread final : public JobRunner {
  public:
    WorkerThread() = default;
    ~WorkerThread() override;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void start(std::function<void()> job) override;
    // Drops the jobs still waiting and joins the thread once the running one ends; at once when
    // nothing runs. The destructor does the same.
    void stop();
    // Waits, at most `limit`, until every job started so far has run; true when they all have.
    bool waitIdle(std::chrono::milliseconds limit);

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng
