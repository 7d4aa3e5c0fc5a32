// The in-memory text table (TTextCells) and its header rows and sort (TTextDB).
#include "textdb/TextDBs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Messages.h"

namespace {

using platform::IsCp932LeadByte;

// The end of the cell that starts at From: the next delimiter outside quoted runs, or Len.
// Delimiter and quotation are matched as bytes of single-byte characters, whatever the
// process's compare mode: under the folding modes a full-width comma or quote would otherwise
// cut a cell, and the row format must not depend on what another caller left set.
int FindCellEnd(const char* P, int Len, int From, char Delim, char Quote) {
    bool quoted = false;
    for (int i = From; i < Len;) {
        const unsigned char b = static_cast<unsigned char>(P[i]);
        if (IsCp932LeadByte(b)) {
            i += (i + 1 < Len) ? 2 : 1;
            continue;
        }
        if (b == static_cast<unsigned char>(Quote))
            quoted = !quoted;
        else if (b == static_cast<unsigned char>(Delim) && !quoted)
            return i;
        ++i;
    }
    return Len;
}

// Byte kinds for cutting cells; a lead byte takes the byte after it whatever that is.
// KindOdd: bytes that keep a row from being written as its own bytes (see TRowEntry).
constexpr unsigned char KindPlain = 0, KindLead = 1, KindQuote = 2, KindDelim = 3, KindOdd = 4;

const unsigned char* CellByteKinds(char Delim, char Quote) {
    thread_local struct {
        char delim = 0, quote = 0;
        bool ready = false;
        unsigned char table[256];
    } cache;
    if (!cache.ready || cache.delim != Delim || cache.quote != Quote) {
        for (int b = 0; b < 256; ++b)
            cache.table[b] = IsCp932LeadByte(static_cast<unsigned char>(b)) ? KindLead : KindPlain;
        cache.table[static_cast<unsigned char>('\r')] = KindOdd;
        if (Delim != '\t') cache.table[static_cast<unsigned char>('\t')] = KindOdd;
        if (Delim != '\t' && Delim != ',') cache.table[static_cast<unsigned char>(',')] = KindOdd;
        if (!IsCp932LeadByte(static_cast<unsigned char>(Delim)))
            cache.table[static_cast<unsigned char>(Delim)] = KindDelim;
        if (!IsCp932LeadByte(static_cast<unsigned char>(Quote)))
            cache.table[static_cast<unsigned char>(Quote)] = KindQuote;
        cache.delim = Delim;
        cache.quote = Quote;
        cache.ready = true;
    }
    return cache.table;
}

// The byte kinds for cutting a checked row (lead bytes as plain: see TRowEntry::Checked) and
// the bytes that the cut stops at, searched for 16 bytes at a time: cells are short, and
// stepping byte by byte cost a missed branch at the end of every cell.
struct TCheckedCut {
    static constexpr int MaxBytes = 6;
    unsigned char Kinds[256];
    char Bytes[MaxBytes] = {};
    int Count = 0;  // MaxBytes + 1: too many to search for together
#if defined(__SSE2__)
    __m128i Needles[MaxBytes] = {};
#endif

#if defined(__SSE2__)
    // For rows cut from their delimiters alone (see CutSimpleRow): the delimiter, and the
    // bytes that send a row to the careful cut (quotation, odd bytes). SimpleRows is false
    // when the delimiter byte is the quotation too.
    bool SimpleRows = false;
    __m128i DelimNeedle = {};
    __m128i OtherNeedles[MaxBytes] = {};
    int OtherCount = 0;
#endif

    void Build(const unsigned char* CellKinds) {
        Count = 0;
#if defined(__SSE2__)
        OtherCount = 0;
        bool delimFound = false;
#endif
        for (int b = 0; b < 256; ++b) {
            Kinds[b] = CellKinds[b] == KindLead ? KindPlain : CellKinds[b];
            if (Kinds[b] == KindPlain) continue;
            if (Count < MaxBytes) Bytes[Count] = static_cast<char>(b);
            Count = std::min(Count + 1, MaxBytes + 1);
#if defined(__SSE2__)
            if (Kinds[b] == KindDelim) {
                DelimNeedle = _mm_set1_epi8(static_cast<char>(b));
                delimFound = true;
            } else if (OtherCount < MaxBytes) {
                OtherNeedles[OtherCount++] = _mm_set1_epi8(static_cast<char>(b));
            }
#endif
        }
#if defined(__SSE2__)
        // Unused places repeat the first byte, so that every search makes the same compares.
        for (int k = 0; k < MaxBytes; ++k) Needles[k] = _mm_set1_epi8(Bytes[k < Count ? k : 0]);
        SimpleRows = delimFound && OtherCount > 0 && Count <= MaxBytes;
#endif
    }

#if defined(__SSE2__)
    // Bit k set where byte k of the 64 at P is the delimiter (Delims) or another byte the cut
    // stops at (Others).
    void BlockMasks(const unsigned char* P, std::uint64_t& Delims, std::uint64_t& Others) const {
        Delims = 0;
        Others = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + 16 * k));
            __m128i other = _mm_cmpeq_epi8(v, OtherNeedles[0]);
            for (int n = 1; n < OtherCount; ++n) other = _mm_or_si128(other, _mm_cmpeq_epi8(v, OtherNeedles[n]));
            Delims |=
                static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, DelimNeedle))))
                << (16 * k);
            Others |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(other))) << (16 * k);
        }
    }
#endif

    // The first position from I on whose byte is not plain, or Len. Bytes up to Readable
    // (at least Len) may be read. Block and Mask keep the last 16 bytes searched, which serve
    // the next cells too; positions asked for only grow within a row.
    int Next(const unsigned char* U, int I, int Len, int Readable, int& Block, unsigned& Mask) const {
#if defined(__SSE2__)
        if (Count <= MaxBytes) {
            while (I < Len) {
                if (I < Block || I >= Block + 16) {
                    if (I + 16 > Readable) break;
                    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(U + I));
                    __m128i hit = _mm_setzero_si128();
                    for (int k = 0; k < MaxBytes; ++k) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, Needles[k]));
                    Block = I;
                    Mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
                }
                const unsigned rest = Mask >> (I - Block);
                if (rest) return std::min(I + __builtin_ctz(rest), Len);
                I = Block + 16;
            }
        }
