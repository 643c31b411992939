// While in scope, this process may not make any file larger than a given size, as on a full disk: a
// write past the limit stores what fits and then fails (EFBIG), and SIGXFSZ is ignored so that the
// failure comes back to the writer instead of ending the process.
#pragma once

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        if (oldHandler_ == SIG_ERR || getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        if (ok_) setrlimit(RLIMIT_FSIZE, &saved_);
        if (oldHandler_ != SIG_ERR) std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    void (*oldHandler_)(int) = SIG_ERR;
    rlimit saved_{};
    bool ok_ = false;
};
