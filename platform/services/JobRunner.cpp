#include "platform/services/JobRunner.h"

namespace eng {

namespace {

class InlineJobs : public JobRunner {
  public:
    void start(std::function<void()> job) override { job(); }
};

}  // namespace

JobRunner& JobRunner::inlined() {
    static InlineJobs jobs;
    return jobs;
}

}  // namespace eng
