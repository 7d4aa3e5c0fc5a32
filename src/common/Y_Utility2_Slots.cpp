// The field slots and the line splitter.
#include <cstring>

#include "common/Y_Utility2.h"
#include "platform/Cp932.h"

TFieldSlot FieldSlot0, FieldSlot1, FieldSlot2, FieldSlot3, FieldSlot4, FieldSlot5, FieldSlot6, FieldSlot7, FieldSlot8,
    FieldSlot9, FieldSlot99;

TFieldSlot* FieldSlotOf(int Slot) {
    static TFieldSlot* const numbered[10] = {&FieldSlot0, &FieldSlot1, &FieldSlot2, &FieldSlot3, &FieldSlot4,
                                             &FieldSlot5, &FieldSlot6, &FieldSlot7, &FieldSlot8, &FieldSlot9};
    if (Slot >= 0 && Slot <= 9) return numbered[Slot];
    if (Slot == 99) return &FieldSlot99;
    return nullptr;
}

const std::string& SlotField(const TFieldSlot& Slot, int Index) { return Index < 0 ? Slot[0] : Slot[Index]; }

const std::string& TFieldSlot::Empty() {
    static const std::string empty;
    return empty;
}

void TFieldSlot::Prepare(size_t Size, size_t Fields) {
    if (fields_.size() < Fields + 1) fields_.resize(Fields + 1);
    count_ = Fields;
    size_ = Size;
}

namespace {

constexpr size_t kSpareEntries = 501;       // readable empty entries after the last delimiter
constexpr size_t kEmptyLineEntries = 1025;  // indices 0-1024 after an empty line

// The quoting of a comma field removed: a quote outside a quoted run opens one, a doubled
// quote inside gives one quote, a single one inside closes the run; quotes never stay.
void AssignUnquoted(std::string& out, const char* p, size_t len) {
    if (!std::memchr(p, '"', len)) {
        out.assign(p, len);
        return;
    }
    out.clear();
    bool quoted = false;
    for (size_t i = 0; i < len;) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (platform::IsCp932LeadByte(c) && i + 1 < len) {
            out.append(p + i, 2);
            i += 2;
            continue;
        }
        if (c != '"') {
            out.push_back(static_cast<char>(c));
        } else if (!quoted) {
            quoted = true;
        } else if (i + 1 < len && p[i + 1] == '"') {
            out.push_back('"');
            ++i;
        } else {
            quoted = false;
        }
        ++i;
    }
}

// Found(i, quoted) for every delimiter D of the line, stepping whole characters; quoted
// tells that it stands inside a quoted run (a double quote opens or closes one wherever it
// stands when QuotesProtect).
template <class F>
void ForEachDelimiter(const char* p, size_t n, char D, bool QuotesProtect, F Found) {
    bool quoted = false;
    for (size_t i = 0; i < n;) {
        const char c = p[i];
        if (platform::IsCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < n) {
            i += 2;
            continue;
        }
        if (c == D)
            Found(i, quoted);
        else if (c == '"' && QuotesProtect)
            quoted = !quoted;
        ++i;
    }
}

}  // namespace

// One pass counts the delimiters (to size the slot once), a second cuts the fields. Both step
// whole characters: a lead byte and the byte after it are one character (a lead byte as the
// last byte stands alone), so a trail byte equal to the delimiter never splits. A double
// quote opens or closes a quoted run wherever it stands, and delimiters inside a run stay in
// the field; the same result as protecting them with a placeholder byte, without needing a
// byte value that the line does not hold.
int SplitDelimitedLine(std::string_view Line, std::string_view Delim, int Slot) {
    TFieldSlot* slot = FieldSlotOf(Slot);
    if (Line.empty()) {
        if (slot) slot->Prepare(kEmptyLineEntries, 0);
        return 0;
    }
    const char* p = Line.data();
    const size_t n = Line.size();
    const bool hasDelim = !Delim.empty();
    const char d = hasDelim ? Delim[0] : '\0';
    const bool quotesProtect = d != '"';
    const bool unquote = Delim == ",";

    // Delimiters in the line, quoted ones included (they size the slot as well).
    size_t delimiters = 0;
    size_t fields = 1;
    if (hasDelim) {
        ForEachDelimiter(p, n, d, quotesProtect, [&](size_t, bool quoted) {
            ++delimiters;
            if (!quoted) ++fields;
        });
    }
    if (!slot) return static_cast<int>(fields);

    TFieldSlot& s = *slot;
    s.Prepare(delimiters + 1 + kSpareEntries, fields);
    size_t field = 1;
    size_t start = 0;
    if (fields > 1) {
        ForEachDelimiter(p, n, d, quotesProtect, [&](size_t i, bool quoted) {
            if (quoted) return;
            if (unquote)
                AssignUnquoted(s.Field(field), p + start, i - start);
            else
                s.Field(field).assign(p + start, i - start);
            ++field;
            start = i + 1;
        });
    }
    if (unquote)
        AssignUnquoted(s.Field(field), p + start, n - start);
    else
        s.Field(field).assign(p + start, n - start);
    return static_cast<int>(fields);
}

std::vector<std::string> SplitToList(std::string_view Line, std::string_view Delim, int Slot) {
    std::vector<std::string> out;
    TFieldSlot* slot = FieldSlotOf(Slot);
    if (!slot) return out;
    TFieldSlot saved = std::move(*slot);
    const int n = SplitDelimitedLine(Line, Delim, Slot);
    out.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) out.push_back(std::move(slot->Field(static_cast<size_t>(i))));
    *slot = std::move(saved);
    return out;
}

int SplitToSlot0(std::string_view Line, std::string_view Delim) { return SplitDelimitedLine(Line, Delim, 0); }
int SplitToSlot1(std::string_view Line, std::string_view Delim) { return SplitDelimitedLine(Line, Delim, 1); }
int SplitToSlot2(std::string_view Line, std::string_view Delim) { return SplitDelimitedLine(Line, Delim, 2); }
int SplitToSlot3(std::string_view Line, std::string_view Delim) { return SplitDelimitedLine(Line, Delim, 3); }
int SplitToSlot4(std::string_view Line, std::string_view Delim) { return SplitDelimitedLine(Line, Delim, 4); }
int SplitToSlot5(std::string_view Line, std::string_view Delim) { return SplitDelimitedLine(Line, Delim, 5); }
int SplitToSlot6(std::string_view Line, std::string_view Delim) { return SplitDelimitedLine(Line, Delim, 6); }
int SplitToSlot7(std::string_view Line, std::string_view Delim) { return SplitDelimitedLine(Line, Delim, 7); }
int SplitToSlot8(std::string_view Line, std::string_view Delim) { return SplitDelimitedLine(Line, Delim, 8); }
int SplitToSlot9(std::string_view Line, std::string_view Delim) { return SplitDelimitedLine(Line, Delim, 9); }
int SplitToSlot99(std::string_view Line, std::string_view Delim) { return SplitDelimitedLine(Line, Delim, 99); }
