#pragma once
// Makes file writes fail as on a full disk, without root: while the object
// lives, no regular file of this process may grow beyond `bytes`, and a
// write past that fails with EFBIG ("File too large") instead of raising
// SIGXFSZ. Pipes and terminals (the test's output) are not limited.
//
//   FileSizeLimit full(100);
//   EXPECT_FALSE(SAVE_FILE(state, path)); // the old file stays as it was
#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &mOld);
        rlimit lowered = mOld;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit mOld{};
    void (*mOldHandler)(int) = SIG_DFL;
};
