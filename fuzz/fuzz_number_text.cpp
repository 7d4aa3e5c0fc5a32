// Number texts as people type them: the scanner and the conversions must answer for any bytes,
// without overflow, undefined behaviour or time growing faster than the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/RXFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TValDesc desc;
    const int kind = ClassifyNumberText(text, desc);
    if (kind < 0 || kind > 4) std::abort();
    if (desc.Text.size() > text.size()) std::abort();
    if (desc.BadPos < 0 || desc.BadPos > static_cast<int>(desc.Text.size())) std::abort();
    if ((kind == 4) != (desc.BadPos > 0)) std::abort();

    TNumberValue own;
    if (NumberTextValue(desc, own) != kind) std::abort();
    for (int want = 1; want <= 4; ++want) {
        TNumberValue v;
        if (ParseNumberText(text, want, v) != kind) std::abort();
        if (want == 4 && v.AsInt64 != (text.empty() ? -1 : static_cast<std::int64_t>(desc.Text.size()))) std::abort();
        if ((kind == 0 || kind == 4) && want != 4 && v.AsInt64 != 0) std::abort();
    }
    // Every conversion between the value kinds, from the parsed value and from raw bits.
    TNumberValue raw;
    raw.AsInt64 = 0;
    for (size_t i = 0; i < size && i < 8; ++i)
        raw.AsInt64 |= static_cast<std::int64_t>(static_cast<std::uint64_t>(data[i]) << (8 * i));
    for (int from = 0; from <= 4; ++from) {
        for (int to = 0; to <= 4; ++to) {
            TNumberValue out;
            if (!ConvertNumberKind(raw, from, to, out) && out.AsInt64 != 0) std::abort();
            if (kind >= 1 && kind <= 3 && from == kind) ConvertNumberKind(own, from, to, out);
        }
    }
    return 0;
}