#endif
        while (I < Len && Kinds[U[I]] == KindPlain) ++I;
        return I;
    }
};

const TCheckedCut& CheckedCut(char Delim, char Quote) {
    thread_local struct {
        char delim = 0, quote = 0;
        bool ready = false;
        TCheckedCut cut;
    } cache;
    if (!cache.ready || cache.delim != Delim || cache.quote != Quote) {
        cache.cut.Build(CellByteKinds(Delim, Quote));
        cache.delim = Delim;
        cache.quote = Quote;
        cache.ready = true;
    }
    return cache.cut;
}

#if defined(__SSE2__)
// Cuts a checked row in which no byte but the delimiter stops the cut: its cells lie between
// its delimiters, found 64 bytes at a time. Store(column, 1-based position, length) is called
// for each of the Cols columns. Answers the delimiters cut at when every field went into a
// column (fewer than Cols), Cols when fields are left over, or -1 when the row holds a
// quotation or odd byte and needs the careful cut (the cells stored so far are then void).
template <class TStore>
int CutSimpleRow(const TCheckedCut& Cut, const unsigned char* U, int Len, int Readable, int Cols, TStore&& Store) {
    int c = 0;
    int start = 0;
    for (int base = 0; base < Len; base += 64) {
        std::uint64_t delims = 0, others = 0;
        if (base + 64 <= Readable) {
            Cut.BlockMasks(U + base, delims, others);
        } else {
            unsigned char tail[64] = {};
            std::memcpy(tail, U + base, static_cast<size_t>(std::min(64, Len - base)));
            Cut.BlockMasks(tail, delims, others);
        }
        if (Len - base < 64) {
            const std::uint64_t inRow = (std::uint64_t{1} << (Len - base)) - 1;
            delims &= inRow;
            others &= inRow;
        }
        if (others) return -1;
        for (; delims; delims &= delims - 1) {
            const int at = base + __builtin_ctzll(delims);
            Store(c, start + 1, at - start);
            start = at + 1;
            if (++c == Cols) return Cols;
        }
    }
    const int delimiters = c;
    // A field after the last delimiter; an empty one is no field, as in the careful cut.
    if (start < Len) Store(c++, start + 1, Len - start);
    for (; c < Cols; ++c) Store(c, 1, 0);
    return delimiters;
}
#endif

// A cell is written quoted when it holds the quotation or the delimiter character. It is also
// quoted when it holds a delimiter that the detection at the next open would take in
// preference to this table's one (a TAB in a comma or blank table, a comma in a blank
// table): written raw, such a value would turn the whole table into one of another delimiter.
bool NeedsQuoting(const char* P, int Len, char Delim, char Quote) {
    for (int i = 0; i < Len;) {
        const unsigned char b = static_cast<unsigned char>(P[i]);
        if (IsCp932LeadByte(b)) {
            i += (i + 1 < Len) ? 2 : 1;
            continue;
        }
        if (b == static_cast<unsigned char>(Quote) || b == static_cast<unsigned char>(Delim)) return true;
        if (Delim != '\t' && (b == '\t' || (Delim != ',' && b == ','))) return true;
        ++i;
    }
    return false;
}

// Appends a value; a CR LF inside it is written as the mark of a line break (LineBreakMark),
// since on reading every CR LF ends a row and the value would otherwise split its row in two. A
// lone CR or LF is an ordinary byte of a row and is written back as it was read; the values of
// Velbo's records come with every line break marked already (LineBreaksToMark).
void AppendValue(std::string& Out, const char* P, int Len) {
    int from = 0;
    while (from < Len) {
        const void* cr = std::memchr(P + from, '\r', static_cast<size_t>(Len - from));
        if (!cr) break;
        const int at = static_cast<int>(static_cast<const char*>(cr) - P);
        if (at + 1 < Len && P[at + 1] == '\n') {
            Out.append(P + from, static_cast<size_t>(at - from));
            Out.append(LineBreakMark);
            from = at + 2;
        } else {
            Out.append(P + from, static_cast<size_t>(at + 1 - from));
            from = at + 1;
        }
    }
    Out.append(P + from, static_cast<size_t>(Len - from));
}

// The bytes that send a cell to the careful path of AppendCell, for a delimiter and quotation
// below 40 (which no trail byte can equal, so that bytes need not be stepped as characters).
const bool* PlainBreakers(char Delim, char Quote) {
    thread_local struct {
        char delim = 0, quote = 0;
        bool ready = false;
        bool table[256];
    } cache;
    if (!cache.ready || cache.delim != Delim || cache.quote != Quote) {
        std::fill(std::begin(cache.table), std::end(cache.table), false);
        for (const char c : {Delim, Quote, '\t', ',', '\r'}) cache.table[static_cast<unsigned char>(c)] = true;
        cache.delim = Delim;
        cache.quote = Quote;
        cache.ready = true;
    }
    return cache.table;
}

void AppendCell(std::string& Out, const char* P, int Len, char Delim, char Quote) {
    if (Len <= 0) return;
    if (static_cast<unsigned char>(Delim) < 0x40 && static_cast<unsigned char>(Quote) < 0x40) {
        const bool* breakers = PlainBreakers(Delim, Quote);
        int i = 0;
        while (i < Len && !breakers[static_cast<unsigned char>(P[i])]) ++i;
        if (i == Len) {
            Out.append(P, static_cast<size_t>(Len));
            return;
        }
    }
    if (!NeedsQuoting(P, Len, Delim, Quote)) {
        AppendValue(Out, P, Len);
        return;
    }
    std::string doubled;
    doubled.reserve(static_cast<size_t>(Len) + 8);
    for (int i = 0; i < Len;) {
        const unsigned char b = static_cast<unsigned char>(P[i]);
        if (IsCp932LeadByte(b)) {
            const int w = (i + 1 < Len) ? 2 : 1;
            doubled.append(P + i, static_cast<size_t>(w));
            i += w;
            continue;
        }
        doubled.push_back(P[i]);
        if (b == static_cast<unsigned char>(Quote)) doubled.push_back(P[i]);
        ++i;
    }
    Out.push_back(Quote);
    AppendValue(Out, doubled.data(), static_cast<int>(doubled.size()));
    Out.push_back(Quote);
}

