// The single-instance lock: an flock()ed file named after the program in $XDG_RUNTIME_DIR,
// held for the life of the process. Where no lock can be taken there (no runtime folder, or
// one that takes no files) the folder of this user's own under the temporary folder serves
// (UserTempFolder). The descriptor is close-on-exec, so a program started by this one does
// not inherit the lock.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class InstanceLock {
    Acquired,       // this process holds the name now (kept until it ends)
    HeldElsewhere,  // another process holds it, or this process took it before
    Failed,         // no lock could be made in either folder: nothing is known
};

InstanceLock AcquireInstanceLock(std::string_view name);

// The lock file that a name uses first (CP932 path; "" when neither folder is usable).
std::string InstanceLockPath(std::string_view name);

}  // namespace platform
