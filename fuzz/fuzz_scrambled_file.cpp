// The scrambled-file reader on any bytes: from memory and from a real file. A scrambled text
// always comes back whole, and a file reads as its bytes read from memory do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "common/RXFiles.h"

namespace {

const std::string& TempFile() {
    static const std::string path = FuzzScratchFolder("scrambled_file") + "/scrambled.txt";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Unscrambling in memory stays inside the text and keeps or drops exactly the marker.
    std::string text = bytes;
    const int len = UnscrambleMarked(text);
    if (len != static_cast<int>(text.size())) std::abort();
    if (text.size() != bytes.size() && text.size() + ScrambledFileMarker.size() != bytes.size()) std::abort();

    // Scrambling with the marker and reading it back gives the text again.
    std::string round = bytes;
    if (ScrambleWithMarker(round) != static_cast<int>(bytes.size() + ScrambledFileMarker.size())) std::abort();
    if (UnscrambleMarked(round) != static_cast<int>(bytes.size()) || round != bytes) std::abort();
    if (UnscrambledCopy(UnscrambledCopy(bytes)) != bytes) std::abort();

    // The same bytes as a file: Ctrl-Z at the end dropped, then unscrambled.
    const std::string& path = TempFile();
    WriteScratchFile(path, data, size);
    std::string fromFile;
    const int r = ReadScrambledFile(path, fromFile);
    std::string expected = bytes;
    if (!expected.empty() && expected.back() == 0x1A) expected.pop_back();
    UnscrambleMarked(expected);
    if (r != static_cast<int>(expected.size()) || fromFile != expected) std::abort();
    return 0;
}
