// The form loaders and the recognition rules of form lines.
#include "FormprogTest.h"

#include "common/RXFiles.h"
#include "formprog/PageLoad.h"
#include "formprog/U_Common.h"
#include "platform/Files.h"

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// The form mixes a comment line (leading ':'), byte 01 outside and inside quotes, and table frames
// with a blank style, no style, or a style after a quoted text. Prog_Lines is 1-based and index 1
// holds the header. So the six kept lines are the header plus five program lines, with the ':'
// line dropped.
TEST_F(FormprogTest, LoadFormProgramDropsCommentsAndCutsAtByte01) {
    Put("f.fmd", {"F,1,V,,,,,,A4,SRT2,0,0,", ":Prt_Text,1,1,COMMENT", "Prt_Text,1,1,KEEP\x01REST",
                  "Prt_Text,1,2,\"A\x01B,C\"\x01TAIL", "Prt_Table,20,30,FRAME`  ,,0", "Prt_Table,20,30,FRAME,,0",
                  "Prt_Table,20,30,\"a,b\"`,,0"});
    const std::string D = Data("f.niv", "f.fmd", {"x"});
    std::string Answer;
    Load_FormProgram(D, Answer);
    EXPECT_EQ(Answer, "");
    // The header names "SRT2", yet the record type read back is "SRT".
    EXPECT_EQ(PrintRun.BasicInfo.RecordType, "SRT");
    // Seven lines are written and only the ':' line is dropped, so the count is 6.
    ASSERT_EQ(PrintRun.Prog_Count, 6);
    EXPECT_EQ(PrintRun.Prog_Lines[1], "F,1,V,,,,,,A4,SRT2,0,0,");
    // Outside quotes, byte 01 ends the line, so "REST" is cut off.
    EXPECT_EQ(PrintRun.Prog_Lines[2], "Prt_Text,1,1,KEEP");
    EXPECT_EQ(PrintRun.Prog_Lines[3], "Prt_Text,1,2,\"A\x01B,C\"");  // byte 01 inside quotes stays
    // A backquote followed only by blanks gets the style word NORMAL put in their place.
    EXPECT_EQ(PrintRun.Prog_Lines[4], "Prt_Table,20,30,FRAME`NORMAL,,0");
    EXPECT_EQ(PrintRun.Prog_Lines[5], "Prt_Table,20,30,FRAME,,0");
    // When the backquote follows a closing quote, NORMAL is expected inside the quotes, before the
    // closing one.
    EXPECT_EQ(PrintRun.Prog_Lines[6], "Prt_Table,20,30,\"a,b`NORMAL\",,0");
    EXPECT_FALSE(PrintRun.Form_Scrambled);
    EXPECT_FALSE(PrintRun.Data_Scrambled);
}

// Each loader starts from an empty program: no line of a longer form loaded before, nor one
// set anywhere in the list, is left behind a shorter form.
TEST_F(FormprogTest, LoadersLeaveNoLineOfTheFormBefore) {
    Put("long.fmd", {"F,1,V,,,,,,A4,SRT,0,0,", "Prt_Text,1,1,A", "Prt_Text,1,2,B", "Prt_Text,1,3,C"});
    Put("short.fmd", {"F,1,V,,,,,,A4,SRT,0,0,", "Prt_Text,9,9,S"});
    const std::string Long = Data("long.niv", "long.fmd", {"x"});
    const std::string Short = Data("short.niv", "short.fmd", {"x"});
    struct Case {
        const char* Loader;
        std::function<void(const std::string& DataFile, const std::string& FormFile)> Load;
    } Cases[] = {
        {"Load_FormProgram",
         [](const std::string& D, const std::string&) {
             std::string Answer;
             Load_FormProgram(D, Answer);
             EXPECT_EQ(Answer, "");
         }},
        {"Load_FormLines", [](const std::string&, const std::string& F) { EXPECT_TRUE(Load_FormLines(F)); }},
    };
    // Each loader runs the same long-then-short sequence on its own, so a line left over is
    // charged to the loader named in the message.
    for (const auto& C : Cases) {
        C.Load(Long, Dir + "/long.fmd");
        // A line planted in the last slot makes the check cover the whole list, not only the slots
        // the long form used.
        PrintRun.Prog_Lines[Max_Prog_Lines - 1] = "Prt_Text,1,4,LAST";
        C.Load(Short, Dir + "/short.fmd");
        // The list keeps its full Max_Prog_Lines size: it is emptied entry by entry, not shrunk.
        ASSERT_EQ(PrintRun.Prog_Lines.size(), static_cast<std::size_t>(Max_Prog_Lines)) << C.Loader;
        EXPECT_EQ(PrintRun.Prog_Lines[2], "Prt_Text,9,9,S") << C.Loader;
        // Everything from index 3 up must be empty: index 1 is the header and index 2 is the short
        // form's only line.
        for (int i = 3; i < Max_Prog_Lines; ++i) EXPECT_EQ(PrintRun.Prog_Lines[i], "") << C.Loader << " line " << i;
    }
}

