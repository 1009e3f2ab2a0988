#include "platform/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/base/Log.h"

namespace platform {

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
}

bool AtomicFile::open(const std::string& target, long long failAfterBytes) {
    discard();  // a write begun and never committed is given up
    target_ = target;
    temp_ = target + ".tmp-XXXXXX";
    written_ = 0;
    failAfterBytes_ = failAfterBytes;
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        log("cannot write %s: %s", target_.c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd_, 0644);
    return true;
}

bool AtomicFile::fail(const char* what, int error) {
    discard();
    log("cannot write %s: %s (%s)", target_.c_str(), what, error ? std::strerror(error) : "interrupted");
    return false;
}

bool AtomicFile::write(const char* data, std::size_t size) {
    if (fd_ < 0) return false;
    std::size_t allowed = size;
    const bool interrupted = failAfterBytes_ >= 0 && written_ + size >= static_cast<std::size_t>(failAfterBytes_);
    if (interrupted)
        allowed =
            static_cast<std::size_t>(failAfterBytes_) - std::min(written_, static_cast<std::size_t>(failAfterBytes_));
    for (std::size_t done = 0; done < allowed;) {
        const ssize_t n = ::write(fd_, data + done, allowed - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write", errno);
        }
        done += static_cast<std::size_t>(n);
        written_ += static_cast<std::size_t>(n);
    }
    // The simulated interruption also hits a write that ends exactly at the limit.
    if (interrupted) return fail("write", 0);
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0) return false;
    if (failAfterBytes_ >= 0 && written_ >= static_cast<std::size_t>(failAfterBytes_)) return fail("write", 0);
    if (::fsync(fd_) != 0) return fail("fsync", errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temp_.c_str());
        log("cannot write %s: close (%s)", target_.c_str(), std::strerror(saved));
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp_.c_str());
        log("cannot write %s: rename (%s)", target_.c_str(), std::strerror(saved));
        return false;
    }
    // Make the rename itself durable.
    const std::string parent = std::filesystem::path(target_).parent_path().string();
    const int dirFd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace platform
