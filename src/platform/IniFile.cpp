/*
 * Reads the whole text once into a list of sections, each holding its keys in file order. Lookups
 * search that list in order and compare names without ASCII case. Parse files each key under the
 * most recent section header. The existence checks and both readers go through FindSection and
 * FindKey, and ReadInteger adds the number rules of ParseInteger.
 */
#include "platform/IniFile.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// One pair is stripped only when the first and last characters are the same quote, so a value like
// "a' keeps both marks.
std::string_view Unquoted(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int DigitOf(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

// A whole number as the class library reads one (see ReadInteger).
bool ParseInteger(std::string_view s, std::int32_t& out) {
    int base = 10;
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // At most 8 hexadecimal digits keep the value within 32 bits before it is taken as a bit
    // pattern. "0x" alone is not taken as hexadecimal and fails as a decimal.
    if (s.empty() || (base == 16 && s.size() > 8)) return false;
    std::int64_t v = 0;
    for (char c : s) {
        const int d = DigitOf(c, base);
        if (d < 0) return false;
        v = v * base + d;
        // 2147483648 is let through so that "-2147483648" can reach INT32_MIN; without a sign it
        // fails the range check below.
        if (base == 10 && v > 2147483648LL) return false;
    }
    // The bit pattern is read as signed, so "$FFFFFFFF" gives -1. The sign is applied afterwards,
    // so "-$80000000" becomes +2147483648 and fails the range check.
    if (base == 16) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

IniFile::IniFile(std::string_view path) {
    std::string text;
    if (ReadPersonFile(path, text) == BoundedRead::Ok) Parse(text);
}

IniFile IniFile::FromText(std::string_view text) {
    IniFile ini;
    ini.Parse(text);
    return ini;
}

void IniFile::Parse(std::string_view text) {
    Section* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed.empty() || trimmed.front() == ';') continue;
        if (trimmed.front() == '[') {
            // The last "]" closes the name. A "[" line without one is read below as an ordinary
            // line.
            const std::size_t close = trimmed.rfind(']');
            if (close != std::string_view::npos) {
                sections_.push_back({std::string(TrimBlanks(trimmed.substr(1, close - 1))), {}});
                // Set after each push_back, since growing the vector may move the section the
                // pointer refers to.
                current = &sections_.back();
                continue;
            }
        }
        const std::size_t eq = trimmed.find('=');
        if (eq == std::string_view::npos || !current) continue;
        // The key keeps its trailing blanks. The value is trimmed before its quotes are removed,
        // so blanks inside the quotes survive.
        current->keys.push_back(
            {std::string(trimmed.substr(0, eq)), std::string(Unquoted(TrimBlanks(trimmed.substr(eq + 1))))});
    }
}

const IniFile::Section* IniFile::FindSection(std::string_view section) const {
    for (const Section& s : sections_)
        if (EqualNoCase(s.name, section)) return &s;
    return nullptr;
}

const IniFile::Key* IniFile::FindKey(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    for (const Key& k : s->keys)
        if (EqualNoCase(k.name, key)) return &k;
    return nullptr;
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindKey(section, key) != nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const Key* k = FindKey(section, key);
    return std::string(k ? std::string_view(k->value) : fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
    const Key* k = FindKey(section, key);
    std::int32_t v = 0;
    // A key that is present but not a valid number also answers fallback, never a partial value.
    return k && ParseInteger(k->value, v) ? v : fallback;
}

}  // namespace platform