// Each case writes d.niv with the given lines; its first line names the form. The cases are an
// unknown record type, a form that isn't there, a blank name and an empty data file.
TEST_F(FormprogTest, LoadFormProgramRefusesBadInput) {
    Put("bad.fmd", {"F,1,V,,,,,,A4,XYZ,0,0,", "Prt_Text,1,1,A"});
    struct Case {
        std::vector<std::string> DataLines;
        std::string Message;
    } Cases[] = {
        {{"bad.fmd"}, "bad.fmd の\r\n\r\nレコードタイプ= XYZ は不適切です。[ Pavisk ]"},
        {{"missing.fmd"}, "が見つかりません。[ Pavisk ]"},
        {{"  "}, "フォーム定義ファイルが指定されていません。"},
        {{}, "フォーム定義ファイルが指定されていません。"},
    };
    for (const auto& C : Cases) {
        // The sink is cleared so that exactly one message belongs to each case.
        Sink.Clear();
        const std::string D = Put("d.niv", C.DataLines);
        std::string Answer;
        Load_FormProgram(D, Answer);
        EXPECT_EQ(Answer, "ERROR CLOSE") << C.Message;
        ASSERT_EQ(Messages().size(), 1u);
        // A substring is matched, because the full message also carries the path.
        EXPECT_NE(Messages()[0].find(C.Message), std::string::npos) << Messages()[0];
    }
    Sink.Clear();
    std::string Answer;
    // This data file is never written. at() makes an empty message list fail the test instead of
    // reading past the end.
    Load_FormProgram(Dir + "/a,b.niv", Answer);
    EXPECT_EQ(Answer, "ERROR CLOSE");
    EXPECT_NE(Messages().at(0).find("パラメータ・ファイル内の"), std::string::npos);
}

// One header plus 5000 program lines gives 5001 lines, one more than is accepted.
TEST_F(FormprogTest, FormOfMoreThan4999LinesIsRefusedByEveryReader) {
    std::vector<std::string> Lines{"BIG,1,V,,,,,,A4,SRT,0,0,"};
    for (int i = 0; i < 5000; ++i) Lines.push_back("Prt_Text,1,1,L" + std::to_string(i));
    Put("big.fmd", Lines);
    const std::string D = Data("big.niv", "big.fmd", {"x"});
    std::string Answer;
    Load_FormProgram(D, Answer);
    EXPECT_EQ(Answer, "ERROR CLOSE");
    // A refused form leaves no lines counted, so no part of it is kept.
    EXPECT_EQ(PrintRun.Prog_Count, 0);
    EXPECT_FALSE(Load_FormLines(Dir + "/big.fmd"));
    EXPECT_EQ(Get_PageInfo(D), "ERROR");
    // The three readers each refuse once, and the sink is not cleared between them, so three
    // messages pile up.
    EXPECT_EQ(Messages().size(), 3u);
    // 4998 program lines and the header fit.
    Lines.resize(4999);
    // resize(4999) keeps the header plus 4998 program lines.
    Put("big.fmd", Lines);
    // Answer still holds "ERROR CLOSE" from above, so expecting "" shows that the loader also sets
    // Answer when it succeeds.
    Load_FormProgram(D, Answer);
    EXPECT_EQ(Answer, "");
    // The count includes the header: 1 + 4998 = 4999.
    EXPECT_EQ(PrintRun.Prog_Count, 4999);
}