// The 0-based offset of the next CR LF pair from From, or -1.
int FindCrLf(const char* P, int Len, int From) {
    while (From < Len) {
        const void* cr = std::memchr(P + From, '\r', static_cast<size_t>(Len - From));
        if (!cr) return -1;
        const int at = static_cast<int>(static_cast<const char*>(cr) - P);
        if (at + 1 < Len && P[at + 1] == '\n') return at;
        From = at + 1;
    }
    return -1;
}

// CompareDbcs of two runs without lead bytes, where characters are bytes: in byte order, and
// a run that is the start of the other first.
int CompareSingleBytes(const char* A, const char* B, int LenA, int LenB) {
    const int r = std::memcmp(A, B, static_cast<size_t>(std::min(LenA, LenB)));
    if (r != 0) return r < 0 ? -1 : 1;
    return LenA - LenB;
}

// A sort key cell, at Off in the table's text. Head: its first 16 bytes when it has no lead
// byte, in byte order as two numbers (zeros after a shorter key): unequal heads order the
// keys as CompareSingleBytes does, as a key that is the start of another has the smaller head
// or an equal one; equal heads are compared whole.
struct TKeyCell {
    std::uint64_t Head[2];
    std::uint32_t Off;
    std::int32_t Len;
    bool Single;  // no lead byte: ordered as plain bytes
};

TKeyCell KeyCellOf(const char* Text, std::size_t Off, int Len) {
    const char* cell = Text + Off;
    const int len = std::max(Len, 0);
    const bool single =
        std::none_of(cell, cell + len, [](char b) { return IsCp932LeadByte(static_cast<unsigned char>(b)); });
    TKeyCell key{{0, 0}, static_cast<std::uint32_t>(Off), Len, single};
    if (single) {
        unsigned char head[16] = {};
        std::memcpy(head, cell, static_cast<size_t>(std::min(len, 16)));
        for (int h = 0; h < 2; ++h)
            for (int i = 0; i < 8; ++i) key.Head[h] = key.Head[h] << 8 | head[h * 8 + i];
    }
    return key;
}

// The key cells of the rows sorted: Keys (column + 1 ascending, ~column descending) for each
// physical row, in the table's text.
struct TKeyRows {
    const char* Text;
    const TKeyCell* Cells;
    const int* Keys;
    std::size_t Count;
};

// Out of line: the sort's own comparison, inlined, ends at the first key's head mostly.
__attribute__((noinline)) int CompareKeyRows(const TKeyRows& Rows, std::int32_t A, std::int32_t B) {
    const TKeyCell* ca = Rows.Cells + static_cast<size_t>(A) * Rows.Count;
    const TKeyCell* cb = Rows.Cells + static_cast<size_t>(B) * Rows.Count;
    for (std::size_t k = 0; k < Rows.Count; ++k) {
        int r;
        if (ca[k].Single && cb[k].Single) {
            if (ca[k].Head[0] != cb[k].Head[0])
                r = ca[k].Head[0] < cb[k].Head[0] ? -1 : 1;
            else if (ca[k].Head[1] != cb[k].Head[1])
                r = ca[k].Head[1] < cb[k].Head[1] ? -1 : 1;
            else
                r = CompareSingleBytes(Rows.Text + ca[k].Off, Rows.Text + cb[k].Off, ca[k].Len, cb[k].Len);
        } else {
            r = CompareDbcs(Rows.Text + ca[k].Off, Rows.Text + cb[k].Off, ca[k].Len, cb[k].Len);
        }
        if (Rows.Keys[k] < 0) r = -r;
        if (r != 0) return r;
    }
    return 0;
}

int RoundUp(int Value, int Block) { return ((Value + Block - 1) / Block) * Block; }

}  // namespace

// ---------------------------------------------------------------- TTextCells

TTextCells::TTextCells(std::string_view AName) : Name(AName) {}

TTextCells::~TTextCells() { Reset(); }

void TTextCells::Reset() {
    FCells.reset();
    std::vector<std::vector<TWideCell>>().swap(FWideCells);
    std::vector<TRowEntry>().swap(FRows);
    std::vector<std::int32_t>().swap(FOrder);
    std::string().swap(FBuffer);
    FCapacity = 0;
    FRowCount = 0;
    FColCount = 0;
    FCursor = 0;
    SampleLines = 20;
    Quotation = 0;
    Delimiter = 0;
    FEnabled = false;
    FChanged = false;
    FReplacedBytes = 0;
}

void TTextCells::RangeError(bool Column) const {
    const std::string text = Name + ": " + (Column ? "列位置が範囲を超えています" : "行位置が範囲を超えています");
    if (!NoException) throw ETextCellsError(text);
    platform::ShowMessageText(platform::MessageKind::Error, text, "エラー");
}

void TTextCells::GrowRows(int Count) {
    if (Count <= FCapacity) return;
    // Grown as rows arrive (by half, so that rows added one at a time cost little): an open of
    // a short table of many columns allocates cells for its rows, not for thousands.
    const int newCap = std::max({Count, FCapacity + FCapacity / 2, TC_MinRows});
    FRows.resize(static_cast<size_t>(newCap));
    FOrder.resize(static_cast<size_t>(newCap));
    for (int i = FCapacity; i < newCap; ++i) FOrder[static_cast<size_t>(i)] = i;
    ResizeCells(newCap, FColCount);
    FCapacity = newCap;
}

void TTextCells::ResizeCells(int Capacity, int Cols, bool FillNew) {
    // Rows keep their cells of the columns both layouts have; new columns are empty.
    std::unique_ptr<TCellEntry[]> cells;
    if (Capacity > 0 && Cols > 0) {
        cells.reset(new TCellEntry[static_cast<size_t>(Capacity) * static_cast<size_t>(Cols)]);
        const int keep = std::min(Cols, FColCount);
        if (FCells && keep > 0) {
            for (int pos = 0; pos < FRowCount; ++pos) {
                const size_t phys = static_cast<size_t>(FOrder[static_cast<size_t>(pos)]);
                TCellEntry* to = cells.get() + phys * static_cast<size_t>(Cols);
                const TCellEntry* from = FCells.get() + phys * static_cast<size_t>(FColCount);
                std::memcpy(to, from, sizeof(TCellEntry) * static_cast<size_t>(keep));
                for (int c = keep; c < Cols; ++c) to[c] = TCellEntry{1, 0};
            }
        } else if (FillNew) {
            for (int pos = 0; pos < FRowCount; ++pos) {
                TCellEntry* to =
                    cells.get() + static_cast<size_t>(FOrder[static_cast<size_t>(pos)]) * static_cast<size_t>(Cols);
                for (int c = 0; c < Cols; ++c) to[c] = TCellEntry{1, 0};
            }
        }
    }
    FCells = std::move(cells);
    for (auto& wide : FWideCells)
        if (!wide.empty()) wide.resize(static_cast<size_t>(std::max(Cols, 1)));
}

