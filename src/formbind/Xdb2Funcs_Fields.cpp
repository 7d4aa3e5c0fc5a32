// Filling, clearing and gathering the bound controls of a form, and the small helpers around
// them: the previous-value memory, the font colours, the comma format and the copy of a
// generated edit into its label.
//
// The record line that gathering answers is a data row of the table without its key, in the
// table file's own cell format: a value that holds the delimiter or a double quote stands
// between double quotes with its double quotes doubled, any other value as it is (for a ","
// table that is QuoteCsvField's quoting, which alone would lose a typed double quote). So the
// table reads the line back cell for cell, and for a "," table SplitToSlot1 gives back every
// value as it was. A TAB table cannot hold a TAB in a value: a pasted TAB is gathered as a blank.
// A line break of any form (CR LF, a lone CR or LF) is gathered as the two characters "\r"
// (LineBreaksToMark), and a stored one fills a control as CR LF; a "\r" typed as a backslash
// and an "r" is gathered the same way and so comes back from the record as a line break (the
// record has no way to tell the two apart).
#include <QPalette>
#include <unordered_map>

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "fieldctrls/Xdb2Edits.h"
#include "formbind/Xdb2Funcs.h"
#include "platform/Cp932.h"
#include "textdb/xdb_Lib.h"
#include "platform/widgets/PaletteColor.h"

