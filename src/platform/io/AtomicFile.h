// A file replaced atomically: its new bytes go to a temporary beside it, which is flushed to
// disk and renamed over it, and then the folder is synced. The bytes may come in pieces, so
// a writer needs no buffer of the whole file.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class AtomicFile {
public:
    AtomicFile() = default;
    /// A file never committed leaves its target as it was and no temporary behind.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Makes the temporary beside `target` (an absolute path whose folder exists); false,
    /// logged, when it cannot. `failAfterBytes` ≥ 0: writing fails once that many bytes
    /// were written, as an interrupted write would (a test seam).
    bool open(const std::string& target, long long failAfterBytes = -1);
    /// Appends bytes; false (logged, the temporary removed) on any failure.
    bool write(const char* data, std::size_t size);
    /// Flushes, renames over the target and syncs the folder; false (logged) on any failure,
    /// the old file then left whole.
    bool commit();

private:
    /// Closes and removes the temporary of a write not committed; nothing when none is open.
    void discard();
    bool fail(const char* what, int error);
    int fd_ = -1;
    std::string target_, temp_;
    std::size_t written_ = 0;
    long long failAfterBytes_ = -1;
};

}  // namespace platform
