// The in-memory text table and the table file (unit TextDBs).
//
// TTextCells keeps a delimited text table in memory: every row text in one growing buffer, a
// row table (start, length), an order table (which physical row stands at which position) and
// one cell table per column (where each cell lies inside its row). Rows are inserted, replaced
// and deleted by moving order entries and by giving rows new space at the end of the buffer;
// nothing inside the buffer ever moves. Sorting permutes order entries only.
//
// TTextDB adds the header rows (attribute and label lines) and, with the header offset on,
// numbers every row given to or answered by it as a data row (row 0 = the first row after the
// header rows).
//
// Table file: CP932 text, plain or scrambled, rows ending with CR LF, cells separated by TAB,
// comma or blank (detected at open), '"' as the quotation character.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum TDBMode { amRdOnly = 0, amCreate = 1, amUpdate = 2, amTemp = 3 };

// Result codes of the table operations beside the file codes of RXFiles.
constexpr int TC_ERR_PATH = -1;      // FilePath empty or longer than 260 characters (open)
constexpr int TC_ERR_STATE = -104;   // open of an open table; commit of a table that is not open
constexpr int TC_ERR_NOSAVE = -105;  // commit without FilePath or in amRdOnly
constexpr int TC_ERR_BINARY = -107;  // more invalid bytes than the size divided by 100

constexpr int TC_MaxColumns = 512;
constexpr int TC_MinRows = 16;         // the row tables hold at least this many rows, then grow by half
constexpr int TC_BufferBlock = 65536;  // the text buffer grows by this many bytes
// A commit writes rows in pieces of about this many bytes, each handed to the disk as it is
// written: smaller pieces cost a call each, larger ones touch fresh memory and start the disk later.
constexpr int TC_WritePiece = 1048576;

// A range error of a table ("<name>: <message>").
class ETextCellsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TTextCells {
public:
    explicit TTextCells(std::string_view Name = {});
    virtual ~TTextCells();
    TTextCells(const TTextCells&) = delete;
    TTextCells& operator=(const TTextCells&) = delete;

    // ---- properties
    std::string Name;          // the component name, in front of range-error texts
    bool NoException = false;  // range errors show a message box instead of raising
    std::string FilePath;
    TDBMode FileMode = amRdOnly;
    bool Scrambled = false;
    char Delimiter = 0;    // 0 or blank: detected at open
    char Quotation = 0;    // 0 or blank: '"'
    int SampleLines = 20;  // rows examined by the detections
    int FindLevel = 0;

    std::uint16_t Version() const { return 276; }
    int FileSize() const { return FFileSize; }
    bool Enabled() const { return FEnabled; }
    bool Changed() const { return FChanged; }
    int ColCount() const { return FColCount; }
    virtual void SetColCount(int Value);
    virtual int RowCount() const { return FRowCount; }
    virtual int Cursor() const { return FCursor; }
    virtual void SetCursor(int Value) { FCursor = Value; }
    const std::string& TempPath() const { return FTempPath; }
    // Invalid bytes that the last load replaced by '.'; they go to the file with the next
    // commit that writes it (which says so), after which this is 0 again.
    int ReplacedBytes() const { return FReplacedBytes; }

    // ---- rows and cells (row positions 0-based; TTextDB makes them data rows)
    virtual std::string GetRow(int ARow) const;
    virtual void PutRow(int ARow, std::string_view Text);
    virtual std::string GetCell(int ACol, int ARow) const;
    virtual void PutCell(int ACol, int ARow, std::string_view Text);
    virtual void InsertRow(int ARow, std::string_view Text);
    virtual void DeleteRow(int ARow);

    void Reset();

    // ---- file
    virtual int Open();
    virtual int Commit();
    virtual int Load(bool Force);
    virtual int Save(bool Force);
    void DetectDelimiter();
    int DetectColCount();

    // ---- sort keys
    void ClearSortKeys() { FSortKeys.clear(); }
    void AddSortKey(int ACol);
    void AddSortKeyDesc(int ACol);
    const std::vector<int>& SortKeys() const { return FSortKeys; }

    // The text of every row as written to the file (CR LF after each row).
    std::string WriteAll() const;

    // The delimiter and quotation in force for cutting and writing cells.
    char EffectiveDelimiter() const { return Delimiter ? Delimiter : '\t'; }
    char EffectiveQuotation() const { return (Quotation == 0 || Quotation == ' ') ? '"' : Quotation; }

protected:
    struct TRowEntry {
        std::int32_t Start = 1;  // 1-based position in the buffer
        std::int32_t Len = 0;
        bool Wide = false;  // longer than a 16-bit cell position reaches: cells in FWideCells
        // A row without quotation, line-break or foreign delimiter bytes is written as its own
        // bytes followed by PlainPad delimiters (-1: written cell by cell). Kept with the
        // delimiter and quotation it was cut with.
        char PlainDelim = 0;
        char PlainQuote = 0;
        std::int16_t PlainPad = -1;
        // Loaded and not yet split: every lead byte is followed by a valid trail byte.
        bool Checked = false;
    };
    // A cell: 1-based position inside its row and length; an empty cell is (1, 0). Rows of up
    // to 65535 bytes (the format's rows are at most 32767) keep their cells in 16 bits; longer
    // rows are kept whole with 32-bit cells of their own.
    struct TCellEntry {
        std::uint16_t Pos;
        std::uint16_t Len;
    };
    struct TWideCell {
        std::int32_t Pos = 1;
        std::int32_t Len = 0;
    };
    static constexpr int MaxCompactRow = 65535;

