#include "Cp932.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <mutex>
#include <vector>

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Decoding is on the drawing path, so it goes through a table that glibc's CP932 converter
// fills once: one entry per single byte and one per lead/trail pair. The table is built at the
// start of both programs, so the pairs of a lead byte go through the converter in one call.
struct DecodeTable {
    std::array<char16_t, 256> single{};
    std::vector<char16_t> pairs;  // (lead << 8 | trail) -> UTF-16, kReplacement when unmapped

    static constexpr int kFirstTrail = 0x40, kLastTrail = 0xFC;

    DecodeTable() : pairs(65536, kReplacement) {
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        for (int b = 0; b < 256; ++b) {
            if (IsCp932LeadByte(static_cast<unsigned char>(b))) {
                single[b] = kReplacement;
                continue;
            }
            char c = static_cast<char>(b);
            single[b] = b < 0x80 ? char16_t(b) : Convert(cd, &c, 1);
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead)
            if (IsCp932LeadByte(static_cast<unsigned char>(lead))) FillRow(cd, lead);
        iconv_close(cd);
    }

    // One character: exactly one UTF-16 unit, else the replacement.
    static char16_t Convert(iconv_t cd, const char* in, size_t inLen) {
        char out[8];
        char* inPtr = const_cast<char*>(in);
        char* outPtr = out;
        size_t inLeft = inLen, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0 || sizeof out - outLeft != 2)
            return kReplacement;
        return char16_t(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
    }

    // The pairs of one lead byte, converted as runs: a pair the converter refuses is replaced
    // and the run goes on after it. Where the output does not come out as one unit per pair,
    // the rest of the row is converted pair by pair.
    void FillRow(iconv_t cd, int lead) {
        constexpr int kTrails = kLastTrail - kFirstTrail + 1;
        char in[2 * kTrails];
        for (int t = 0; t < kTrails; ++t) {
            in[2 * t] = static_cast<char>(lead);
            in[2 * t + 1] = static_cast<char>(kFirstTrail + t);
        }
        char out[4 * kTrails];
        int t = 0;
        while (t < kTrails) {
            char* inPtr = in + 2 * t;
            char* outPtr = out;
            size_t inLeft = 2 * static_cast<size_t>(kTrails - t), outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const bool refused = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1);
            const size_t used = static_cast<size_t>(inPtr - (in + 2 * t));
            const size_t units = (sizeof out - outLeft) / 2;
            if (used % 2 != 0 || units != used / 2 || (refused && errno != EILSEQ)) break;
            for (size_t k = 0; k < units; ++k)
                pairs[lead << 8 | (kFirstTrail + t + static_cast<int>(k))] = char16_t(
                    static_cast<unsigned char>(out[2 * k]) | (static_cast<unsigned char>(out[2 * k + 1]) << 8));
            t += static_cast<int>(units);
            if (refused) ++t;  // the refused pair keeps its replacement
        }
        for (; t < kTrails; ++t) pairs[lead << 8 | (kFirstTrail + t)] = Convert(cd, in + 2 * t, 2);
    }
};

const DecodeTable& Table() {
    static const DecodeTable table;
    return table;
}

}  // namespace

QString FromCp932(std::string_view text) {
    const DecodeTable& t = Table();
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char b = p[i];
        if (IsCp932LeadByte(b)) {
            if (i + 1 < n) {
                char16_t u = t.pairs[b << 8 | p[i + 1]];
                if (u != kReplacement) {
                    out.append(QChar(u));
                    ++i;
                    continue;
                }
            }
            out.append(QChar(kReplacement));  // the next byte is looked at on its own
            continue;
        }
        out.append(QChar(t.single[b]));
    }
    return out;
}

std::string Cp932ToUtf8(std::string_view text) { return FromCp932(text).toStdString(); }

void PrepareCp932Decoding() { Table(); }

std::string ToCp932(const QString& text, bool* allEncoded) {
    bool ok = true;
    std::string out;
    out.reserve(static_cast<size_t>(text.size()) * 2);
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        for (QChar c : text) out.push_back(static_cast<char>(c.unicode()));
        if (allEncoded) *allEncoded = true;
        return out;
    }
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    static iconv_t cd = iconv_open("CP932", "UTF-32LE");
    const std::u32string ucs = text.toStdU32String();
    for (char32_t cp : ucs) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        char in[4] = {char(cp & 0xFF), char((cp >> 8) & 0xFF), char((cp >> 16) & 0xFF), char(cp >> 24)};
        char buf[8];
        char* inPtr = in;
        char* outPtr = buf;
        size_t inLeft = 4, outLeft = sizeof buf;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0) {
            out.push_back('?');
            ok = false;
        } else {
            out.append(buf, sizeof buf - outLeft);
        }
    }
    if (allEncoded) *allEncoded = ok;
    return out;
}

std::string Utf8ToCp932(std::string_view utf8, bool* allEncoded) {
    return ToCp932(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), allEncoded);
}

bool IsCp932Encodable(char32_t codePoint) {
    bool ok = false;
    ToCp932(QString::fromUcs4(&codePoint, 1), &ok);
    return ok;
}

}  // namespace platform
