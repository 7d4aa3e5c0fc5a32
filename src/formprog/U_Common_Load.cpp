// The form loaders and the form header (unit U_Common).
#include <algorithm>

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formprog/FP_Text.h"
#include "formprog/U_Common.h"
#include "platform/Files.h"

namespace {

// Record types that Load_FormProgram and Get_PageInfo accept, after Normal_RecordType has turned a
// blank type or SRT2 into SRT. The comparison is exact, so letter case matters.
const char* const Known_RecordTypes[] = {"SRT", "MRT", "MRT1", "MRT2", "MRT3", "GRT2"};

// Words whose presence (any letter case) shows a program line is plain text.
bool Line_IsPlain(std::string_view Line) {
    // Upper-casing once lets every test below ignore letter case. The PRT_, PRT- and END OF TABLE
    // words may stand anywhere in the line, while the words in the list only count when they start
    // it.
    const std::string U = UpperAscii(Line);
    if (U.find("PRT_") != std::string::npos || U.find("PRT-") != std::string::npos) return true;
    if (U.find("END OF TABLE") != std::string::npos) return true;
    static const char* const Words[] = {
        "V_POINT", "H_POINT",    "RESET_TABLE", "SET_PAPERSIZE", "SWAP_DATA_TITLE_FONT", "CLOSS_TEXT",
        "SHORT_",  "V_BOLDLINE", "H_BOLDLINE",  "V_DOUBLELINE",  "H_DOUBLELINE"};
    for (const char* W : Words)
        if (U.rfind(W, 0) == 0) return true;
    return false;
}

// The line up to its first byte 01 outside double quotes.
std::string Cut_At_01(std::string_view Line) {
    // PosOutsideQuotes is read as 1-based with 0 for no match, so "abc" + byte 01 + "def" gives 4
    // and the line keeps "abc". A byte 01 inside double quotes is not a cut point.
    const int p = PosOutsideQuotes("\x01", Line, 1, '"');
    return std::string(p > 0 ? Line.substr(0, p - 1) : Line);
}

// A Prt_Table line whose field 4 ends in "`" and nothing gets the section word NORMAL; the
// line is rebuilt from its fields.
void Normalise_TableLines(int From, int To) {
    // Slots from Max_Prog_Lines on are never touched. Every Prt_Table line is rejoined through
    // Join_Quoted whether or not it changed, so its quoting ends up in the form Join_Quoted gives.
    // Example: field 4 "Frame`" becomes "Frame`NORMAL", while "Frame`CHILD" and "Frame" are kept
    // as they are.
    for (int i = From; i <= To && i < Max_Prog_Lines; ++i) {
        if (!Begins_NoCase(PrintRun.Prog_Lines[i], "Prt_Table")) continue;
        TFields F = Split_Fields(PrintRun.Prog_Lines[i]);
        const std::string& F4 = Fld(F, 4);
        const auto q = F4.find('`');
        if (q != std::string::npos && F4.find('`', q + 1) == std::string::npos &&
            TrimControls(F4.substr(q + 1)).empty())
            Set_Fld(F, 4, F4.substr(0, q) + "`NORMAL");
        PrintRun.Prog_Lines[i] = Join_Quoted(F, Fld_Count(F));
    }
}

std::string TooLong_Message(std::string_view Form) {
    return "フォーム定義ファイル = \r\n\r\n" + std::string(Form) + "\r\n\r\n" +
           "の行数が 4999 を越えています。[ Pavisk ]";
}

}  // namespace

