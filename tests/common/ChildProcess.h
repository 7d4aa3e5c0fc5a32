// Test helper: runs a step in a child process and brings its int answer back, so that a test
// can give up root, limit the file size or mount a small disk without changing the test
// process itself.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

// The text the step answers, or nullopt when the child died before it answered (a signal).
inline std::optional<std::string> RunInChildText(const std::function<std::string()>& Step) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        close(fds[0]);
        const std::string r = "=" + Step();
        for (size_t done = 0; done < r.size();) {
            const ssize_t n = write(fds[1], r.data() + done, r.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string r;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (r.empty() || r[0] != '=') return std::nullopt;
    return r.substr(1);
}

// The same for a step that answers a number.
inline std::optional<int> RunInChild(const std::function<int()>& Step) {
    const auto r = RunInChildText([&] { return std::to_string(Step()); });
    return r ? std::optional<int>(std::stoi(*r)) : std::nullopt;
}

// A step answers this when the child could not be set up as the test needs (the test skips).
constexpr int kChildSetupFailed = -100000;

// Root may write into any folder: a test that needs a folder refused for real runs its step as
// "nobody" then. These hand a path to that user (nothing for a test run by another user) and
// make the calling child that user for the rest of its life.
inline bool GiveToNobody(const std::string& Path) {
    if (geteuid() != 0) return true;
    const passwd* pw = getpwnam("nobody");
    return pw && chown(Path.c_str(), pw->pw_uid, pw->pw_gid) == 0;
}

inline bool BecomeNobody() {
    if (geteuid() != 0) return true;
    const passwd* pw = getpwnam("nobody");
    return pw && setgroups(0, nullptr) == 0 && setgid(pw->pw_gid) == 0 && setuid(pw->pw_uid) == 0;
}

// Writes past Bytes fail with EFBIG (SIGXFSZ ignored), as on a full disk; with Kill set the
// writer is ended by SIGXFSZ instead, in the middle of its write (no core file).
inline void LimitFileSize(rlim_t Bytes, bool Kill) {
    signal(SIGXFSZ, Kill ? SIG_DFL : SIG_IGN);
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = Bytes;
    setrlimit(RLIMIT_FSIZE, &small);
}

// Mounts a small memory disk of Bytes on Folder in a mount table of the child's own (so that
// nothing stays mounted when it ends). False when this process may not.
inline bool MountSmallDisk(const std::string& Folder, unsigned Bytes) {
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0) return false;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string size = "size=" + std::to_string(Bytes);
    return mount("tmpfs", Folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
}
