#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    output_ = ends[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) killAndWait();
    if (output_ >= 0) ::close(output_);
}

bool ChildProcess::waitUntilReady() {
    if (pid_ <= 0) return false;
    pollfd poller{output_, POLLIN, 0};
    char byte = 0;
    return ::poll(&poller, 1, 30000) == 1 && ::read(output_, &byte, 1) == 1;
}

int ChildProcess::killAndWait() {
    int status = -1;
    ::kill(pid_, SIGKILL);
    if (::waitpid(pid_, &status, 0) != pid_) status = -1;
    pid_ = -1;
    return status;
}
