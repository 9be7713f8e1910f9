#pragma once
// The lock that keeps a second copy of the program from starting for the same user. It is a
// kernel lock (flock) on a file in a folder only this user can write to: the kernel drops it
// when its holder ends in any way, so a lock file whose lock is free is stale whatever it
// holds, and is simply taken over. The file is removed again when the lock is released.
#include <string>

#include "core/Result.h"

namespace pebblecast {

// Where the lock lives: $XDG_RUNTIME_DIR when it names a folder of this user's that no other
// user may write to, else `fallback` (the data folder).
std::string InstanceLockFolder(const std::string& fallback);

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock at `path`, creating the file when missing: true when it is now ours,
    // false when a live copy holds it. A failure (the file cannot be made or locked) says why.
    Result<bool> Take(const std::string& path);
    bool IsHeld() const { return m_fd >= 0; }
    // Removes the file and frees the lock; nothing when it is not held.
    void Release();

private:
    std::string m_path;
    int m_fd = -1;
};

}  // namespace pebblecast