// Copies header fields 1 to 13 into PrintRun.BasicInfo by position. Fields 11 and 12 become 0 when
// they are not integer text.
void Get_BasicInfo(std::string_view HeaderLine) {
    const TFields F = Split_Fields(HeaderLine);
    PrintRun.BasicInfo.Field1 = Fld(F, 1);
    PrintRun.BasicInfo.Field2 = Fld(F, 2);
    PrintRun.BasicInfo.Orientation = Fld(F, 3);
    PrintRun.BasicInfo.Field4 = Fld(F, 4);
    PrintRun.BasicInfo.Field5 = Fld(F, 5);
    PrintRun.BasicInfo.Field6 = Fld(F, 6);
    PrintRun.BasicInfo.Field7 = Fld(F, 7);
    PrintRun.BasicInfo.Field8 = Fld(F, 8);
    PrintRun.BasicInfo.PaperSize = Fld(F, 9);
    PrintRun.BasicInfo.RecordType = Fld(F, 10);
    PrintRun.BasicInfo.Field11 = static_cast<std::int16_t>(IsIntegerText(Fld(F, 11)) ? Str2Int(Fld(F, 11)) : 0);
    PrintRun.BasicInfo.Field12 = static_cast<std::int16_t>(IsIntegerText(Fld(F, 12)) ? Str2Int(Fld(F, 12)) : 0);
    PrintRun.BasicInfo.Field13 = Fld(F, 13);
}

std::string FormFile_Of(std::string_view DataFileName) {
    // Only the first line is read: the records after it may run to hundreds of megabytes.
    std::string First;
    // The result is empty when the file can't be read, when field 1 is blank, or when the name
    // doesn't resolve inside Program_Dir. Unlike Find_FormFile, it does not check that the file
    // exists.
    if (!ReadFirstLine(DataFileName, First)) return std::string();
    const std::string Name = TrimControls(Fld(Split_Fields(First), 1));
    if (Name.empty()) return std::string();
    std::string Path;
    return platform::ResolveInsideFolder(Program_Dir, Name, Path) ? Path : std::string();
}

bool Find_FormFile(std::string_view Name, std::string& Path) {
    return platform::ResolveInsideFolder(Program_Dir, Name, Path) && platform::FileExists(Path);
}

std::string Msg_Unreadable(std::string_view DataFileName) {
    return "データファイル=\r\n\r\n" + std::string(DataFileName) + "\r\n\r\n" + " を読み込めません。";
}

bool Is_PlainForm(const std::vector<std::string>& Lines) {
    if (Lines.size() < 2) return true;  // nothing to unscramble
    for (std::size_t i = 1; i < Lines.size(); ++i)
        if (Line_IsPlain(Lines[i])) return true;
    return false;
}

std::string Normal_RecordType(std::string_view Field10) {
    const std::string T = TrimControls(Field10);
    if (T.empty() || T == "SRT2") return "SRT";
    return T;
}

bool Is_Known_RecordType(std::string_view Type) {
    for (const char* K : Known_RecordTypes)
        if (Type == K) return true;
    return false;
}

