// Start-up state of Pavisk: the command line (option words and the data-file list), the
// program folder, the chart-angle hand-over file and the debug switch file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the command line asked for. Option words are matched without regard to letter case;
// everything else is the data-file list, kept as typed.
struct TCommandLine {
    std::string Param;               // the arguments joined by blanks, blanks inside one as chr(1)
    std::vector<std::string> Words;  // the words left after the options (the data-file list)
    int Param_Count = 0;             // number of words left: 0 none, > 1 malformed

    std::uint8_t Preview_Flag = 1;
    std::uint8_t DefaultPrinter_Flag = 0;
    std::uint8_t StartUp_Flag = 1;
    std::uint8_t UseMail_Flag = 0;
    std::uint8_t UseUtil_Flag = 0;
    std::uint8_t Associate_Flag = 0;
    std::uint8_t Color_Flag = 0;
    std::uint8_t EachPage_Flag = 0;
    std::uint8_t NoTotalPage_Flag = 0;
    std::uint8_t NoPage_Flag = 0;
    std::uint8_t LongHint_Flag = 0;
    std::uint8_t NoPrint_Flag = 0;
    std::string Print_Range = "ALL";  // "ALL", "CURPAGE", "NUMBER"
};

// The option words in the order they are looked for (the later range option wins).
extern const std::vector<std::string_view> Pavisk_Options;

// Parses the arguments (without the program name). Every occurrence of an option word is
// removed; an option word with more letters is not an option.
TCommandLine Parse_CommandLine(const std::vector<std::string>& Args);

// The data files named by the data-file word (Words[0]): split at ",", chr(1) back to a
// blank; an absolute path is taken as it is; a relative one is looked for in the program
// folder first, then in the current folder, and named in the program folder when it is in
// neither (so that the missing-file message shows where it was expected).
std::vector<std::string> Split_DataFiles(std::string_view Word, std::string_view ProgramDir);

// The chart-angle hand-over file: "Tmp_3D_Angle.Dat" in the program folder holding the
// horizontal and the vertical view angle separated by a comma. When it exists it is read,
// copied to "Tmp_3D_Angle.Dat1" and deleted. Angles that are not two whole numbers mean no
// angles (-9999), so a broken file never stops the start.
struct TViewAngles {
    std::int32_t H = -9999;
    std::int32_t V = -9999;
    bool FileFound = false;
};
TViewAngles Read_3D_AngleFile(std::string_view ProgramDir);

// The program folder rule: the folder of the executable, "" for a program in "/".
std::string Pavisk_ProgramDir(std::string_view ExePath);
// The executable's file name up to its first "."; the whole name when it has none (the
// programs have no ".exe" here, and the name is shown in captions and questions).
std::string Pavisk_ExeName(std::string_view ExePath);

constexpr const char* Pavisk_Version = "2.03";
