// The line splitter over arbitrary bytes with each kind of delimiter: it must never read past
// the line, every field must come from the line, and the entries after the last field must
// read empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char kDelims[] = {',', '\t', ' ', '`', '^', '"', '\x81', '\x5C'};
    const std::string delim(1, kDelims[data[0] % sizeof kDelims]);
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);

    const unsigned char mode = static_cast<unsigned char>(data[0] >> 3);
    SetCompareMode(mode);
    const int n = SplitDelimitedLine(line, delim, 1);
    if (SetCompareMode(mode) != mode) std::abort();  // the split left the compare mode alone
    if (SplitDelimitedLine(line, delim, 50) != n) std::abort();

    if (line.empty()) {
        if (n != 0 || FieldSlot1.size() != 1025) std::abort();
        for (size_t i = 0; i < FieldSlot1.size(); ++i)
            if (!FieldSlot1[i].empty()) std::abort();
        return 0;
    }
    if (n < 1 || FieldSlot1.size() < static_cast<size_t>(n) + 501) std::abort();
    if (!FieldSlot1[0].empty()) std::abort();
    for (size_t i = static_cast<size_t>(n) + 1; i < FieldSlot1.size(); ++i)
        if (!FieldSlot1[i].empty()) std::abort();

    size_t total = 0;
    for (int i = 1; i <= n; ++i) total += FieldSlot1[i].size();
    if (delim == ",") {
        if (total + static_cast<size_t>(n - 1) > line.size()) std::abort();  // unquoting only removes
    } else {
        // fields are cut at delimiters only: joined again they give the line
        std::string joined = FieldSlot1[1];
        for (int i = 2; i <= n; ++i) joined += delim + FieldSlot1[i];
        if (joined != line) std::abort();
    }
    return 0;
}
