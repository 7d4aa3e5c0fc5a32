// Velbo's start-up state: the program folder, the job tables, the column-name lists with their
// duplicate check, the colour settings file, the clean-up at the end and the single copy.
#include "formfill/MainU_Start.h"

#include <sys/stat.h>

#include "VelboFixture.h"
#include "common/RXFuncs.h"
#include "formfill/forms/MainU.h"
#include "platform/Files.h"

TEST(VelboStart, ProgramFolderBaseNameAndColourFile) {
    struct Case {
        const char* Program;
        const char* ExeDir;
        const char* Base;
        const char* Ini;
        const char* Job1Table;
    };
    const Case Cases[] = {
        {"/opt/velbo/Velbo", "/opt/velbo", "Velbo", "/opt/velbo/Velbo.ini", "/opt/velbo/年次有給休暇届.XDB"},
        // two dots: the name up to the first one
        {"/opt/velbo/Velbo.v2.bin", "/opt/velbo", "Velbo", "/opt/velbo/Velbo.ini", "/opt/velbo/年次有給休暇届.XDB"},
        // the program in the root folder: its tables lie in the root itself
        {"/Velbo", "", "Velbo", "/Velbo.ini", "/年次有給休暇届.XDB"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Program);
        Reset_VelboState();
        EXPECT_EQ(Velbo_ExeDir(C.Program), C.ExeDir);
        EXPECT_EQ(Velbo_BaseName(C.Program), C.Base);
        EXPECT_EQ(Velbo_ColorFilePath(C.Program), C.Ini);
        Set_JobTables(Velbo_ExeDir(C.Program));
        EXPECT_EQ(VelboState.JobTables[1].Path, C.Job1Table);
    }
    Reset_VelboState();
}

TEST(VelboStart, JobTablesAndColumnLists) {
    Reset_VelboState();
    Set_JobTables("/p");
    const std::pair<const char*, const char*> Tables[] = {
        {"/p/年次有給休暇届.XDB", "休暇届"}, {"/p/出張報告書.XDB", "出張報告"}, {"/p/私有車両.XDB", "私有車両"}};
    for (int Job = 1; Job <= 3; ++Job) {
        EXPECT_EQ(VelboState.JobTables[Job].Path, Tables[Job - 1].first);
        EXPECT_EQ(VelboState.JobTables[Job].Name, Tables[Job - 1].second);
        EXPECT_EQ(VelboState.JobTables[Job].No, std::to_string(Job));
    }
    Set_FieldLists();
    EXPECT_FALSE(VelboState.FieldDefinitionError);
    const int Counts[] = {0, 19, 155, 283};
    for (int Job = 1; Job <= 3; ++Job) {
        EXPECT_EQ(WordCount(VelboState.FieldList[Job]), Counts[Job]) << Job;
        EXPECT_EQ(GetWord(VelboState.FieldList[Job], 1) + " " + GetWord(VelboState.FieldList[Job], 2) + " " +
                      GetWord(VelboState.FieldList[Job], 3),
                  "SEQID 作成日 更新日時");
    }
    // Spot checks across the numbered runs of job 2 and job 3.
    const std::tuple<int, int, const char*> Words[] = {
        {2, 35, "期限日"},    {2, 36, "年月a1"},      {2, 103, "交通費17"}, {2, 104, "交通費計"}, {2, 105, "残業有無"},
        {2, 106, "年月b1"},   {2, 127, "手当計"},     {2, 149, "宿泊費計"}, {2, 155, "払戻金額"}, {3, 10, "月日1"},
        {3, 279, "承認印27"}, {3, 283, "使用目的28"}, {1, 19, "備考"}};
    for (const auto& [Job, N, W] : Words) EXPECT_EQ(GetWord(VelboState.FieldList[Job], N), W) << Job << " " << N;
    EXPECT_EQ(VelboState.FieldList[1], RespaceWords(VelboState.FieldList[1], 1, ' '));
    Reset_VelboState();
}

TEST(VelboStart, ColumnListNamingAColumnTwiceIsAnError) {
    const struct {
        int Job;
        const char* List;
        bool Error;
    } Cases[] = {
        {2, "SEQID 作成日 更新日時 A  B   C", false},
        {2, "SEQID 作成日 更新日時 A B A", true},
        {3, "SEQID 作成日 更新日時 X X", true},
    };
    for (const auto& C : Cases) {
        Reset_VelboState();
        for (int Job = 1; Job <= 3; ++Job) VelboState.FieldList[Job] = "SEQID 作成日 更新日時";
        VelboState.FieldList[C.Job] = C.List;
        Check_FieldLists();
        EXPECT_EQ(VelboState.FieldDefinitionError, C.Error) << C.List;
    }
    // Lists 1 and 2 end with one blank between names.
    EXPECT_EQ(VelboState.FieldList[2], "SEQID 作成日 更新日時");
    Reset_VelboState();
    VelboState.FieldList[2] = "  A   B ";
    Check_FieldLists();
    EXPECT_EQ(VelboState.FieldList[2], "A B");
    Reset_VelboState();
}

class ColourSettings : public VelboFolder {};