// Answer stays empty on success and becomes "ERROR CLOSE" after every message shown. Example:
// "a.dat,b.dat" splits into 2 parts and is refused before any file is opened.
void Load_FormProgram(std::string_view DataFileName, std::string& Answer) {
    Answer.clear();
    const std::string F(DataFileName);
    // The data-file name must be one name: a comma in it or a blank name ends the program.
    const int Parts = SplitToSlot0(ReplaceAll(F, "\r\n", ""), ",");
    if (Parts != 1) {
        ShowInfo("パラメータ・ファイル内の\r\n\r\n" + F + "\r\n\r\n" + "は誤りです。[ Pavisk ]");
        Answer = "ERROR CLOSE";
        return;
    }
    if (TrimControls(F).empty()) {
        ShowInfo("パラメータ・ファイルが空白です。[ Pavisk ]");
        Answer = "ERROR CLOSE";
        return;
    }
    PrintRun.DataFile = F;
    std::string First;
    if (!ReadFirstLine(F, First)) {
        ShowInfo(Msg_Unreadable(F) + "[ Pavisk ]\r\n\r\nプログラムが終了します。");
        Answer = "ERROR CLOSE";
        return;
    }
    PrintRun.Data_Scrambled = UpperAscii(First).find(".FMD") == std::string::npos;
    SetCompareMode(0);

    const std::string Name = TrimControls(Fld(Split_Fields(First), 1));
    const bool Found = Find_FormFile(Name, PrintRun.FormFile);
    if (RemoveSpaces(Name).empty()) {
        ShowInfo("フォーム定義ファイルが指定されていません。[ Pavisk ]\r\n\r\nプログラムが終了します。");
        Answer = "ERROR CLOSE";
        return;
    }
    std::vector<std::string> Lines;
    if (!Found || !ReadTextLines(PrintRun.FormFile, Lines)) {
        ShowInfo("フォーム定義ファイル = \r\n\r\n" + PrintRun.FormFile + "\r\n\r\n" + "が見つかりません。[ Pavisk ]" +
                 "\r\n\r\n" + "プログラムが終了します。");
        Answer = "ERROR CLOSE";
        return;
    }
    // An empty form file gives an empty header, so field 10 is blank, normalises to SRT and passes
    // the type check.
    const std::string Header = Lines.empty() ? std::string() : Lines[0];
    const TFields H = Split_Fields(Header);
    const std::string Type = Normal_RecordType(Fld(H, 10));
    if (!Is_Known_RecordType(Type)) {
        ShowInfo(PrintRun.FormFile + " の" + "\r\n\r\n" + "レコードタイプ= " + Fld(H, 10) +
                 " は不適切です。[ Pavisk ]");
        Answer = "ERROR CLOSE";
        return;
    }
    PrintRun.BasicInfo.RecordType = Type;
    Set_PaperSize(Fld(H, 9));

    PrintRun.Form_Scrambled = !Is_PlainForm(Lines);
    PrintRun.FormHeader_Line = Header;
    Blank_ProgLines();
    PrintRun.Prog_Count = 0;
    // The header is stored unscrambled in Prog_Lines[1]. Lines starting with ':' are dropped, so
    // later lines move up and Prog_Count counts only the lines kept.
    for (std::size_t k = 0; k < Lines.size(); ++k) {
        std::string L = (k > 0 && PrintRun.Form_Scrambled) ? UnscrambledCopy(Lines[k]) : Lines[k];
        if (!L.empty() && L[0] == ':') continue;
        // The check stops before slot Max_Prog_Lines, so Max_Prog_Lines - 1 is the last slot used.
        // On overflow the partial program is blanked, so no half-loaded form is left behind.
        if (PrintRun.Prog_Count + 1 >= Max_Prog_Lines) {
            ShowInfo(TooLong_Message(PrintRun.FormFile) + "\r\n\r\nプログラムが終了します。");
            Blank_ProgLines();
            PrintRun.Prog_Count = 0;
            Answer = "ERROR CLOSE";
            return;
        }
        PrintRun.Prog_Lines[++PrintRun.Prog_Count] = Cut_At_01(L);
    }
    Normalise_TableLines(1, PrintRun.Prog_Count);
}

// Unlike Load_FormProgram, the header is not stored. File line k goes to Prog_Lines[k + 1], which
// leaves slot 1 blank, puts the body from slot 2 on, and makes Prog_Count equal to the file's line
// count. Lines starting with ':' are kept. The length check runs on the raw line count before
// anything is stored.
bool Load_FormLines(std::string_view FormFileName) {
    std::vector<std::string> Lines;
    Blank_ProgLines();
    PrintRun.Prog_Count = 0;
    if (!ReadTextLines(FormFileName, Lines)) return false;
    if (static_cast<int>(Lines.size()) >= Max_Prog_Lines) {
        ShowInfo(TooLong_Message(FormFileName));
        return false;
    }
    PrintRun.Form_Scrambled = !Is_PlainForm(Lines);
    for (std::size_t k = 1; k < Lines.size(); ++k) {
        std::string L = PrintRun.Form_Scrambled ? UnscrambledCopy(Lines[k]) : Lines[k];
        // Every byte 01 is removed, quoted or not, instead of cutting at the first one as
        // Cut_At_01 does.
        L.erase(std::remove(L.begin(), L.end(), '\x01'), L.end());
        PrintRun.Prog_Lines[k + 1] = std::move(L);
    }
    PrintRun.Prog_Count = static_cast<int>(Lines.size());
    Normalise_TableLines(2, PrintRun.Prog_Count);
    return true;
}