TTextCells::TWideCell TTextCells::WideCellOf(int ACol, int Phys) const {
    const auto& wide = FWideCells[static_cast<size_t>(Phys)];
    return static_cast<size_t>(ACol) < wide.size() ? wide[static_cast<size_t>(ACol)] : TWideCell{};
}

void TTextCells::ClearCells(int Phys) {
    TRowEntry& row = FRows[static_cast<size_t>(Phys)];
    row.PlainPad = -1;
    if (row.Wide) {
        std::vector<TWideCell>().swap(FWideCells[static_cast<size_t>(Phys)]);
        row.Wide = false;
    }
    if (FCells && FColCount > 0) {
        TCellEntry* cells = FCells.get() + static_cast<size_t>(Phys) * static_cast<size_t>(FColCount);
        for (int c = 0; c < FColCount; ++c) cells[c] = TCellEntry{1, 0};
    }
}

void TTextCells::MoveOrderEntry(int From, int To) {
    if (From == To) return;
    auto first = FOrder.begin();
    if (From < To)
        std::rotate(first + From, first + From + 1, first + To + 1);
    else
        std::rotate(first + To, first + From, first + From + 1);
}

int TTextCells::NewRow(int N) {
    int p = FRowCount;
    for (; p < FCapacity; ++p) {
        const int len = FRows[static_cast<size_t>(FOrder[static_cast<size_t>(p)])].Len;
        if (len <= 0 || len >= N) break;
    }
    if (p >= FCapacity) GrowRows(FCapacity + 1);
    const int phys = FOrder[static_cast<size_t>(p)];
    TRowEntry& row = FRows[static_cast<size_t>(phys)];
    row.Checked = false;
    if (row.Len > 0) {
        row.Len = N;  // the rest of the old space is given up
    } else {
        const size_t used = FBuffer.size();
        const size_t need = used + static_cast<size_t>(N);
        if (need + 1 > FBuffer.capacity())
            FBuffer.reserve(static_cast<size_t>(RoundUp(static_cast<int>(need), TC_BufferBlock)) + 1);
        FBuffer.resize(need);
        row.Start = static_cast<std::int32_t>(used) + 1;
        row.Len = N;
    }
    ClearCells(phys);
    MoveOrderEntry(p, FRowCount);
    ++FRowCount;
    return phys;
}

void TTextCells::ReleaseRow(int Pos) {
    const int len = FRows[static_cast<size_t>(FOrder[static_cast<size_t>(Pos)])].Len;
    int q = FRowCount;
    for (; q < FCapacity; ++q) {
        const int l = FRows[static_cast<size_t>(FOrder[static_cast<size_t>(q)])].Len;
        if (l <= 0 || l >= len) break;
    }
    MoveOrderEntry(Pos, q - 1);
    --FRowCount;
}

void TTextCells::SplitRow(int Phys) {
    if (FColCount <= 0) return;
    TRowEntry& row = FRows[static_cast<size_t>(Phys)];
    char* p = FBuffer.data() + (row.Start - 1);
    const int len = row.Len;
    const char delim = EffectiveDelimiter();
    const char quote = EffectiveQuotation();
    const bool wide = len > MaxCompactRow;
    if (wide) {
        if (FWideCells.size() < static_cast<size_t>(FCapacity)) FWideCells.resize(static_cast<size_t>(FCapacity));
        FWideCells[static_cast<size_t>(Phys)].assign(static_cast<size_t>(FColCount), TWideCell{});
    } else if (row.Wide) {
        std::vector<TWideCell>().swap(FWideCells[static_cast<size_t>(Phys)]);
    }
    row.Wide = wide;
    TCellEntry* compact = FCells.get() + static_cast<size_t>(Phys) * static_cast<size_t>(FColCount);
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    bool plain = static_cast<unsigned char>(delim) < 0x40 && static_cast<unsigned char>(quote) < 0x40;
    const bool checkedBytes = plain && row.Checked;
    const int readable = static_cast<int>(FBuffer.size()) - (row.Start - 1);
#if defined(__SSE2__)
    if (checkedBytes && !wide) {
        const TCheckedCut& simple = CheckedCut(delim, quote);
        if (simple.SimpleRows) {
            const int cut = CutSimpleRow(simple, u, len, readable, FColCount, [compact](int c, int pos, int n) {
                compact[c] = TCellEntry{static_cast<std::uint16_t>(pos), static_cast<std::uint16_t>(n)};
            });
            if (cut >= 0) {
                row.Checked = false;
                row.PlainPad = static_cast<std::int16_t>(cut < FColCount ? FColCount - 1 - cut : -1);
                row.PlainDelim = delim;
                row.PlainQuote = quote;
                return;
            }
        }
    }
#endif
    // A copy of the thread's table: read through the thread-local storage, the loop over the
    // bytes looked the table up anew at every byte.
    unsigned char kinds[256];
    std::memcpy(kinds, CellByteKinds(delim, quote), sizeof kinds);
    row.Checked = false;  // unquoting below moves bytes of the row
    // A copy, as the kinds above.
    const TCheckedCut cut = checkedBytes ? CheckedCut(delim, quote) : TCheckedCut{};
    int block = -16;  // no bytes searched yet
    unsigned mask = 0;
    bool exhausted = false;
    int delimiters = 0;
    int start = 0;
    for (int c = 0; c < FColCount; ++c) {
        int cellPos = 1;
        int cellLen = 0;
        if (start >= len) exhausted = true;
        if (start < len) {
            // The cell ends at the next delimiter outside quoted runs (see FindCellEnd).
            int i = start;
            bool quoted = false;
            if (checkedBytes) {
                // Every lead byte is followed by its trail byte, which never equals a byte
                // the cut looks for: the bytes are searched for, not stepped as characters.
                for (;; ++i) {
                    i = cut.Next(u, i, len, readable, block, mask);
                    if (i >= len) break;
                    const unsigned char k = cut.Kinds[u[i]];
                    if (k == KindQuote) {
                        quoted = !quoted;
                        plain = false;
                    } else if (k == KindOdd) {
                        plain = false;
                    } else if (!quoted) {
                        break;
                    }
                }
            } else {
                while (i < len) {
                    const unsigned char k = kinds[u[i]];
                    if (k == KindPlain) {
                        ++i;
                    } else if (k == KindLead) {
                        i += (i + 1 < len) ? 2 : 1;
                    } else if (k == KindQuote) {
                        quoted = !quoted;
                        plain = false;
                        ++i;
                    } else if (k == KindOdd) {
                        plain = false;
                        ++i;
                    } else if (quoted) {
                        ++i;
                    } else {
                        break;
                    }
                }
            }
            const int end = i;
            if (end < len) ++delimiters;
            cellLen = end - start;
            if (cellLen > 0 && p[start] == quote) {
                const std::string plain = UnquoteText(std::string_view(p + start, static_cast<size_t>(cellLen)), quote);
                const int n = std::min(static_cast<int>(plain.size()), cellLen);
                std::memcpy(p + start, plain.data(), static_cast<size_t>(n));
                cellLen = n;
            }
            cellPos = start + 1;
            start = end + 1;
        }
        if (wide)
            FWideCells[static_cast<size_t>(Phys)][static_cast<size_t>(c)] = TWideCell{cellPos, cellLen};
        else
            compact[c] = TCellEntry{static_cast<std::uint16_t>(cellPos), static_cast<std::uint16_t>(cellLen)};
    }
    // Plain only when every field of the row went into a column (nothing to leave out).
    if (plain && (exhausted || start > len)) {
        row.PlainPad = static_cast<std::int16_t>(FColCount - 1 - delimiters);
        row.PlainDelim = delim;
        row.PlainQuote = quote;
    } else {
        row.PlainPad = -1;
    }
}

