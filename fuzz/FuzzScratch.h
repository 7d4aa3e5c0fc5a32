// The scratch folder of a fuzz target: a folder of its own under FUZZ_SCRATCH_DIR, else under
// the current folder (the fuzz script runs the targets in their build folder), whose files are
// written without the disk sync, removed with everything in it when the process ends.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Files.h"

inline std::string& FuzzScratchPath() {
    static std::string path;
    return path;
}

inline const std::string& FuzzScratchFolder(const char* Target) {
    std::string& path = FuzzScratchPath();
    if (!path.empty()) return path;
    // FUZZ_SCRATCH_DIR (the fuzz script gives a folder in memory there): a table written and
    // renamed for every input then costs no disk work.
    char cwd[PATH_MAX];
    const char* base = std::getenv("FUZZ_SCRATCH_DIR");
    if (!base || !*base) {
        if (!getcwd(cwd, sizeof cwd)) std::abort();
        base = cwd;
    }
    std::string pattern = std::string(base) + "/fuzz-scratch-" + Target + "-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
    platform::SetUnsyncedFolder(path);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(FuzzScratchPath(), ec);
    });
    return path;
}

// The input's bytes as the whole file at path, written in place (the readers under test see a
// file of exactly these bytes; no rename, no sync).
inline void WriteScratchFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    close(fd);
}
