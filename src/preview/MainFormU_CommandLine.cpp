/*
 * Turns the argument list into a TCommandLine. The arguments are joined into Param with inner
 * blanks written as chr(1). Option words are matched case-blind against Pavisk_Options, applied
 * and removed, and whatever is left is the data-file list. Split_DataFiles then resolves one such
 * word into paths. Read_3D_AngleFile consumes the chart-angle hand-over file, and two helpers
 * derive the program folder and the bare executable name.
 */
#include "preview/MainFormU_CommandLine.h"

#include "common/RXFiles.h"
#include "common/Y_Utility2.h"
#include "platform/Files.h"

// The table order decides among the three -PAGE_ options, not the order on the command line:
// "-page_number -page_all" ends as "NUMBER" because -PAGE_NUMBER is handled last.
const std::vector<std::string_view> Pavisk_Options = {
    "-NOPREVIEW",     "-DEFAULTPRINTER", "-NOSTARTUP",   "-USE_MAIL",    "-USE_UTIL",
    "-EXE_ASSOCIATE", "-COLOR",          "-EACHPAGE",    "-NOTOTALPAGE", "-NOPAGE",
    "-PAGE_ALL",      "-PAGE_CURPAGE",   "-PAGE_NUMBER", "-LONGHINT",    "-NOPRINT",
};

namespace {

void SetOption(TCommandLine& C, std::string_view Option) {
    // Only words that equal a table entry get here; anything else would leave C unchanged.
    if (Option == "-NOPREVIEW")
        C.Preview_Flag = 0;
    else if (Option == "-DEFAULTPRINTER")
        C.DefaultPrinter_Flag = 1;
    else if (Option == "-NOSTARTUP")
        C.StartUp_Flag = 0;
    else if (Option == "-USE_MAIL")
        C.UseMail_Flag = 1;
    else if (Option == "-USE_UTIL")
        C.UseUtil_Flag = 1;
    else if (Option == "-EXE_ASSOCIATE")
        C.Associate_Flag = 1;
    else if (Option == "-COLOR")
        C.Color_Flag = 1;
    else if (Option == "-EACHPAGE")
        C.EachPage_Flag = 1;
    else if (Option == "-NOTOTALPAGE")
        C.NoTotalPage_Flag = 1;
    else if (Option == "-NOPAGE")
        C.NoPage_Flag = 1;
    else if (Option == "-PAGE_ALL")
        C.Print_Range = "ALL";
    else if (Option == "-PAGE_CURPAGE")
        C.Print_Range = "CURPAGE";
    else if (Option == "-PAGE_NUMBER")
        C.Print_Range = "NUMBER";
    else if (Option == "-LONGHINT")
        C.LongHint_Flag = 1;
    else if (Option == "-NOPRINT")
        C.NoPrint_Flag = 1;
}

}  // namespace

TCommandLine Parse_CommandLine(const std::vector<std::string>& Args) {
    TCommandLine C;
    // One word per argument: blanks inside an argument stand as chr(1), so a folder name with
    // a blank stays one word.
    std::vector<std::string> Words;
    for (const std::string& A : Args) {
        std::string W = A;
        for (char& Ch : W)
            if (Ch == ' ') Ch = '\x01';
        if (!C.Param.empty()) C.Param += ' ';
        C.Param += W;
        // An empty argument still adds a blank to Param but gives no word.
        if (!W.empty()) Words.push_back(W);
    }
    // Param always ends with a blank: {"a b", "-color"} gives "a\x01b -color ", still in the
    // letter case as typed.
    C.Param += ' ';
    // Options in table order, every occurrence removed; the later range option wins.
    for (std::string_view Option : Pavisk_Options) {
        for (auto It = Words.begin(); It != Words.end();) {
            // Whole-word, upper-cased comparison, so "-color" matches but "-COLORS" stays a
            // data-file word.
            if (UpperAscii(*It) == Option) {
                SetOption(C, Option);
                It = Words.erase(It);
            } else {
                ++It;
            }
        }
    }
    C.Words = Words;
    // Counts only the leftover words, so a command line made of options alone gives 0.
    C.Param_Count = static_cast<int>(Words.size());
    return C;
}

std::vector<std::string> Split_DataFiles(std::string_view Word, std::string_view ProgramDir) {
    std::vector<std::string> Files;
    // The fields go into the shared FieldSlot1 and are read back by a 1-based index.
    const int N = SplitToSlot1(Word, ",");
    for (int I = 1; I <= N; ++I) {
        std::string Item = SlotField(FieldSlot1, I);
        for (char& Ch : Item)
            if (Ch == '\x01') Ch = ' ';
        Item = platform::NormalizeSeparators(Item);
        // An absolute path is kept without any existence check.
        if (platform::IsAbsolutePath(Item)) {
            Files.push_back(Item);
            continue;
        }
        const std::string InProgram = platform::JoinPath(ProgramDir, Item);
        // The program folder wins over the current folder when the file exists in both.
        if (!platform::FileExists(InProgram)) {
            const std::string InCurrent = platform::ExpandPath(Item);
            if (platform::FileExists(InCurrent)) {
                Files.push_back(InCurrent);
                continue;
            }
        }
        // A name found in neither folder is still reported under the program folder.
        Files.push_back(InProgram);
    }
    return Files;
}

TViewAngles Read_3D_AngleFile(std::string_view ProgramDir) {
    TViewAngles A;
    const std::string Name = platform::JoinPath(ProgramDir, "Tmp_3D_Angle.Dat");
    if (!platform::FileExists(Name)) return A;
    A.FileFound = true;
    std::string Text;
    if (ReadTextFile(Name, Text) >= 0) {
        // Line breaks are removed before splitting, so "30,45\r\n" parses as 30 and 45.
        Text = ReplaceAll(Text, "\r\n", "");
        std::vector<std::string> Fields;
        const int N = SplitToSlot0(Text, ",");
        std::int32_t H = 0, V = 0;
        // Both fields must parse, otherwise neither is set: "30,x" leaves H and V at -9999.
        if (N >= 2 && TryStrToInt(TrimHalfSpaces(SlotField(FieldSlot0, 1)), H) &&
            TryStrToInt(TrimHalfSpaces(SlotField(FieldSlot0, 2)), V)) {
            A.H = H;
            A.V = V;
        }
    }
    // The file is copied to the kept name and deleted even when it could not be read or parsed, so
    // each hand-over is consumed once.
    const std::string Kept = platform::JoinPath(ProgramDir, "Tmp_3D_Angle.Dat1");
    platform::DeleteFileAt(Kept);
    CopyFileTo(Name, Kept);
    platform::DeleteFileAt(Name);
    return A;
}

std::string Pavisk_ProgramDir(std::string_view ExePath) { return platform::ProgramFolderOf(ExePath); }

std::string Pavisk_ExeName(std::string_view ExePath) {
    const std::string Name = platform::NameOfPath(ExePath);
    const auto Dot = Name.find('.');
    // Cuts at the first dot: "pavisk.bin.old" gives "pavisk".
    return Dot == std::string::npos ? Name : Name.substr(0, Dot);
}
