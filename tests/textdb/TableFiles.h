// Scratch folders and raw file access for the table tests.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder under the system temp directory, made by mkdtemp and removed with its contents on
// destruction.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "textdb-XXXXXX").string();
        // mkdtemp overwrites its argument, so the pattern is copied into a writable buffer ending
        // in NUL.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        path_ = mkdtemp(buf.data());
    }
    // Owner permissions are first added back to every entry, so read-only files can be removed.
    // Errors go into ec and are never thrown.
    ~ScratchFolder() {
        std::error_code ec;
        for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // Not copyable, since two copies would remove the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Writes raw bytes and answers the path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string p = File(name);
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Makes the file read-only for everyone; ScratchFolder's destructor gives the owner permissions
// back.
inline void MakeReadOnly(const std::string& path) { chmod(path.c_str(), 0444); }

// The data folder of the checked-in fixtures.
inline std::string Fixture(const std::string& name) { return std::string(TEXTDB_DATA_DIR) + "/" + name; }