namespace {

// The longest record line a gather answers.
constexpr int MaxGatherBytes = 9999;

// A control takes part when the words of its table name occur, in order, among the table names
// of the operation (both upper-cased); an empty table name never does.
bool Takes(std::string_view UpperTables, const std::string& Source) {
    return FindWordSeq(UpperTables, UpperAscii(Source)) > 0;
}

const std::string& JobTableName(int DBNo) {
    static const std::string None;
    return DBNo >= 1 && DBNo < static_cast<int>(VelboState.JobTables.size())
               ? VelboState.JobTables[static_cast<size_t>(DBNo)].Name
               : None;
}

// ---- filling and clearing, one rule per class

struct TFill {
    bool Clear;
    bool ExactTable;  // the table names are exactly the job's table name
    int DBNo;
    int Row;
    std::string Value(const std::string& FieldName) const { return xdb_GetValue(DBNo, Row, FieldName); }
    bool Filling(const std::string& FieldName) const { return !Clear && !FieldName.empty(); }
};

template <class TEdit>
void FillText(TEdit* E, const std::string& FieldName, const TFill& F) {
    if (F.Clear)
        E->SetText("");
    else if (F.Filling(FieldName))
        E->SetText(MarkToLineBreaks(F.Value(FieldName)));
}

// The edits of the given classes (TLeftEdit takes in TCenterEdit), whatever the table names are.
template <class... TEdits>
void FillEdits(QObject* C, std::string_view Upper, const TFill& F) {
    auto One = [&](auto* E) {
        if (E && Takes(Upper, E->Binding.FDBSource)) FillText(E, E->Binding.FieldName, F);
    };
    (One(dynamic_cast<TEdits*>(C)), ...);
}

void FillPlainEdits(QObject* C, std::string_view Upper, const TFill& F) {
    FillEdits<TLeftEdit, TRRightEdit, TxMEMO, Txdb2CEdit, Txdb2REdit, Txdb2Memo, TNumEdit, Txdb2NumEdit>(C, Upper, F);
}

void FillMaru(Txdb2Maru* M, const TFill& F) {
    if (F.Clear) {
        M->SetPenStyle(Qt::NoPen);
        M->Caption.clear();
    } else if (F.Filling(M->FieldName)) {
        M->Caption = TrimControls(F.Value(M->FieldName));
        M->SetPenStyle(M->Caption.empty() ? Qt::NoPen : Qt::SolidLine);
    }
}

void FillLabel(Txdb2Label* L, const TFill& F) {
    if (F.Clear) {
        L->SetCaption("");
        L->F_BeforeData.clear();
    } else if (F.Filling(L->FieldName) && F.ExactTable) {
        const std::string V = MarkToLineBreaks(F.Value(L->FieldName));
        L->SetCaption(L->FieldType == tyComma ? xdb2_CommaFormat(V) : V);
        L->F_BeforeData = L->Caption();
    }
}

// A drop-down list has no text of its own: a fill selects the entry of index 1 (no form of the
// system has such a box, and nothing says which entry a stored value means).
void FillCombo(Txdb2ComboBox* C, const TFill& F) {
    if (F.Clear) {
        if (C->isEditable())
            C->setEditText(QString());
        else
            C->setCurrentIndex(-1);
    } else if (F.Filling(C->FieldName)) {
        if (C->isEditable())
            C->setEditText(platform::FromCp932(F.Value(C->FieldName)));
        else
            C->setCurrentIndex(C->count() > 1 ? 1 : -1);
    }
}

void FillCheck(Txdb2CheckBox* C, const TFill& F) {
    if (F.Clear) {
        C->setChecked(false);
        C->Aso_NowValue.clear();
    } else if (F.Filling(C->FieldName)) {
        C->Aso_NowValue = F.Value(C->FieldName);
        C->setChecked(C->Aso_NowValue == C->Aso_TrueValue);
    }
}

// ---- gathering

// The word position of a field name in the slot's column-name list (FindWordSeq's answer). A
// form of 170 fields on 155 columns would walk the list 170 times a gather; under an exact
// compare mode the answer for a one-word name is the first word equal to it, so the words are
// put into a hash once. Any other name, or a folding mode, asks FindWordSeq itself.
class TColumnIndex {
public:
    explicit TColumnIndex(std::string_view Names) : FNames(Names), FExact(FoldLevel() <= 0 && !KanaPairs()) {
        if (!FExact) return;
        const int Len = static_cast<int>(Names.size());
        int Pos = 0, Start = 0, WordLen = 0, Index = 0;
        while (Pos < Len && NextWord(Names.data() + Pos, Len - Pos, Start, WordLen)) {
            FFirst.try_emplace(Names.substr(static_cast<size_t>(Pos + Start), static_cast<size_t>(WordLen)), ++Index);
            Pos += Start + WordLen;
        }
    }
    int Position(std::string_view FieldName) const {
        const int Len = static_cast<int>(FieldName.size());
        int Start = 0, WordLen = 0, NextStart = 0, NextLen = 0;
        if (!FExact || !NextWord(FieldName.data(), Len, Start, WordLen) ||
            NextWord(FieldName.data() + Start + WordLen, Len - Start - WordLen, NextStart, NextLen))
            return FindWordSeq(FNames, FieldName);
        const auto It = FFirst.find(FieldName.substr(static_cast<size_t>(Start), static_cast<size_t>(WordLen)));
        return It == FFirst.end() ? 0 : It->second;
    }

private:
    std::string_view FNames;
    bool FExact;
    std::unordered_map<std::string_view, int> FFirst;
};

// A value shown on the form as the table keeps it (see the top of this file).
void StoreValue(std::string& V, char Delimiter) {
    if (V.find_first_of("\r\n") != std::string::npos) V = LineBreaksToMark(V);
    if (Delimiter == '\t' && V.find('\t') != std::string::npos) V = ReplaceAll(V, "\t", " ");
}

// One stored value as a cell of the record line (see the top of this file).
void AppendCell(std::string& Line, std::string_view V, char Delimiter) {
    if (V.find('"') != std::string::npos)
        Line += QuoteText(V, '"');
    else if (Delimiter == ',')
        Line += QuoteCsvField(V);
    else
        Line += V;
}

// The gathered value of every column 0 to ColCount-1 (entry p - 1 for word position p). With
// PutMarkCaptions each circle mark's caption becomes what it gathered.
std::vector<std::string> GatherShown(TXdb2Form& Form, std::string_view TableNames, int DBNo, int ColCount,
                                     bool PutMarkCaptions) {
    std::vector<std::string> Values(static_cast<size_t>(ColCount));
    const std::string Upper = UpperAscii(TableNames);
    const TColumnIndex Names(DBNo >= 1 && DBNo <= xdb_MaxSlots ? std::string_view(TableSlots.xdb_FieldList[DBNo]) : "");
    // The value slot of a field, nullptr when the name is no column.
    auto Slot = [&](const std::string& FieldName) -> std::string* {
        const int P = Names.Position(FieldName);
        return P >= 1 && P <= ColCount ? &Values[static_cast<size_t>(P - 1)] : nullptr;
    };
    for (QObject* C : Form.Components()) {
        if (auto* L = dynamic_cast<Txdb2Label*>(C); L && !L->FieldName.empty() && Takes(Upper, L->FDBSource)) {
            if (std::string* V = Slot(L->FieldName))
                *V = L->FieldType == tyComma ? ReplaceAll(L->Caption(), ",", "") : L->Caption();
        } else if (auto* M = dynamic_cast<Txdb2Maru*>(C); M && !M->FieldName.empty() && Takes(Upper, M->FDBSource)) {
            if (std::string* V = Slot(M->FieldName)) {
                *V = M->PenStyle() != Qt::NoPen ? "○" : "";
                if (PutMarkCaptions) M->Caption = *V;
            }
        } else if (auto* X = dynamic_cast<TxComboBox*>(C);
                   X && !X->Binding.FieldName.empty() && Takes(Upper, X->Binding.FDBSource)) {
            if (std::string* V = Slot(X->Binding.FieldName)) *V = platform::ToCp932(X->currentText());
        } else if (auto* B = dynamic_cast<Txdb2CheckBox*>(C);
                   B && !B->FieldName.empty() && Takes(Upper, B->FDBSource)) {
            if (std::string* V = Slot(B->FieldName)) *V = B->isChecked() ? B->Aso_TrueValue : "";
        }
    }
    return Values;
}

// Columns 1 to ColCount-1 of the shown values, each as the table keeps it.
std::vector<std::string> StoredRecord(std::vector<std::string> Shown, char Delimiter) {
    if (Shown.empty()) return Shown;
    Shown.erase(Shown.begin());  // the key column is never gathered
    for (std::string& V : Shown) StoreValue(V, Delimiter);
    return Shown;
}

}  // namespace