TEST_F(FormprogTest, PlainFormInCapitalsIsJudgedPlainByAllReaders) {
    // No "Prt_" in exact case and no end marker: still plain text.
    Put("caps.fmd", {"CAPS,1,V,,,,,,A4,MRT,0,0,", "RESET_TABLEPARAMETER", "V_POINT,0 40", "H_POINT,0 50",
                     "PRT_TABLE,20,40,FRAME`NORMAL,,0",
                     "PRT_DATA_IN_RECT,20,40,40,5,,X,8,0,,,,,,,,,,,,\"1,1,2,2\",0,0,0,0,MRT 0 5,0,0,2,,"});
    // With 25 records and 10 rows a page, the count is ceil(25 / 10) = 3 pages, matching "MRT 3 10
    // 10".
    const std::string D = Data("caps.niv", "caps.fmd", Numbered(25));
    std::string Answer;
    Load_FormProgram(D, Answer);
    EXPECT_FALSE(PrintRun.Form_Scrambled);
    // The loader keeps the line's capital letters as written.
    EXPECT_EQ(PrintRun.Prog_Lines[3], "V_POINT,0 40");
    ASSERT_TRUE(Load_FormLines(Dir + "/caps.fmd"));
    EXPECT_FALSE(PrintRun.Form_Scrambled);
    EXPECT_EQ(PrintRun.Prog_Lines[3], "V_POINT,0 40");
    EXPECT_EQ(Get_PageInfo(D), "MRT 3 10 10");
}

TEST_F(FormprogTest, ScrambledFormIsUnscrambledLineByLine) {
    const std::vector<std::string> Plain{"Prt_Text,10,20,HIDDEN,MS明朝,10,0,0,", "Prt_Line,1,2,3,4,5,0,0"};
    std::vector<std::string> Lines{"SCR,1,V,,,,,,A4,SRT,0,0,"};
    for (auto L : Plain) {
        // L is a copy (auto, not a reference), so Plain keeps the readable text to compare with
        // after unscrambling. Each line is scrambled in place at its own length.
        ScrambleBuffer(L.data(), static_cast<int>(L.size()));
        Lines.push_back(L);
    }
    Put("scr.fmd", Lines);
    const std::string D = Data("scr.niv", "scr.fmd", {"x"});
    std::string Answer;
    Load_FormProgram(D, Answer);
    EXPECT_TRUE(PrintRun.Form_Scrambled);
    // Index 2 is the first program line after the header.
    EXPECT_EQ(PrintRun.Prog_Lines[2], Plain[0]);
    ASSERT_TRUE(Load_FormLines(Dir + "/scr.fmd"));
    EXPECT_TRUE(PrintRun.Form_Scrambled);
    EXPECT_EQ(PrintRun.Prog_Lines[3], Plain[1]);
    // One SRT record gives one page: "SRT 1 1 1".
    EXPECT_EQ(Get_PageInfo(D), "SRT 1 1 1");
}

TEST_F(FormprogTest, LoadDataFileFillsTheDataListsWithPadding) {
    Fixture("srt_basic.fmd");
    const std::string D = Fixture("srt_basic.niv");
    std::string Answer;
    Load_DataFile(D, Answer);
    EXPECT_EQ(Answer, "");
    EXPECT_EQ(PrintRun.Data_Header, std::vector<std::string>{"Header"});
    EXPECT_EQ(PrintRun.Data_Mother, std::vector<std::string>{"Mother"});
    // The three records are followed by Data_Padding extra entries.
    EXPECT_EQ(PrintRun.Data_Records.size(), 3u + Data_Padding);
    EXPECT_EQ(PrintRun.Data_LineCount, 7);
    EXPECT_EQ(PrintRun.DataFile_Pages, 3);
    EXPECT_EQ(PrintRun.BasicInfo.RecordType, "SRT");  // empty record type
    // rfind(..., 0) == 0 tests that the header line starts with "SRT-BASIC".
    EXPECT_EQ(PrintRun.Prog_Lines[1].rfind("SRT-BASIC", 0), 0u);
}