std::string_view TTextCells::CellAt(int ACol, int Pos) const {
    const int phys = FOrder[static_cast<size_t>(Pos)];
    const TWideCell cell = CellOf(ACol, phys);
    if (cell.Len <= 0) return {};
    const TRowEntry& row = FRows[static_cast<size_t>(phys)];
    return std::string_view(FBuffer.data() + (row.Start - 1) + (cell.Pos - 1), static_cast<size_t>(cell.Len));
}

size_t TTextCells::RowRoom(int Pos) const {
    const TRowEntry& row = FRows[static_cast<size_t>(FOrder[static_cast<size_t>(Pos)])];
    return 2 * static_cast<size_t>(row.Len) + 3 * static_cast<size_t>(FColCount) + 4;
}

// Writes the row at Pos into Out, which has RowRoom(Pos) bytes of room: the worst case (every
// cell quoted with every byte doubled). Plain cells are copied in the pass that checks them.
size_t TTextCells::WriteRowInto(int Pos, char* Out) const {
    const int phys = FOrder[static_cast<size_t>(Pos)];
    const TRowEntry& row = FRows[static_cast<size_t>(phys)];
    const char* p = FBuffer.data() + (row.Start - 1);
    std::string careful;
    if (FColCount == 0) {
        AppendValue(careful, p, row.Len);
        std::memcpy(Out, careful.data(), careful.size());
        return careful.size();
    }
    const char delim = EffectiveDelimiter();
    const char quote = EffectiveQuotation();
    if (row.PlainPad >= 0 && row.PlainDelim == delim && row.PlainQuote == quote) {
        std::memcpy(Out, p, static_cast<size_t>(row.Len));
        std::memset(Out + row.Len, delim, static_cast<size_t>(row.PlainPad));
        return static_cast<size_t>(row.Len) + static_cast<size_t>(row.PlainPad);
    }
    const bool plainBytes = static_cast<unsigned char>(delim) < 0x40 && static_cast<unsigned char>(quote) < 0x40;
    const bool* breakers = plainBytes ? PlainBreakers(delim, quote) : nullptr;
    char* o = Out;
    for (int c = 0; c < FColCount; ++c) {
        if (c > 0) *o++ = delim;
        const TWideCell cell = CellOf(c, phys);
        if (cell.Len <= 0) continue;
        const char* src = p + (cell.Pos - 1);
        int i = 0;
        if (breakers)
            for (; i < cell.Len; ++i) {
                const char b = src[i];
                if (breakers[static_cast<unsigned char>(b)]) break;
                o[i] = b;
            }
        if (breakers && i == cell.Len) {
            o += cell.Len;
            continue;
        }
        careful.clear();
        AppendCell(careful, src, cell.Len, delim, quote);
        std::memcpy(o, careful.data(), careful.size());
        o += careful.size();
    }
    return static_cast<size_t>(o - Out);
}

void TTextCells::WriteRow(int Pos, std::string& Out) const {
    const size_t base = Out.size();
    Out.resize(base + RowRoom(Pos));
    Out.resize(base + WriteRowInto(Pos, Out.data() + base));
}

std::string TTextCells::RowTextAt(int Pos) const {
    std::string out;
    WriteRow(Pos, out);
    return out;
}

TTextCells::TFileText::~TFileText() { std::free(Data); }

void TTextCells::WriteRowsInto(int& Pos, TFileText& Out, size_t Limit) const {
    // A plain buffer: growing a string would fill every byte of its room with zeros first.
    // After a sort the rows lie far apart: the start of a row a little ahead is asked for
    // early, so that copying a row does not first wait for it.
    constexpr int ahead = 4;
    for (; Pos < FRowCount; ++Pos) {
        if (Pos + ahead < FRowCount) {
            const TRowEntry& next = FRows[static_cast<size_t>(FOrder[static_cast<size_t>(Pos + ahead)])];
            __builtin_prefetch(FBuffer.data() + (next.Start - 1));
            __builtin_prefetch(FBuffer.data() + (next.Start - 1) + 64);
        }
        const size_t room = RowRoom(Pos) + 2;
        if (Out.Size > 0 && Out.Size + room > Limit) break;
        if (Out.Size + room > Out.Capacity) {
            size_t cap = std::max({Out.Capacity * 2, Out.Size + room,
                                   std::min(Limit, FBuffer.size() + 4 * static_cast<size_t>(FRowCount))});
            cap = static_cast<size_t>(RoundUp(static_cast<int>(std::min<size_t>(cap, 0x7FFF0000u)), TC_BufferBlock));
            char* grown = static_cast<char*>(std::realloc(Out.Data, cap));
            if (!grown) throw std::bad_alloc();
            Out.Data = grown;
            Out.Capacity = cap;
        }
        Out.Size += WriteRowInto(Pos, Out.Data + Out.Size);
        Out.Data[Out.Size++] = '\r';
        Out.Data[Out.Size++] = '\n';
    }
}

