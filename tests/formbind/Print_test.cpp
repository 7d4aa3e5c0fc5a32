// The print hand-off: the print data file as the interpreter's loader reads it back, Pavisk's
// argument list and the wait with the window hidden and disabled (through a stand-in program
// that notes what it was given), the refusals, and one real run of the built Pavisk printing
// directly on its built-in PDF printer under a private X server.
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "../common/ScratchFolder.h"
#include "PrintDesk.h"
#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "fieldctrls/Xdb2Label.h"
#include "formbind/Xdb2Funcs.h"
#include "formprog/FP_Text.h"
#include "formprog/Gloval_Unit.h"
#include "formprog/PageLoad.h"
#include "platform/Cp932.h"
#include "platform/Messages.h"

namespace {

// The columns of job 1 (the annual leave request), the table its form prints.
const std::string Job1Columns =
    "SEQID 作成日 更新日時 申請年 申請月 申請日 申請番号 所属組織名 社員番号 氏名 開始年 "
    "開始月 開始日 終了年 終了月 終了日 期間 事由 備考";

// What the stand-in Pavisk leaves beside itself: its arguments one a line, and a copy of the
// data file it was started on. It takes a little while, so that the wait can be watched.
const char* StandInPavisk =
    "#!/bin/sh\n"
    "cd \"$(dirname \"$0\")\"\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n"
    "cp \"$1\" seen.niv\n"
    "sleep 0.3\n";

std::string Columns(const std::string& Words, char Delim) {
    std::string Line;
    for (int I = 1; I <= WordCount(Words); ++I) Line += (I > 1 ? std::string(1, Delim) : "") + GetWord(Words, I);
    return Line;
}

std::string Read(const std::string& Path) {
    std::string Text;
    return ReadTextFile(Path, Text) < 0 ? std::string("<none>") : Text;
}

class PrintHandOff : public ::testing::Test {
protected:
    ScratchFolder Folder{"formbind-print"};
    platform::RecordingMessageSink Sink;
    platform::ScopedMessageSink Scoped{Sink};
    QWidget Window;
    TXdb2Form Form{&Window};
    std::vector<Txdb2Label*> Labels;  // columns 3 to 18, in column order
    std::string Program, Table, DataPath;

    void SetUp() override {
        Reset_VelboState();
        // A program folder whose name a one-string command line would cut or unquote.
        Program = Folder / "my \"prog\" dir";
        ASSERT_TRUE(std::filesystem::create_directory(Program));
        VelboState.ExeDir = Program;
        DataPath = Program + "/PrintFile.niv";
        VelboState.JobTables[1] = {Program + "/job1.XDB", "休暇届", "1"};
        for (int C = 3; C <= 18; ++C) {
            auto* L = Form.Add(new Txdb2Label(&Window));
            L->FieldName = GetWord(Job1Columns, C + 1);
            L->FDBSource = "休暇届";
            Labels.push_back(L);
        }
        MakeTable('\t');
    }