void xdb2_FillFields(TXdb2Form& Form, TFillMode Mode, std::string_view TableNames, int DBNo, int Row) {
    const TFill F{Mode == TFillMode::Clear, TableNames == JobTableName(DBNo), DBNo, Row};
    const std::string Upper = UpperAscii(TableNames);
    for (QObject* C : Form.Components()) {
        if (auto* M = dynamic_cast<Txdb2Maru*>(C); M && Takes(Upper, M->FDBSource)) FillMaru(M, F);
        FillPlainEdits(C, Upper, F);
        if (auto* E = dynamic_cast<Txdb2LEdit*>(C);
            E && Takes(Upper, E->Binding.FDBSource) && (F.Clear || F.ExactTable))
            FillText(E, E->Binding.FieldName, F);
        if (auto* L = dynamic_cast<Txdb2Label*>(C); L && Takes(Upper, L->FDBSource)) FillLabel(L, F);
        if (auto* B = dynamic_cast<Txdb2ComboBox*>(C); B && Takes(Upper, B->FDBSource)) FillCombo(B, F);
        if (auto* B = dynamic_cast<Txdb2CheckBox*>(C); B && Takes(Upper, B->FDBSource)) FillCheck(B, F);
    }
}

char xdb2_SlotDelimiter(int DBNo) {
    const TXDBTable* Table = DBNo >= 1 && DBNo <= xdb_MaxSlots ? TableSlots.xdb_Tables[DBNo] : nullptr;
    return Table ? Table->EffectiveDelimiter() : DefaultTableDelimiter;
}

std::vector<std::string> xdb2_GatherValues(TXdb2Form& Form, std::string_view TableNames, int DBNo, int ColCount) {
    if (ColCount < 1) return {};
    return StoredRecord(GatherShown(Form, TableNames, DBNo, ColCount, false), xdb2_SlotDelimiter(DBNo));
}

