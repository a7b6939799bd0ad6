#pragma once

#include <signal.h>
#include <sys/resource.h>

// Caps the size of files this process may write, so writes fail the way a full disk fails
// them (root ignores file permissions). Restores the limit and SIGXFSZ when it goes.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        if (::sigaction(SIGXFSZ, &ignore, &savedAction_) != 0) return;
        ignoring_ = true;
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        limited_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        if (limited_) ::setrlimit(RLIMIT_FSIZE, &saved_);
        if (ignoring_) ::sigaction(SIGXFSZ, &savedAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool ok() const { return limited_; }

  private:
    rlimit saved_{};
    struct sigaction savedAction_ {};
    bool ignoring_ = false;
    bool limited_ = false;
};
