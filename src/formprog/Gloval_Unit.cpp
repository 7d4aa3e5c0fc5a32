// The print-run state and the small routines of unit Gloval_Unit.
#include "formprog/Gloval_Unit.h"

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formprog/DataFileLines.h"
#include "formprog/FP_Text.h"
#include "formprog/U_9_99.h"
#include "platform/Files.h"

std::string Program_Dir;
std::string Exe_Name;

bool Debug_Kept() { return platform::FileExists(Program_Dir + "/Debug.Dat"); }

TPrintRun PrintRun;
std::array<double, 101> Pt2mm{};

namespace {
// Millimetres of 1 to 100 points, each rounded to whole 1/300 inch.
constexpr const char* Pt2mm_Text =
    "0.33867 0.67733 1.10067 1.43933 1.778 2.11667 2.45533 2.794 3.21733 3.556 3.89467 "
    "4.23333 4.572 4.91067 5.334 5.67267 6.01133 6.35 6.68867 7.02733 7.45067 7.78933 8.128 "
    "8.46667 8.80533 9.144 9.56733 9.906 10.24467 10.58333 10.922 11.26067 11.684 12.02267 "
    "12.36133 12.7 13.03867 13.37733 13.80067 14.13933 14.478 14.81667 15.15533 15.494 "
    "15.91733 16.256 16.59467 16.93333 17.272 17.61067 18.034 18.37267 18.71133 19.05 "
    "19.38867 19.72733 20.15067 20.48933 20.828 21.16667 21.50533 21.844 22.26733 22.606 "
    "22.94467 23.28333 23.622 23.96067 24.384 24.72267 25.06133 25.4 25.73867 26.07733 "
    "26.50067 26.83933 27.178 27.51667 27.85533 28.194 28.61733 28.956 29.29467 29.63333 "
    "29.972 30.31067 30.734 31.07267 31.41133 31.75 32.08867 32.42733 32.85067 33.18933 "
    "33.528 33.86667 34.20533 34.544 34.96733 35.306";
}  // namespace

void Init_Pt2mm_Table() {
    // The text is read once: every page sets the table up again.
    static const std::vector<double> Read = [] {
        std::vector<double> T(101, 0.0);
        for (int n = 1; n <= 100; ++n) T[static_cast<std::size_t>(n)] = Str2Float(GetWord(Pt2mm_Text, n));
        return T;
    }();
    for (int n = 1; n <= 100; ++n) Pt2mm[n] = Read[static_cast<std::size_t>(n)];
}

double Pt2mm_At(int Points) {
    if (Points < 1 || Points > 100) return 0;
    if (Pt2mm[1] == 0) Init_Pt2mm_Table();
    return Pt2mm[Points];
}

// ASCII letters compared regardless of case, without copies (the page run tests every line
// against every command word); the second byte of a character is compared as it is.
bool Begins_NoCase(std::string_view Text, std::string_view Prefix) {
    if (Prefix.size() > Text.size()) return false;
    for (std::size_t i = 0; i < Prefix.size(); ++i) {
        if (UpperAsciiChar(Text[i]) != UpperAsciiChar(Prefix[i])) return false;
        if (platform::IsCp932LeadByte(static_cast<unsigned char>(Text[i])) && i + 1 < Prefix.size()) {
            ++i;
            if (Text[i] != Prefix[i]) return false;
        }
    }
    return true;
}

std::string Get_MRT3_DATA(int ListNo, int Row, int Column) {
    const std::string n = std::to_string(ListNo);
    if (ListNo < 1 || ListNo > Max_MRT3_Lists) return "ERROR " + n + " は誤った番号です。[Get_MRT3_DATA]";
    const auto& List = PrintRun.MRT3_Lists[ListNo];
    if (List.empty()) return "ERROR " + n + " は存在しません。[Get_MRT3_DATA]";
    // A negative row is as far out of the list as one past its end.
    if (Row < 0 || Row >= static_cast<int>(List.size()))
        return "ERROR " + n + " の最大行数を越えています。[Get_MRT3_DATA]";
    const TFields F = Split_Fields(List[Row]);
    if (Column < 1 || Column > Fld_Count(F)) return "ERROR " + n + " の最大列数を越えています。[Get_MRT3_DATA]";
    return F[Column];
}

void Blank_ProgLines() {
    PrintRun.Prog_Lines.resize(Max_Prog_Lines);
    for (std::string& L : PrintRun.Prog_Lines) L.clear();
}

void Reset_PrintRun() {
    PrintRun = TPrintRun();
    Forget_DataFileLines();
    Reset_PageRunState();
    Reset_DrawState();
}