    void MakeTable(char Delim) {
        Table = VelboState.JobTables[1].Path;
        ASSERT_GT(WriteTextFile(Table, Columns(Job1Columns, Delim) + "\r\n"), 0);
    }
    void InstallStandIn() {
        ASSERT_GT(WriteTextFile(Program + "/Pavisk", StandInPavisk), 0);
        ASSERT_EQ(chmod((Program + "/Pavisk").c_str(), 0755), 0);
    }
    void Print(int Preview, std::string_view Company = "株式会社テスト") {
        xdb2_PrintForm(1, Table, Form, Company, 1, 0, "休暇届", "年次有給休暇届.fmd", DataPath, Preview);
    }
    std::vector<std::string> Arguments() { return SplitLines(Read(Program + "/args.txt")); }
};

TEST_F(PrintHandOff, StartsPaviskWithItsArgumentListAndNoShell) {
    InstallStandIn();
    Window.show();
    struct Case {
        int Preview;
        std::vector<std::string> Args;
    };
    for (const Case& C : {Case{1, {DataPath, "-LONGHINT", "-COLOR", "-NOSTARTUP"}},
                          Case{0, {DataPath, "-LONGHINT", "-COLOR", "-NOSTARTUP", "-NOPREVIEW"}}}) {
        std::remove((Program + "/args.txt").c_str());
        bool Seen = false, HiddenMeanwhile = false, DisabledMeanwhile = false;
        QTimer::singleShot(100, [&] {
            Seen = true;
            HiddenMeanwhile = !Window.isVisible();
            DisabledMeanwhile = !Window.isEnabled();
        });
        Print(C.Preview);
        EXPECT_EQ(Arguments(), C.Args) << C.Preview;
        EXPECT_TRUE(Seen && HiddenMeanwhile && DisabledMeanwhile) << "the window waits hidden and disabled";
        EXPECT_TRUE(Window.isVisible() && Window.isEnabled()) << "and is back afterwards";
        // The file stays in the program folder; preview and print write the same file.
        EXPECT_EQ(Read(Program + "/seen.niv"), Read(DataPath));
    }
    EXPECT_TRUE(Sink.Texts().empty());
}

// Every value lands in the field the record numbers it by, read back as Pavisk reads it:
// field 1 the company, field n column n-1, whatever commas, quotes, tabs and line breaks the
// values and the company hold.
TEST_F(PrintHandOff, InterpreterReadsEveryValueInTheFieldOfItsColumn) {
    const std::vector<std::string> Awkward = {"1,5",        "say \"hi\"", "5\"",    "a\tb", "line1\r\nline2",
                                              "表示ソフト", ",lead",      "trail,", "\"q,x"};
    for (const std::string& Company : {std::string("株式会社テスト"), std::string("山田商事,大阪支店")}) {
        for (const char Delim : {'\t', ','}) {
            MakeTable(Delim);
            for (size_t I = 0; I < Labels.size(); ++I)
                Labels[I]->SetCaption(I < Awkward.size() ? Awkward[I] : "値" + std::to_string(I + 3));
            Print(1, Company);
            const std::vector<std::string> Lines = SplitLines(Read(DataPath));
            ASSERT_EQ(Lines.size(), 6u);
            EXPECT_EQ(Lines[0], "年次有給休暇届.fmd");
            Read_DataLists(DataPath);
            ASSERT_EQ(PrintRun.Data_Records.size(), 1u);
            EXPECT_EQ(PrintRun.Data_Father, std::vector<std::string>{"Father"});
            const TFields F = Split_Padded(PrintRun.Data_Records[0]);
            EXPECT_EQ(Fld(F, 1), Company);
            EXPECT_EQ(Fld(F, 2), "");  // the creation and update times: the form has none
            EXPECT_EQ(Fld(F, 3), "");
            for (size_t I = 0; I < Labels.size(); ++I) {
                // As the drawing routines show it: "\r" a line break, byte 06 a double quote.
                const std::string Shown =
                    ReplaceAll(ReplaceAll(Fld(F, static_cast<int>(I) + 4), "\\r", "\r\n"), "\x06", "\"");
                // The gather of a TAB table makes a TAB a blank.
                const std::string Typed = Labels[I]->Caption();
                EXPECT_EQ(Shown, Delim == '\t' ? ReplaceAll(Typed, "\t", " ") : Typed)
                    << "column " << I + 3 << " delimiter " << int(Delim);
            }
            EXPECT_EQ(Fld(F, 20), "");
        }
    }
}

// A line break of any form (CR LF, a lone LF or a lone CR, as a paste gives them) in a value
// or in the company is written as the two characters "\r": Pavisk cuts its lines at each of
// them, and a raw one would make the record two and shift the values.
TEST_F(PrintHandOff, ALineBreakOfAnyFormStaysInsideItsField) {
    InstallStandIn();
    for (const char Delim : {'\t', ','}) {
        MakeTable(Delim);
        Labels[0]->SetCaption("a\nb");
        Labels[1]->SetCaption("x\ry");
        Labels[2]->SetCaption("p\r\nq");
        Labels[3]->SetCaption("\n\r");  // two breaks: a lone LF, then a lone CR
        Print(1, "株式会社\nテスト");
        EXPECT_EQ(SplitLines(Read(DataPath)).size(), 6u) << "delimiter " << int(Delim);
        Read_DataLists(DataPath);
        EXPECT_EQ(PrintRun.Data_Records.size(), 1u);
        if (PrintRun.Data_Records.empty()) continue;
        const TFields F = Split_Padded(PrintRun.Data_Records[0]);
        EXPECT_EQ(Fld(F, 1), "株式会社\\rテスト");
        EXPECT_EQ(Fld(F, 4), "a\\rb");
        EXPECT_EQ(Fld(F, 5), "x\\ry");
        EXPECT_EQ(Fld(F, 6), "p\\rq");
        EXPECT_EQ(Fld(F, 7), "\\r\\r");
        EXPECT_EQ(Fld(F, 8), "");
    }
}

TEST_F(PrintHandOff, FormWithoutValuesWritesTheCompanyAndEmptyColumns) {
    InstallStandIn();
    Print(0);
    EXPECT_EQ(Read(DataPath), "年次有給休暇届.fmd\r\nHeader\r\nFooter\r\nFather\r\nMother\r\n株式会社テスト" +
                                  std::string(18, ',') + "\r\n");
}

// The bytes of the record for values that hold commas, double quotes, blanks, a TAB and line
// breaks (typed or as "\r"), from a "," and from a TAB table.
TEST_F(PrintHandOff, RecordIsWrittenByteForByte) {
    const std::vector<std::string> Awkward = {"1,5", "say \"hi\"", "a\tb", "一\r\n二", "x\\ry", " 空 白 ", "", "z"};
    struct TCase {
        char Delim;
        std::string Record;
    };
    const std::vector<TCase> Cases = {
        {',', "\"株,式\",,,\"1,5\",say \x06hi\x06,a\tb,一\\r二,x\\ry, 空 白 ,,z" + std::string(8, ',')},
        {'\t', "\"株,式\",,,\"1,5\",say \x06hi\x06,a b,一\\r二,x\\ry, 空 白 ,,z" + std::string(8, ',')},
    };
    InstallStandIn();
    for (const TCase& C : Cases) {
        MakeTable(C.Delim);
        for (size_t I = 0; I < Labels.size(); ++I) Labels[I]->SetCaption(I < Awkward.size() ? Awkward[I] : "");
        Print(0, "株,式");
        EXPECT_EQ(Read(DataPath), "年次有給休暇届.fmd\r\nHeader\r\nFooter\r\nFather\r\nMother\r\n" + C.Record + "\r\n")
            << "delimiter " << int(C.Delim);
    }
}

TEST_F(PrintHandOff, DataFileThatCannotBeWrittenStartsNoPavisk) {
    InstallStandIn();
    const std::string Old = "年次有給休暇届.fmd\r\nHeader\r\nFooter\r\nFather\r\nMother\r\n別の記録,古い値\r\n";
    ASSERT_GT(WriteTextFile(DataPath, Old), 0);
    ASSERT_EQ(chmod(DataPath.c_str(), 0444), 0);
    Window.show();
    Print(1);
    EXPECT_EQ(Read(Program + "/args.txt"), "<none>") << "Pavisk must not print the older file";
    EXPECT_EQ(Read(DataPath), Old);
    EXPECT_EQ(Sink.Texts(),
              std::vector<std::string>{"印刷データファイルを書き込めないため、印刷を中止しました。\r\n\r\n( " +
                                       DataPath + " )"});
    EXPECT_TRUE(Window.isVisible() && Window.isEnabled());
}

// The data file is the program's own: a symbolic link in its place is replaced by the file and
// what it pointed to, outside the program folder, stays as it was.
TEST_F(PrintHandOff, DataFileThatIsALinkIsReplacedAndItsTargetLeftAlone) {
    InstallStandIn();
    for (const bool TargetExists : {true, false}) {
        const std::string Outside = Folder / (TargetExists ? "elsewhere.txt" : "nowhere.txt");
        if (TargetExists) {
            ASSERT_GT(WriteTextFile(Outside, "not the program's\r\n"), 0);
        }
        std::remove(DataPath.c_str());
        ASSERT_EQ(symlink(Outside.c_str(), DataPath.c_str()), 0);
        Print(1);
        EXPECT_EQ(Read(Outside), TargetExists ? "not the program's\r\n" : "<none>");
        struct stat St;
        ASSERT_EQ(lstat(DataPath.c_str(), &St), 0);
        EXPECT_TRUE(S_ISREG(St.st_mode)) << TargetExists;
        EXPECT_EQ(Read(DataPath).substr(0, 20), "年次有給休暇届.fmd\r\n");
        EXPECT_EQ(Read(Program + "/seen.niv"), Read(DataPath));
    }
    EXPECT_TRUE(Sink.Texts().empty());
}

TEST_F(PrintHandOff, PaviskThatCannotStartIsReportedAndTheWindowComesBack) {
    Window.show();
    Print(1);
    ASSERT_EQ(Sink.entries.size(), 1u);
    EXPECT_EQ(Sink.entries[0].kind, platform::MessageKind::Plain);
    EXPECT_EQ(Sink.entries[0].text, Program + "/Pavisk を起動できませんでした。");
    EXPECT_TRUE(Window.isVisible() && Window.isEnabled());
    EXPECT_NE(Read(DataPath), "<none>");  // written before the start was tried
}

// The gather keeps at most 9,999 bytes: a form whose values do not fit is not printed with
// the end of its values missing.
TEST_F(PrintHandOff, RecordThatDoesNotFitIsNotPrinted) {
    InstallStandIn();
    Labels[0]->SetCaption(std::string(10000, 'x'));
    Print(1);
    EXPECT_EQ(Read(DataPath), "<none>");
    EXPECT_EQ(Read(Program + "/args.txt"), "<none>");
    EXPECT_EQ(Sink.Texts(), std::vector<std::string>{"入力された内容が１件の記録に収まらないため、印刷できません。"
                                                     "\r\n\r\n長い項目を短くしてください。"});
}

TEST_F(PrintHandOff, TableThatCannotBeOpenedWritesNothing) {
    InstallStandIn();
    Table = Program + "/missing.XDB";
    Print(1);
    EXPECT_EQ(Read(DataPath), "<none>");
    EXPECT_EQ(Read(Program + "/args.txt"), "<none>");
    EXPECT_EQ(Sink.Texts(), std::vector<std::string>{"FilePath が見つからない [ xdb_DBOpenUpdate ]"});
}

}  // namespace

