#pragma once

#ifdef _WIN32

namespace kgl::test {

// Windows has no limit of a file's size that could stand for a full disk.
class FileSizeLimit {
public:
    static constexpr bool kAvailable = false;
    explicit FileSizeLimit(unsigned long long) {}
};

}  // namespace kgl::test

#else

#include <sys/resource.h>

#include <csignal>

namespace kgl::test {

// Makes every write past `bytes` of a file fail with EFBIG, as a full disk would, for the
// lifetime of the object (the signal a write past the limit raises is ignored meanwhile).
class FileSizeLimit {
public:
    static constexpr bool kAvailable = true;
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace kgl::test

#endif