    TWideCell CellOf(int ACol, int Phys) const {
        const TRowEntry& row = FRows[static_cast<size_t>(Phys)];
        if (!row.Wide) {
            const TCellEntry& e =
                FCells[static_cast<size_t>(Phys) * static_cast<size_t>(FColCount) + static_cast<size_t>(ACol)];
            return TWideCell{e.Pos, e.Len};
        }
        return WideCellOf(ACol, Phys);
    }
    TWideCell WideCellOf(int ACol, int Phys) const;
    void ClearCells(int Phys);
    void ResizeCells(int Capacity, int Cols, bool FillNew = true);

    // Range errors: raise, or (NoException) show the box; the caller then does nothing.
    void RangeError(bool Column) const;

    // Physical-position routines (position = index into the order table).
    std::string RowTextAt(int Pos) const;
    std::string_view CellAt(int ACol, int Pos) const;
    void InsertRowAt(int Pos, std::string_view Text);
    void PutRowAt(int Pos, std::string_view Text);
    void DeleteRowAt(int Pos);
    int NewRow(int N);
    void ReleaseRow(int Pos);
    void SplitRow(int Phys);
    // A new physical row holding Text, split into its cells (Text may lie in FBuffer).
    int StoreRow(std::string_view Text);
    void WriteRow(int Pos, std::string& Out) const;
    size_t RowRoom(int Pos) const;
    size_t WriteRowInto(int Pos, char* Out) const;
    // The file text being built by a commit.
    struct TFileText {
        char* Data = nullptr;
        size_t Size = 0;
        size_t Capacity = 0;
        TFileText() = default;
        TFileText(const TFileText&) = delete;
        TFileText& operator=(const TFileText&) = delete;
        ~TFileText();
        std::string_view View() const { return std::string_view(Data ? Data : "", Size); }
    };
    void WriteAllInto(TFileText& Out) const;
    // Appends the rows from Pos on while they fit in Limit bytes (one row at least) and moves
    // Pos past them.
    void WriteRowsInto(int& Pos, TFileText& Out, size_t Limit) const;
    void GrowRows(int Count);
    void SetFirstDataRow(int N);
    void SortRange(int Lo, int Hi);
    void MarkChanged() { FChanged = true; }
    // Moves the order entry at From to To (entries between shift by one).
    void MoveOrderEntry(int From, int To);

    std::string FBuffer;               // used length = size()
    std::vector<TRowEntry> FRows;      // one per physical row (capacity)
    std::vector<std::int32_t> FOrder;  // position -> physical row (capacity)
    // Row-major: FCells[phys * FColCount + col], FCapacity rows. Cells of rows that are not
    // visible are undefined until the row is taken by NewRow.
    std::unique_ptr<TCellEntry[]> FCells;
    std::vector<std::vector<TWideCell>> FWideCells;  // per physical row, only for wide rows
    int FCapacity = 0;
    int FRowCount = 0;
    int FColCount = 0;
    int FCursor = 0;
    int FFirstDataRow = 0;
    int FFileSize = 0;
    int FReplacedBytes = 0;
    bool FEnabled = false;
    bool FChanged = false;
    std::string FTempPath;
    std::vector<int> FSortKeys;  // column + 1 ascending, ~column descending
};

class TTextDB : public TTextCells {
public:
    explicit TTextDB(std::string_view Name = {});

    int AttrLines() const { return FAttrLines; }
    void SetAttrLines(int Value);
    int LabelLines() const { return FLabelLines; }
    virtual void SetLabelLines(int Value);
    int FirstDataRow() const { return FFirstDataRow; }
    bool HeaderOffset() const { return FHeaderOffset; }
    void SetHeaderOffset(bool On) { FHeaderOffset = On; }

    int RowCount() const override;
    int Cursor() const override;
    void SetCursor(int Value) override;

    std::string GetRow(int ARow) const override;
    void PutRow(int ARow, std::string_view Text) override;
    std::string GetCell(int ACol, int ARow) const override;
    void PutCell(int ACol, int ARow, std::string_view Text) override;
    void InsertRow(int ARow, std::string_view Text) override;
    void DeleteRow(int ARow) override;
    // The cell of label line Line (0-based); empty outside 0..LabelLines-1 or the columns.
    std::string GetLabel(int ACol, int Line) const;

    int Load(bool Force) override;
    virtual void Sort();

protected:
    int Offset() const { return FHeaderOffset ? FFirstDataRow : 0; }
    void ApplyHeaderLines(int Attr, int Label);

    int FAttrLines = 0;
    int FLabelLines = 0;
    bool FHeaderOffset = false;
};