// ---------------------------------------------------------------- the real Pavisk

TEST_F(PrintHandOff, RealPaviskPrintsTheFormsValuesOnTheBuiltInPdfPrinter) {
    if (const char* Tool = MissingPrintTool()) GTEST_SKIP() << Tool << " is not installed";
    VelboState.ExeDir = VELBO_BIN_DIR;  // the built Pavisk and the form files beside it
    DataPath = Folder / "PrintFile.niv";
    ASSERT_TRUE(std::filesystem::exists(std::string(VELBO_BIN_DIR) + "/Pavisk"));
    const std::vector<std::pair<std::string, std::string>> Values = {
        {"所属組織名", "営業第二課"}, {"氏名", "山田花子"}, {"事由", "私用のため"}, {"備考", "表示ソフト"}};
    for (Txdb2Label* L : Labels)
        for (const auto& [Name, Value] : Values)
            if (L->FieldName == Name) L->SetCaption(Value);
    Window.show();
    PrintDesk Desk(Folder.path());
    ASSERT_FALSE(Desk.Display.empty()) << "no X server";
    bool Seen = false, DisabledMeanwhile = false;
    QTimer::singleShot(500, [&] {
        Seen = true;
        DisabledMeanwhile = !Window.isEnabled() && !Window.isVisible();
    });
    Print(0, "株式会社ベルボ");
    EXPECT_TRUE(Seen && DisabledMeanwhile);
    EXPECT_TRUE(Window.isEnabled() && Window.isVisible());
    EXPECT_TRUE(Sink.Texts().empty());

    ASSERT_TRUE(std::filesystem::exists(Desk.PdfPath("PrintFile"))) << "no PDF written";
    const std::string Found = Desk.PdfText("PrintFile");
    for (const auto& [Name, Value] : Values)
        EXPECT_NE(Found.find(platform::Cp932ToUtf8(Value)), std::string::npos) << Name;
    EXPECT_NE(Found.find(platform::Cp932ToUtf8("株式会社ベルボ")), std::string::npos);
}