std::string xdb2_RecordLine(const std::vector<std::string>& Values, char Delimiter, bool* Fits) {
    std::string Line;
    for (size_t i = 0; i < Values.size(); ++i) {
        if (i > 0) Line += Delimiter;
        AppendCell(Line, Values[i], Delimiter);
    }
    if (Fits) *Fits = static_cast<int>(Line.size()) <= MaxGatherBytes;
    return static_cast<int>(Line.size()) <= MaxGatherBytes ? Line : CutToBytes(Line, MaxGatherBytes);
}

std::string xdb2_GatherFields(TXdb2Form& Form, std::string_view TableNames, int DBNo, int ColCount, bool* Fits) {
    if (Fits) *Fits = true;
    if (ColCount < 1) return {};
    const char Delimiter = xdb2_SlotDelimiter(DBNo);
    return xdb2_RecordLine(StoredRecord(GatherShown(Form, TableNames, DBNo, ColCount, true), Delimiter), Delimiter,
                           Fits);
}

void xdb2_ClearBeforeData(TXdb2Form& Form) {
    Form.ForEach<Txdb2Label>([](Txdb2Label* L) { L->F_BeforeData.clear(); });
}

void xdb2_SetFontColors(TXdb2Form& Form, platform::TColor Color, platform::TColor ReadOnlyColor) {
    for (QObject* C : Form.Components()) {
        if (auto* N = dynamic_cast<Txdb2NumEdit*>(C);
            N && !N->Binding.FDBSource.empty() && !N->Binding.FieldName.empty())
            platform::SetPaletteColor(N, QPalette::Text, platform::clRed);
        if (auto* L = dynamic_cast<Txdb2Label*>(C); L && !L->FDBSource.empty())
            platform::SetPaletteColor(L, QPalette::WindowText, L->F_ReadOnly ? ReadOnlyColor : Color);
    }
}

std::string xdb2_CommaFormat(std::string_view Value) {
    std::string D = ReplaceAll(Value, ",", "");
    std::int64_t N = 0;
    if (!TryStrToInt64(D, N)) return std::string(Value);
    const bool Negative = N < 0;
    if (Negative) D = ReplaceAll(D, "-", "");
    const std::string Sign = Negative ? "-" : "";
    if (D.size() < 4) return Sign + D;
    const std::string Reversed = ReverseChars(D);
    std::string Grouped;
    for (size_t i = 0; i < Reversed.size(); ++i) {
        Grouped += Reversed[i];
        if ((i + 1) % 3 == 0 && i + 1 < Reversed.size()) Grouped += ',';
    }
    return Sign + ReverseChars(Grouped);
}

void xdb2_EditToLabel(TXdb2Form& Form, QWidget* Edit) {
    const TFieldBinding* B = nullptr;
    std::string Text;
    if (auto* E = dynamic_cast<Txdb2LEdit*>(Edit))
        B = &E->Binding, Text = E->Text();
    else if (auto* E = dynamic_cast<Txdb2CEdit*>(Edit))
        B = &E->Binding, Text = E->Text();
    else if (auto* E = dynamic_cast<Txdb2REdit*>(Edit))
        B = &E->Binding, Text = E->Text();
    else if (auto* E = dynamic_cast<Txdb2NumEdit*>(Edit))
        B = &E->Binding, Text = E->Text();
    auto* Memo = dynamic_cast<Txdb2Memo*>(Edit);
    if (Memo) B = &Memo->Binding;
    if (!B) return;
    Txdb2Label* Label = nullptr;
    for (QObject* C : Form.Components()) {
        auto* L = dynamic_cast<Txdb2Label*>(C);
        if (L && L->FDBSource == B->FDBSource && L->FieldName == B->FieldName) {
            Label = L;
            break;
        }
    }
    if (!Label) return;
    if (Memo) {
        if (Memo->blockCount() > Label->LineCount) Memo->undo();
        Memo->document()->clearUndoRedoStacks();
        Label->SetCaption(Memo->Text());
    } else {
        Label->SetCaption(Label->FieldType == tyComma ? xdb2_CommaFormat(Text) : Text);
    }
}
