/*
 * Reads an INI-style parameter text into named sections of key and value pairs, and looks values
 * up by section and key. Parse walks the text line by line, starting a section at each bracketed
 * line and adding each "key=value" line to the latest section; Load fills the object from a file
 * through Parse. Find and ReadString match names after trimming blanks, with ASCII letters in
 * either case, and take the first match.
 */
#include "formdraw/MTFileGr_Params.h"

#include "common/RXFiles.h"

namespace {

std::string_view TrimBlanks(std::string_view S) {
    while (!S.empty() && (S.front() == ' ' || S.front() == '\t')) S.remove_prefix(1);
    while (!S.empty() && (S.back() == ' ' || S.back() == '\t')) S.remove_suffix(1);
    return S;
}

// ASCII letters in either case, every other byte exactly. A trail byte that looks like a
// letter stays as it is: double-byte characters are compared whole.
bool SameName(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(A[i]), b = static_cast<unsigned char>(B[i]);
        // A double-byte lead byte and the byte after it must both match exactly and are stepped
        // over together.
        if ((a >= 0x81 && a <= 0x9F) || (a >= 0xE0 && a <= 0xFC)) {
            if (a != b || i + 1 >= A.size() || A[i + 1] != B[i + 1]) return false;
            ++i;
            continue;
        }
        const auto up = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
        if (up(a) != up(b)) return false;
    }
    return true;
}

}  // namespace

TChartParams TChartParams::Parse(std::string_view Text) {
    TChartParams P;
    TSection* Cur = nullptr;
    std::size_t pos = 0;
    while (pos < Text.size()) {
        std::size_t end = Text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = Text.size();
        const std::string_view Line = TrimBlanks(Text.substr(pos, end - pos));
        pos = end;
        // A "\r\n" pair counts as one line break.
        if (pos < Text.size() && Text[pos] == '\r') ++pos;
        if (pos < Text.size() && Text[pos] == '\n') ++pos;
        // Blank lines and lines starting with ';' are comments.
        if (Line.empty() || Line.front() == ';') continue;
        if (Line.front() == '[') {
            const std::size_t close = Line.find(']');
            // "[Axis]" gives close 5 and len 4, so the name is "Axis"; without ']' the rest of the
            // line is the name.
            const std::size_t len = close == std::string_view::npos ? Line.size() - 1 : close - 1;
            // A repeated section name makes a second section, which Find never reaches.
            P.Sections_.push_back({std::string(TrimBlanks(Line.substr(1, len))), {}});
            Cur = &P.Sections_.back();
            continue;
        }
        const std::size_t eq = Line.find('=');
        // Keys before the first section, and lines without '=', are dropped; only the first '='
        // splits, so a value may hold '='.
        if (!Cur || eq == std::string_view::npos) continue;
        Cur->Entries.push_back(
            {std::string(TrimBlanks(Line.substr(0, eq))), std::string(TrimBlanks(Line.substr(eq + 1)))});
    }
    return P;
}

bool TChartParams::Load(std::string_view Path) {
    std::string Text;
    // Cleared before the read, so a failed read leaves no sections.
    Sections_.clear();
    if (ReadTextFile(Path, Text) < 0) return false;
    *this = Parse(Text);
    return true;
}

const TChartParams::TSection* TChartParams::Find(std::string_view Section) const {
    const std::string_view Name = TrimBlanks(Section);
    for (const TSection& S : Sections_)
        if (SameName(S.Name, Name)) return &S;
    return nullptr;
}

std::string TChartParams::ReadString(std::string_view Section, std::string_view Key, std::string_view Default) const {
    if (const TSection* S = Find(Section)) {
        const std::string_view Name = TrimBlanks(Key);
        for (const TEntry& E : S->Entries)
            if (SameName(E.Key, Name)) return E.Value;
    }
    // The default is returned when either the section or the key is absent.
    return std::string(Default);
}