TEST_F(ColourSettings, KeysDefaultsAndBadFiles) {
    using namespace std::literals;
    using platform::TColor;
    struct Case {
        const char* Name;
        bool File;
        std::string_view Text;
        TColor Kanji, Alpha, Num, Data, DataBack, RefData, RefDataBack;
        std::uintmax_t Size = 0;  // the file made this large (sparse) after the text
    };
    const Case Cases[] = {
        {"no file", false, "", 0xB5FFFF, 0xBFFFBF, 0xFFFFAA, 0x800000, 0xBFFFBF, 255, 0xFFFFFF},
        {"only Kanji", true, "[Color]\r\nKanji=255\r\n", 255, 0xBFFFBF, 0xFFFFAA, 0x800000, 0xBFFFBF, 255, 0xFFFFFF},
        {"every key", true,
         "[Color]\r\nKanji=1\r\nAlpha=2\r\nNum=3\r\nData_Color=4\r\nData_Backcolor=5\r\nRef_Data_Color =6\r\n"
         "Ref_Data_BackColor=7\r\n",
         1, 2, 3, 4, 5, 6, 7},
        // the key without its trailing blank is another key
        {"key without the blank", true, "[Color]\r\nRef_Data_Color=123\r\n", 0xB5FFFF, 0xBFFFBF, 0xFFFFAA, 0x800000,
         0xBFFFBF, 255, 0xFFFFFF},
        {"another section", true, "[Colour]\r\nKanji=1\r\n", 0xB5FFFF, 0xBFFFBF, 0xFFFFAA, 0x800000, 0xBFFFBF, 255,
         0xFFFFFF},
        {"garbage", true, "\x01\xFF\x00[Color\r\nKanji==\xFE\r\nAlpha=12x\r\n=\r\n[Color]\r\nNum"sv, 0xB5FFFF, 0xBFFFBF,
         0xFFFFAA, 0x800000, 0xBFFFBF, 255, 0xFFFFFF},
        // no file a person writes: read as none, not allocated whole
        {"100 MB", true, "[Color]\r\nKanji=255\r\n", 0xB5FFFF, 0xBFFFBF, 0xFFFFAA, 0x800000, 0xBFFFBF, 255, 0xFFFFFF,
         100u << 20},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reset_VelboState();
        std::filesystem::remove(Path("Velbo.ini"));
        if (C.File) WriteTextFile(Path("Velbo.ini"), C.Text);
        if (C.Size) std::filesystem::resize_file(Path("Velbo.ini"), C.Size);
        Velbo_FormCreate(Path("Velbo.x.y"));
        EXPECT_EQ(VelboState.KanjiColor, C.Kanji);
        EXPECT_EQ(VelboState.AlphaColor, C.Alpha);
        EXPECT_EQ(VelboState.NumColor, C.Num);
        EXPECT_EQ(VelboState.DataColor, C.Data);
        EXPECT_EQ(VelboState.DataBackColor, C.DataBack);
        EXPECT_EQ(VelboState.RefDataColor, C.RefData);
        EXPECT_EQ(VelboState.RefDataBackColor, C.RefDataBack);
    }
    EXPECT_TRUE(Sink.entries.empty());
}

class CleanUp : public VelboFolder {};

// The clean-up takes the leftovers of Velbo's own interrupted writes and nothing else: not the
// user's files that begin with "Tmp", not files of other programs' masks, not the tables.
TEST_F(CleanUp, DeletesOnlyTheLeftoversOfThisProgramsWrites) {
    const std::string Dead = "999999999";  // no process has this number
    const std::vector<std::pair<std::string, bool>> Files = {
        {"年次有給休暇届.XDB", true},
        {"出張報告書.XDB", true},
        {"Profile.Dat", true},
        {"PrintFile.niv", true},
        {"Tmp_letter.txt", true},
        {"TmpNotes", true},
        {"tmp_3D_Angle.Dat", true},
        {"old.XDBx", true},
        {"$$年次有給休暇届.XDB", true},
        {".年次有給休暇届.XDB.vp-tmp-" + Dead, false},
        {".出張報告書.XDB.vp-tmp-" + Dead, false},
        {".私有車両.XDB.vp-tmp-" + Dead, false},
        {".Profile.Dat.vp-tmp-" + Dead, false},
        {".PrintFile.niv.vp-tmp-" + Dead, false},
        {".other.XDB.vp-tmp-" + Dead, true},
        {".Profile.Dat.vp-tmp-1", true},  // a writer that still runs
    };
    for (const auto& [Name, Stays] : Files) WriteTextFile(Path(Name), "x");
    Velbo_CleanUp(VelboState.ExeDir);
    for (const auto& [Name, Stays] : Files) EXPECT_EQ(platform::FileExists(Path(Name)), Stays) << Name;
}

TEST(VelboStart, ASecondCopyIsToldAndEnds) {
    // A runtime folder of this test's own, so that no running Velbo takes part.
    char Template[] = "/tmp/velbo_lockXXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    chmod(Template, 0700);
    const QByteArray Old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", Template);
    platform::RecordingMessageSink Sink;
    platform::ScopedMessageSink Scope(Sink);
    EXPECT_FALSE(Velbo_SecondCopy());
    EXPECT_TRUE(Sink.entries.empty());
    EXPECT_TRUE(Velbo_SecondCopy());
    ASSERT_EQ(Sink.Texts(), std::vector<std::string>{"Velbo は既に実行中です。"});
    EXPECT_EQ(Sink.entries[0].kind, platform::MessageKind::Plain);
    qputenv("XDG_RUNTIME_DIR", Old);
    std::filesystem::remove_all(Template);
}
