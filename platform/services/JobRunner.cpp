#include "platform/services/JobRunner.h"

#include <thread>

namespace eng {

namespace {

class ThreadJobs : public JobRunner {
  public:
    void start(std::function<void()> job) override { std::thread(std::move(job)).detach(); }
};

class InlineJobs : public JobRunner {
  public:
    void start(std::function<void()> job) override { job(); }
};

}  // namespace

JobRunner& JobRunner::threads() {
    static ThreadJobs jobs;
    return jobs;
}

JobRunner& JobRunner::inlined() {
    static InlineJobs jobs;
    return jobs;
}

}  // namespace eng
