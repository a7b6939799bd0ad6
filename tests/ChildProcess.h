#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A program run in a child process whose stdout and stderr come to the test through a pipe;
// killed and reaped on every path out of the test (crash tests).
class ChildProcess {
  public:
    explicit ChildProcess(std::vector<std::string> argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // True once the child has written its first byte (its "ready" line, or a first log line).
    bool waitUntilReady();
    // SIGKILL (if it still runs), then the wait status; -1 when there is no child.
    int killAndWait();

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};