TEST_F(FormprogTest, NamesInADataFileStayInTheirFolders) {
    // The program folder is prog/; a form and a table-data file lie outside it, beside a link
    // inside it that leads out.
    const std::string Prog = Dir + "/prog";
    ASSERT_TRUE(platform::CreateFolder(Prog));
    ASSERT_TRUE(platform::CreateFolder(Prog + "/data"));
    Put("outside.fmd", {"O,1,V,,,,,,A4,SRT,0,0,", "Prt_Text,1,1,OUTSIDE"});
    Put("outside.csv", {"SECRET"});
    Put("prog/in.fmd", {"I,1,V,,,,,,A4,SRT,0,0,", "Prt_Text,1,1,INSIDE"});
    // link.fmd lies inside prog/ but leads to a form outside it.
    ASSERT_EQ(symlink((Dir + "/outside.fmd").c_str(), (Prog + "/link.fmd").c_str()), 0);
    // Form names in the data file are resolved against Program_Dir.
    Program_Dir = Prog;
    struct Case {
        std::string Name;
        bool Found;
    } Cases[] = {
        {"in.fmd", true},    {"../outside.fmd", false}, {"..\\outside.fmd", false}, {Dir + "/outside.fmd", false},
        {"link.fmd", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Sink.Clear();
        const std::string D = Data("prog/data/job.niv", C.Name, {"x"});
        // The messages name the form name joined to prog/ with its separators normalised. Even the
        // absolute name is reported under prog/, not at its real place.
        const std::string Form = Prog + "/" + platform::NormalizeSeparators(C.Name);
        // Get_PageInfo and then Load_FormProgram each report once, which is why two messages are
        // expected below.
        EXPECT_EQ(Get_PageInfo(D) != "ERROR", C.Found);
        std::string Answer;
        Load_FormProgram(D, Answer);
        EXPECT_EQ(Answer.empty(), C.Found);
        if (C.Found) continue;
        // Refused as a missing form, by the page count and by the loader alike.
        ASSERT_EQ(Messages().size(), 2u);
        EXPECT_EQ(Messages()[0], "フォームファイル=\r\n\r\n" + Form + "\r\n\r\n" + " が見つかりません。");
        EXPECT_EQ(Messages()[1], "フォーム定義ファイル = \r\n\r\n" + Form + "\r\n\r\n" +
                                     "が見つかりません。[ Pavisk ]" + "\r\n\r\n" + "プログラムが終了します。");
    }
    // MRT3 table-data files are taken in the data file's folder only.
    Put("prog/data/t.csv", {"ROW"});
    // l.csv sits in the data folder but leads to a file outside it.
    ASSERT_EQ(symlink((Dir + "/outside.csv").c_str(), (Prog + "/data/l.csv").c_str()), 0);
    const std::string D =
        Data("prog/data/m3.niv", "in.fmd", {"t.csv", "../../outside.csv", Dir + "/outside.csv", "l.csv"});
    // The data file is set and its lists read before Fill_MRT3_Lists, which is the order this test
    // calls them in.
    PrintRun.DataFile = D;
    Read_DataLists(D);
    Fill_MRT3_Lists();
    // Each MRT3 list starts with the resolved path of its file, followed by that file's rows.
    EXPECT_EQ(PrintRun.MRT3_Lists[1], (std::vector<std::string>{Prog + "/data/t.csv", "ROW"}));
    // A refused name leaves its slot empty rather than shifting the later tables down.
    for (int k = 2; k <= 4; ++k) EXPECT_TRUE(PrintRun.MRT3_Lists[k].empty()) << k;
}

TEST_F(FormprogTest, AnUnreadableDataFileIsNamed) {
    Put("f.fmd", {"F,1,V,,,,,,A4,SRT,0,0,", "Prt_Text,1,1,A"});
    const std::string D = Dir + "/fifo.niv";  // there, but no regular file to read
    // A named pipe exists at the path, so the file is there, but it is no regular file.
    ASSERT_EQ(mkfifo(D.c_str(), 0644), 0);
    EXPECT_EQ(Get_PageInfo(D), "ERROR");
    std::string Answer;
    Load_FormProgram(D, Answer);
    EXPECT_EQ(Answer, "ERROR CLOSE");
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "データファイル=\r\n\r\n" + D + "\r\n\r\n" + " を読み込めません。");
    // The loader's message begins with the same text as the page count's.
    EXPECT_EQ(Messages()[1].rfind(Messages()[0], 0), 0u);
    // Reading stops at the data file, so no message reaches the form file.
    for (const auto& M : Messages()) EXPECT_EQ(M.find("フォームファイル"), std::string::npos) << M;
}