void TTextCells::WriteAllInto(TFileText& Out) const {
    int pos = 0;
    WriteRowsInto(pos, Out, SIZE_MAX);
}

std::string TTextCells::WriteAll() const {
    TFileText text;
    WriteAllInto(text);
    return std::string(text.View());
}

int TTextCells::StoreRow(std::string_view Text) {
    std::string own;
    if (!FBuffer.empty() && Text.data() >= FBuffer.data() && Text.data() < FBuffer.data() + FBuffer.size()) {
        own.assign(Text);
        Text = own;
    }
    const int phys = NewRow(static_cast<int>(Text.size()));
    if (!Text.empty())
        std::memcpy(FBuffer.data() + (FRows[static_cast<size_t>(phys)].Start - 1), Text.data(), Text.size());
    SplitRow(phys);
    return phys;
}

void TTextCells::InsertRowAt(int Pos, std::string_view Text) {
    StoreRow(Text);
    MoveOrderEntry(FRowCount - 1, Pos);
    FCursor = Pos;
    FChanged = true;
}

void TTextCells::PutRowAt(int Pos, std::string_view Text) {
    StoreRow(Text);
    ReleaseRow(Pos);
    MoveOrderEntry(FRowCount - 1, Pos);
    FChanged = true;
}

void TTextCells::DeleteRowAt(int Pos) {
    ReleaseRow(Pos);
    FCursor = (Pos >= FRowCount) ? FRowCount - 1 : Pos;
    FChanged = true;
}

std::string TTextCells::GetRow(int ARow) const {
    if (ARow < 0 || ARow >= FRowCount) {
        RangeError(false);
        return {};
    }
    return RowTextAt(ARow);
}

void TTextCells::PutRow(int ARow, std::string_view Text) {
    if (ARow < 0 || ARow >= FRowCount) return RangeError(false);
    PutRowAt(ARow, Text);
}

std::string TTextCells::GetCell(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= FColCount) {
        RangeError(true);
        return {};
    }
    if (ARow < 0 || ARow >= FRowCount) {
        RangeError(false);
        return {};
    }
    return std::string(CellAt(ACol, ARow));
}

void TTextCells::PutCell(int ACol, int ARow, std::string_view Text) {
    if (ACol < 0 || ACol >= FColCount) return RangeError(true);
    if (ARow < 0 || ARow >= FRowCount) return RangeError(false);
    const char delim = EffectiveDelimiter();
    const char quote = EffectiveQuotation();
    std::string row;
    for (int c = 0; c < FColCount; ++c) {
        if (c > 0) row.push_back(delim);
        const std::string_view cell = (c == ACol) ? Text : CellAt(c, ARow);
        AppendCell(row, cell.data(), static_cast<int>(cell.size()), delim, quote);
    }
    PutRowAt(ARow, row);
}

void TTextCells::InsertRow(int ARow, std::string_view Text) {
    if (ARow < 0 || ARow > FRowCount) return RangeError(false);
    InsertRowAt(ARow, Text);
}

void TTextCells::DeleteRow(int ARow) {
    if (ARow < 0 || ARow >= FRowCount) return RangeError(false);
    DeleteRowAt(ARow);
}

void TTextCells::SetColCount(int Value) {
    if (Value < FColCount) {
        const int n = std::max(Value, 1);
        if (n < FColCount) {
            ResizeCells(FCapacity, n);
            FColCount = n;
            for (auto& row : FRows) row.PlainPad = -1;  // fields may now be left out
        }
    } else if (Value > FColCount) {
        const int n = std::min(Value, TC_MaxColumns);
        const bool hadColumns = FColCount > 0;
        ResizeCells(FCapacity, n, hadColumns);  // without columns before, every row is split below
        const int added = n - FColCount;
        FColCount = n;
        for (auto& row : FRows)
            if (row.PlainPad >= 0) row.PlainPad = static_cast<std::int16_t>(row.PlainPad + added);
        if (!hadColumns)
            for (int pos = 0; pos < FRowCount; ++pos) SplitRow(FOrder[static_cast<size_t>(pos)]);
    }
}

void TTextCells::SetFirstDataRow(int N) {
    FFirstDataRow = std::max(N, 0);
    FCursor = FFirstDataRow;
}

// ---------------------------------------------------------------- file

int TTextCells::Open() {
    if (FEnabled) return TC_ERR_STATE;
    if (FilePath.empty() || FilePath.size() > static_cast<size_t>(MaxPathLength)) return TC_ERR_PATH;
    // A commit that was cut off (the program killed while writing) left its temporary file.
    platform::RemoveWriteLeftovers(platform::ExpandPath(FilePath));
    const int r = Load(false);
    if (r < 0) {
        Reset();
        return r;
    }
    FEnabled = true;
    FChanged = false;
    const std::string full = platform::ExpandPath(FilePath);
    std::string folder = platform::FolderOfPath(full);
    if (!platform::FolderExists(folder)) folder = GetTempDir();
    FTempPath = platform::JoinPath(folder, "$$" + platform::NameOfPath(full));
    return r;
}

