/*
 * Prepares the shared VelboState at start. It sets the paths of the three job tables beside the
 * program and builds each job's space-separated field list, checked for repeated names. It also
 * reads the colours from an ini file named after the program. Velbo_FormCreate runs these steps in
 * order, first setting the ExeDir that the table paths use. The file also lists the files the
 * program writes, so that RemoveWriteLeftovers can clear what those writes left behind.
 */
#include "formfill/MainU_Start.h"

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formbind/Xdb2Funcs.h"
#include "formbind/Xdb2Globals.h"
#include "formfill/ProfileU_File.h"
#include "platform/Files.h"
#include "platform/IniFile.h"

namespace {

// Names N + "1" .. N + Count for each of the stems, interleaved row by row: "年月a1 明細1 ..".
std::string NumberedNames(std::initializer_list<const char*> Stems, int Count) {
    // Each name is preceded by a blank, so ({"a", "b"}, 2) gives " a1 b1 a2 b2", and callers
    // append it straight after the previous word.
    std::string S;
    for (int N = 1; N <= Count; ++N)
        for (const char* Stem : Stems) S += std::string(" ") + Stem + std::to_string(N);
    return S;
}

struct TJobFile {
    const char* File;
    const char* Name;
    const char* No;
};
// Entry 0 is empty, so a job number from 1 to 3 indexes the table directly.
constexpr TJobFile JobFiles[4] = {
    {"", "", ""},
    {"年次有給休暇届.XDB", "休暇届", "1"},
    {"出張報告書.XDB", "出張報告", "2"},
    {"私有車両.XDB", "私有車両", "3"},
};

constexpr const char* PrintFileName = "PrintFile.niv";

}  // namespace

std::string Velbo_ExeDir(std::string_view ProgramPath) { return platform::ProgramFolderOf(ProgramPath); }

// Cuts at the first dot, so "a.b.exe" gives "a".
std::string Velbo_BaseName(std::string_view ProgramPath) {
    const std::string Name = platform::NameOfPath(ProgramPath);
    return Name.substr(0, Name.find('.'));
}

std::string Velbo_ColorFilePath(std::string_view ProgramPath) {
    return platform::JoinPath(Velbo_ExeDir(ProgramPath), Velbo_BaseName(ProgramPath) + ".ini");
}

std::string Velbo_JobFieldList(int Job) {
    switch (Job) {
    case 1:
        return "SEQID 作成日 更新日時 申請年 申請月 申請日 申請番号 所属組織名 社員番号 氏名 開始年 開始月 開始日 "
               "終了年 終了月 終了日 期間 事由 備考";
    case 2:
        return "SEQID 作成日 更新日時 申請年 申請月 申請日 申請番号 所属組織名 社員番号 氏名 開始年 開始月 開始日 "
               "開始時 開始分 直行 終了年 終了月 終了日 終了時 終了分 直帰 期間 出張先 連絡先部課 連絡先相手 "
               "連絡先電話 連絡先内線 出張目的 前受金有無 前受金額 報告書有無 期限年 期限月 期限日" +
               NumberedNames({"年月a", "明細", "手段", "交通費"}, 17) + " 交通費計 残業有無" +
               NumberedNames({"年月b", "休日残業", "手当金額"}, 7) + " 手当計" +
               NumberedNames({"年月c", "宿泊場所", "宿泊費"}, 7) +
               " 宿泊費計 その他 その他費用計 総合計 前受金 請求金額 払戻金額";
    case 3:
        // Job 3 has 27 full rows of ten columns and a 28th row of only four.
        return "SEQID 作成日 更新日時 年 月度 氏名 車両名 排気量 登録番号" +
               NumberedNames({"月日", "曜日", "使用区間", "使用目的", "発メータ", "着メータ", "走行距離", "有料道路代",
                              "使用者", "承認印"},
                             27) +
               " 月日28 曜日28 使用区間28 使用目的28";
    default: return {};
    }
}

void Set_JobTables(std::string_view ExeDir) {
    for (int Job = 1; Job <= 3; ++Job)
        VelboState.JobTables[Job] = {FixDrivePath(platform::JoinPath(ExeDir, JobFiles[Job].File)), JobFiles[Job].Name,
                                     JobFiles[Job].No};
}

void Set_FieldLists() {
    for (int Job = 1; Job <= 3; ++Job) VelboState.FieldList[Job] = Velbo_JobFieldList(Job);
    Check_FieldLists();
}

void Check_FieldLists() {
    // Any repeated word in a job's list sets FieldDefinitionError; nothing here clears it.
    for (int Job = 1; Job <= 3; ++Job)
        if (!xdb2_DuplicateWords(VelboState.FieldList[Job]).empty()) VelboState.FieldDefinitionError = true;
    for (int Job = 1; Job <= 2; ++Job) VelboState.FieldList[Job] = RespaceWords(VelboState.FieldList[Job], 1, ' ');
}

void Read_ColorSettings(std::string_view IniPath) {
    const platform::IniFile Ini(IniPath);
    // Reads Key in the Color section as an integer, passing the colour's default as the fallback,
    // and casts the result back to a colour.
    const auto Read = [&Ini](const char* Key, platform::TColor Default) {
        return static_cast<platform::TColor>(Ini.ReadInteger("Color", Key, static_cast<std::int32_t>(Default)));
    };
    VelboState.KanjiColor = Read("Kanji", DefaultKanjiColor);
    VelboState.AlphaColor = Read("Alpha", DefaultAlphaColor);
    VelboState.NumColor = Read("Num", DefaultNumColor);
    VelboState.DataColor = Read("Data_Color", DefaultDataColor);
    VelboState.DataBackColor = Read("Data_Backcolor", DefaultDataBackColor);
    VelboState.RefDataColor = Read("Ref_Data_Color ", DefaultRefDataColor);  // the key ends with a blank
    VelboState.RefDataBackColor = Read("Ref_Data_BackColor", DefaultRefDataBackColor);
}

void Velbo_FormCreate(std::string_view ProgramPath) {
    // ExeDir is set first because the table paths are built from it; the ini path is derived from
    // ProgramPath directly.
    VelboState.ExeDir = Velbo_ExeDir(ProgramPath);
    Set_JobTables(VelboState.ExeDir);
    Set_FieldLists();
    Read_ColorSettings(Velbo_ColorFilePath(ProgramPath));
}

// The three job tables, the profile file and the print file, each joined to ExeDir.
std::vector<std::string> Velbo_WrittenFiles(std::string_view ExeDir) {
    std::vector<std::string> Files;
    for (int Job = 1; Job <= 3; ++Job) Files.push_back(platform::JoinPath(ExeDir, JobFiles[Job].File));
    Files.push_back(platform::JoinPath(ExeDir, ProfileFileName));
    Files.push_back(platform::JoinPath(ExeDir, PrintFileName));
    return Files;
}

void Velbo_CleanUp(std::string_view ExeDir) {
    for (const std::string& File : Velbo_WrittenFiles(ExeDir)) platform::RemoveWriteLeftovers(File);
}