int TTextCells::Load(bool Force) {
    Reset();
    if (!(Force || FileMode == amRdOnly || FileMode == amUpdate)) {
        FFileSize = 0;
        return 0;
    }
    // Room for the rows that changes add (see NewRow): without it the first change would copy
    // the whole text into a new buffer.
    std::string text;
    const std::int64_t expected = platform::GetFileInfo(platform::ExpandPath(FilePath)).size;
    if (expected > 0 && expected < 0x7FFFFFFF - TC_BufferBlock)
        text.reserve(static_cast<size_t>(expected) + TC_BufferBlock);
    const int r = Scrambled ? ReadScrambledFile(FilePath, text) : ReadTextFile(FilePath, text);
    if (r < 0) return r;
    FFileSize = static_cast<int>(text.size());
    const int bad = ReplaceInvalidBytes(text, '.');
    if (bad > FFileSize / 100) {
        Reset();
        return TC_ERR_BINARY;
    }
    FReplacedBytes = bad;
    FBuffer = std::move(text);

    // Cut into rows at every CR LF; a final CR LF adds no empty row.
    const char* p = FBuffer.data();
    const int len = static_cast<int>(FBuffer.size());
    // The rows go to the row table in one pass over the text; the other tables are made for
    // their number after it.
    for (int start = 0; start < len;) {
        const int at = FindCrLf(p, len, start);
        TRowEntry row;
        row.Start = start + 1;
        row.Len = (at < 0 ? len : at) - start;
        row.Checked = true;
        FRows.push_back(row);
        start = at < 0 ? len : at + 2;
    }
    const int n = static_cast<int>(FRows.size());
    // A few rows of room too: the first row a change adds would otherwise grow the row tables,
    // which copies the cells of every row.
    GrowRows(n + TC_MinRows);
    FRows.shrink_to_fit();  // no room beyond the tables' own from the pass
    FRowCount = n;
    FCursor = FFirstDataRow;
    return FFileSize;
}

int TTextCells::Save(bool Force) {
    if (!Force) {
        if (FileMode == amRdOnly || FileMode == amTemp) return 0;
        if (!FChanged) return FFileSize;
    }
    int r = 0;
    if (Scrambled) {
        TFileText text;
        WriteAllInto(text);
        r = WriteScrambledFile(FilePath, text.View());
    } else {
        // Written a piece of rows at a time from one room: the file's whole text built first
        // would touch as much fresh memory as the file is long.
        TFileText piece;
        int pos = 0;
        r = WriteTextFile(FilePath, [&]() {
            piece.Size = 0;
            WriteRowsInto(pos, piece, TC_WritePiece);
            return piece.View();
        });
    }
    if (r < 0) return r;
    FFileSize = r;
    if (FReplacedBytes > 0) {
        ShowInfo(FilePath + " : 読み込み時に不正な文字 " + std::to_string(FReplacedBytes) +
                 " バイトを \".\" に置き換えたため、置き換えた内容で保存しました。");
        FReplacedBytes = 0;
    }
    return r;
}

int TTextCells::Commit() {
    if (!FEnabled) return TC_ERR_STATE;
    if (FilePath.empty() || FileMode == amRdOnly) return TC_ERR_NOSAVE;
    const bool wasChanged = FChanged;
    const int r = Save(false);
    if (r < 0) return r;  // the table stays Changed
    if (FileMode == amCreate && wasChanged) FileMode = amUpdate;
    if (!FTempPath.empty() && platform::FileExists(FTempPath)) platform::DeleteFileAt(FTempPath);
    FChanged = false;
    return r;
}

void TTextCells::DetectDelimiter() {
    if (Quotation == 0 || Quotation == ' ') Quotation = '"';
    if (Delimiter != 0 && Delimiter != ' ') return;
    Delimiter = ' ';
    int examined = 0;
    for (int pos = FFirstDataRow; pos < FRowCount && examined < SampleLines; ++pos, ++examined) {
        const TRowEntry& row = FRows[static_cast<size_t>(FOrder[static_cast<size_t>(pos)])];
        if (row.Len <= 0) continue;
        const int kind = ::DetectDelimiter(FBuffer.data() + (row.Start - 1), row.Len, Quotation);
        if (kind == 0) {
            Delimiter = '\t';
            break;
        }
        if (kind == 1) Delimiter = ',';
    }
}

int TTextCells::DetectColCount() {
    if (FColCount > 0) return FColCount;
    if (SampleLines <= 0) SampleLines = 20;
    DetectDelimiter();
    const char delim = EffectiveDelimiter();
    const char quote = EffectiveQuotation();
    int best = 0;
    int examined = 0;
    for (int pos = FFirstDataRow; pos < FRowCount && examined < SampleLines; ++pos, ++examined) {
        const TRowEntry& row = FRows[static_cast<size_t>(FOrder[static_cast<size_t>(pos)])];
        const char* p = FBuffer.data() + (row.Start - 1);
        int count = 1;
        for (int i = FindCellEnd(p, row.Len, 0, delim, quote); i < row.Len && count <= TC_MaxColumns;
             i = FindCellEnd(p, row.Len, i + 1, delim, quote))
            ++count;
        best = std::max(best, count);
    }
    return std::min(best, TC_MaxColumns);
}

// ---------------------------------------------------------------- sort keys and sorting

void TTextCells::AddSortKey(int ACol) {
    if (ACol < 0 || ACol >= FColCount) return RangeError(true);
    if (static_cast<int>(FSortKeys.size()) >= FColCount) return;
    FSortKeys.push_back(ACol + 1);
}

void TTextCells::AddSortKeyDesc(int ACol) {
    if (ACol < 0 || ACol >= FColCount) return RangeError(true);
    if (static_cast<int>(FSortKeys.size()) >= FColCount) return;
    FSortKeys.push_back(~ACol);
}

void TTextCells::SortRange(int Lo, int Hi) {
    if (Lo >= Hi || FColCount == 0) return;
    // The key cells of the rows sorted, gathered once next to each other with their heads:
    // the sort reads them many times over, and reading them from rows scattered over the
    // file's text cost more than comparing them.
    std::vector<int> keys;
    for (const int key : FSortKeys) {
        const int col = key > 0 ? key - 1 : ~key;
        if (col >= 0 && col < FColCount) keys.push_back(key);
    }
    const std::size_t nKeys = keys.size();
    std::vector<TKeyCell> cells(FRows.size() * nKeys);
    // The rows lie far apart: the cells and text of rows a little ahead are asked for early,
    // so that the gathering does not wait for each row in turn.
    constexpr int ahead = 8;
    for (int pos = Lo; pos <= Hi; ++pos) {
        if (pos + ahead <= Hi) {
            const size_t next = static_cast<size_t>(FOrder[static_cast<size_t>(pos + ahead)]);
            __builtin_prefetch(FBuffer.data() + (FRows[next].Start - 1));
            if (FCells && !FRows[next].Wide && nKeys > 0)
                __builtin_prefetch(FCells.get() + next * static_cast<size_t>(FColCount) +
                                   (keys[0] > 0 ? keys[0] - 1 : ~keys[0]));
        }
        const int phys = FOrder[static_cast<size_t>(pos)];
        const std::size_t rowStart = static_cast<std::size_t>(FRows[static_cast<size_t>(phys)].Start - 1);
        for (std::size_t k = 0; k < nKeys; ++k) {
            const int col = keys[k] > 0 ? keys[k] - 1 : ~keys[k];
            const TWideCell c = CellOf(col, phys);
            cells[static_cast<size_t>(phys) * nKeys + k] =
                KeyCellOf(FBuffer.data(), rowStart + static_cast<std::size_t>(c.Pos - 1), c.Len);
        }
    }
    const TKeyRows rows{FBuffer.data(), cells.data(), keys.data(), nKeys};
    // The rows sorted carry the head of their first key: most comparisons end there, without
    // reading the key table at rows far apart.
    struct TSortItem {
        std::uint64_t Head[2];
        std::int32_t Phys;
        bool Single;
        bool operator==(const TSortItem& Other) const { return Phys == Other.Phys; }
    };
    std::vector<TSortItem> items;
    items.reserve(static_cast<size_t>(Hi - Lo + 1));
    for (int pos = Lo; pos <= Hi; ++pos) {
        const std::int32_t phys = FOrder[static_cast<size_t>(pos)];
        const TKeyCell* first = nKeys > 0 ? rows.Cells + static_cast<size_t>(phys) * nKeys : nullptr;
        items.push_back(first ? TSortItem{{first->Head[0], first->Head[1]}, phys, first->Single}
                              : TSortItem{{0, 0}, phys, false});
    }
    const bool firstDescending = nKeys > 0 && keys[0] < 0;
    auto compare = [&rows, firstDescending](const TSortItem& A, const TSortItem& B) -> int {
        if (A.Single && B.Single && (A.Head[0] != B.Head[0] || A.Head[1] != B.Head[1])) {
            const bool below = A.Head[0] != B.Head[0] ? A.Head[0] < B.Head[0] : A.Head[1] < B.Head[1];
            return below != firstDescending ? -1 : 1;
        }
        return CompareKeyRows(rows, A.Phys, B.Phys);
    };
    QuickSortItemsBy(items.data(), 0, Hi - Lo, compare);
    for (int pos = Lo; pos <= Hi; ++pos) FOrder[static_cast<size_t>(pos)] = items[static_cast<size_t>(pos - Lo)].Phys;
}

// ---------------------------------------------------------------- TTextDB

TTextDB::TTextDB(std::string_view AName) : TTextCells(AName) {}

void TTextDB::ApplyHeaderLines(int Attr, int Label) {
    // One step at a time, as the header rows move the first data row (and the cursor).
    auto stepTo = [this](int& Lines, int Want) {
        while (Lines < Want) {
            ++Lines;
            while (FRowCount < FAttrLines + FLabelLines) InsertRowAt(FRowCount, {});
            SetFirstDataRow(FAttrLines + FLabelLines);
        }
        while (Lines > Want) {
            --Lines;
            SetFirstDataRow(FAttrLines + FLabelLines);
        }
    };
    stepTo(FAttrLines, Attr);
    stepTo(FLabelLines, Label);
}

void TTextDB::SetAttrLines(int Value) { ApplyHeaderLines(std::clamp(Value, 0, 2), FLabelLines); }

void TTextDB::SetLabelLines(int Value) { ApplyHeaderLines(FAttrLines, std::clamp(Value, 0, 3)); }

int TTextDB::RowCount() const { return FHeaderOffset ? std::max(FRowCount - FFirstDataRow, 0) : FRowCount; }

int TTextDB::Cursor() const { return FHeaderOffset ? std::max(FCursor - FFirstDataRow, 0) : FCursor; }

void TTextDB::SetCursor(int Value) { FCursor = Value + Offset(); }

std::string TTextDB::GetRow(int ARow) const {
    if (ARow < 0 || ARow >= RowCount()) {
        RangeError(false);
        return {};
    }
    return RowTextAt(ARow + Offset());
}

void TTextDB::PutRow(int ARow, std::string_view Text) {
    if (ARow < 0 || ARow >= RowCount()) return RangeError(false);
    PutRowAt(ARow + Offset(), Text);
}

std::string TTextDB::GetCell(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= FColCount) {
        RangeError(true);
        return {};
    }
    if (ARow < 0 || ARow >= RowCount()) {
        RangeError(false);
        return {};
    }
    return std::string(CellAt(ACol, ARow + Offset()));
}

void TTextDB::PutCell(int ACol, int ARow, std::string_view Text) {
    if (ACol < 0 || ACol >= FColCount) return RangeError(true);
    if (ARow < 0 || ARow >= RowCount()) return RangeError(false);
    TTextCells::PutCell(ACol, ARow + Offset(), Text);
}

void TTextDB::InsertRow(int ARow, std::string_view Text) {
    if (ARow < 0 || ARow > RowCount()) return RangeError(false);
    // A table shorter than its header rows (after a failed load) gets them first.
    while (FRowCount < Offset()) InsertRowAt(FRowCount, {});
    InsertRowAt(ARow + Offset(), Text);
}

void TTextDB::DeleteRow(int ARow) {
    if (ARow < 0 || ARow >= RowCount()) return RangeError(false);
    DeleteRowAt(ARow + Offset());
}

std::string TTextDB::GetLabel(int ACol, int Line) const {
    if (Line < 0 || Line >= FLabelLines) return {};
    const int pos = FAttrLines + Line;
    if (pos >= FRowCount || ACol < 0 || ACol >= FColCount) return {};
    return std::string(CellAt(ACol, pos));
}

int TTextDB::Load(bool Force) {
    const int attr = FAttrLines;
    const int label = FLabelLines;
    FAttrLines = 0;
    FLabelLines = 0;
    SetFirstDataRow(0);
    const int r = TTextCells::Load(Force);
    const bool changed = FChanged;
    ApplyHeaderLines(attr, label);
    FChanged = changed;  // header rows made up for a short file are no change of its own
    return r;
}

void TTextDB::Sort() {
    if (FColCount == 0) return;
    SortRange(FFirstDataRow, FRowCount - 1);
    FCursor = FFirstDataRow;
    FChanged = true;
}
