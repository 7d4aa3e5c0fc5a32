// The print-run state, the form-kind table and the table scans.
#include "FormprogTest.h"

#include "common/Y_Utility2.h"
#include "formdraw/RecordingPage.h"
#include "formprog/Bridge01.h"
#include "formprog/U_9_99.h"
#include "formprog/U_Common.h"

namespace {

// The lines are stored one-based: Prog_Lines is first refilled with Max_Prog_Lines empty strings,
// and then Lines[0] goes to slot 1. Slot 0 stays empty and Prog_Count equals the number of lines
// given, so three lines fill slots 1 to 3.
void Program(const std::vector<std::string>& Lines) {
    // Refilling every slot keeps lines from an earlier Program call from lingering beyond the new
    // count.
    PrintRun.Prog_Lines.assign(Max_Prog_Lines, std::string());
    for (std::size_t i = 0; i < Lines.size(); ++i) PrintRun.Prog_Lines[i + 1] = Lines[i];
    PrintRun.Prog_Count = static_cast<int>(Lines.size());
}

}  // namespace

TEST_F(FormprogTest, Pt2mmTableEntriesAndRangeCheck) {
    Init_Pt2mm_Table();
    EXPECT_DOUBLE_EQ(Pt2mm[1], 0.33867);
    EXPECT_DOUBLE_EQ(Pt2mm[3], 1.10067);
    EXPECT_DOUBLE_EQ(Pt2mm[10], 3.556);
    EXPECT_DOUBLE_EQ(Pt2mm[12], 4.23333);
    EXPECT_DOUBLE_EQ(Pt2mm[72], 25.4);
    EXPECT_DOUBLE_EQ(Pt2mm[100], 35.306);
    // Sizes outside 1 to 100, including 0 and negative sizes, answer 0 instead of a table value.
    for (int Out : {0, -1, 101, 1000000}) EXPECT_EQ(Pt2mm_At(Out), 0) << Out;
}

TEST_F(FormprogTest, BeginsNoCaseIsThePrefixTest) {
    EXPECT_TRUE(Begins_NoCase("PRT_TABLE3,1,2", "Prt_Table"));
    EXPECT_TRUE(Begins_NoCase("prt_text,1", "Prt_Text"));
    // The match must start at the first character, so a leading space fails, and a text shorter
    // than the prefix fails too.
    EXPECT_FALSE(Begins_NoCase(" Prt_Table", "Prt_Table"));
    EXPECT_FALSE(Begins_NoCase("Prt", "Prt_Table"));
    // The needle comes first and the position is one-based: "END OF" starts at the fourth
    // character of "-- END OF Table --".
    EXPECT_EQ(Pos_NoCase("end of", "-- END OF Table --"), 4);
}

TEST_F(FormprogTest, GetMRT3DataAnswersItsMessages) {
    // The first entry of a list is its path, so row 1 is "a,b,c" and row 2 is "d,e".
    PrintRun.MRT3_Lists[2] = {"/x/t.csv", "a,b,c", "d,e"};
    struct Case {
        int List, Row, Col;
        std::string Answer;
    } Cases[] = {
        {2, 1, 3, "c"},
        {2, 2, 1, "d"},
        {0, 1, 1, "ERROR 0 は誤った番号です。[Get_MRT3_DATA]"},
        {11, 1, 1, "ERROR 11 は誤った番号です。[Get_MRT3_DATA]"},
        {3, 1, 1, "ERROR 3 は存在しません。[Get_MRT3_DATA]"},
        {2, 3, 1, "ERROR 2 の最大行数を越えています。[Get_MRT3_DATA]"},
        {2, 99, 1, "ERROR 2 の最大行数を越えています。[Get_MRT3_DATA]"},
        {2, -1, 1, "ERROR 2 の最大行数を越えています。[Get_MRT3_DATA]"},
        {2, 2, 3, "ERROR 2 の最大列数を越えています。[Get_MRT3_DATA]"},
        {2, 2, 0, "ERROR 2 の最大列数を越えています。[Get_MRT3_DATA]"},
    };
    // Lists 0 and 11 fall outside the numbering, and list 3 is empty. Rows are limited to the two
    // rows stored, and columns to the row's own fields, so row 2 column 3 fails because "d,e" has
    // only two.
    for (const auto& C : Cases) EXPECT_EQ(Get_MRT3_DATA(C.List, C.Row, C.Col), C.Answer) << C.List << " " << C.Row;
}

TEST_F(FormprogTest, FormKindTableAndDispatch) {
    Init_FormTable();
    const TFormEntry* E = Form_Entry(9, 99);
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(*E, (TFormEntry{"9-99", "汎用帳票", "H", "1", "S", "A4"}));
    // The hyphen of a form code becomes a space.
    EXPECT_EQ(Split_FormCode("9-99"), "9 99");
    Set_FormEntry("5-10", "x", "a", "b", "c");  // outside the table: nothing stored, no crash
    EXPECT_EQ(Form_Entry(5, 10), nullptr);

    std::vector<std::string> Taken;
    // Each drawing handler that runs adds its name here, so an empty Taken means the form drew
    // nothing.
    PageRun.Handler_Trace = [&](const char* Name, int) { Taken.push_back(Name); };
    Program({"X,1,V,,,,,,A4,SRT,0,0,", "Prt_Line,10,10,20,0,1,0,0"});
    struct Case {
        int Kind, Number;
        const char* Answer;
        bool Drawn;
    } Cases[] = {{9, 99, "EXEC", true}, {9, 98, "NOT_EXEC", false}, {0, 9099, "EXEC", true}};
    for (const auto& C : Cases) {
        Taken.clear();
        std::string A;
        {
            // The recording page exists only around Exec_Form, so each case draws on a fresh page.
            TRecordingPage Page(Recorder, 600);
            Exec_Form(C.Kind, C.Number, A);
        }
        EXPECT_EQ(A, C.Answer);
        EXPECT_EQ(!Taken.empty(), C.Drawn) << C.Kind << "-" << C.Number;
    }
}

TEST_F(FormprogTest, TableListSortsByYAndFindsSections) {
    Program({"H", "Reset_TableParameter", "V_Point,0 10", "H_Point,0 8", "Prt_Table2,20,50,FRAME`FOOTER,,0",
             "----- End of Table -----", "Reset_TableParameter", "V_Point,0 10", "H_Point,0 5 12",
             "Prt_Table10,20,20,FRAME`HEADER,,0", "----- End of Table -----", "Reset_TableParameter", "H_Point,0 5",
             "Prt_Table1,20,30,FRAME,,0", "- End of Table -"});
    // Tables are sorted by their Y field, 20, 30, 50, not by their order in the program.
    EXPECT_EQ(Make_TableList(), 3);
    ASSERT_EQ(PrintRun.Tbl_List.size(), 3u);
    EXPECT_NE(PrintRun.Tbl_List[0].find("Prt_Table10"), std::string::npos);  // Y 20 first
    EXPECT_NE(PrintRun.Tbl_List[2].find("Prt_Table2"), std::string::npos);   // Y 50 last
    EXPECT_DOUBLE_EQ(PrintRun.Footer_Top, 50);
    // The HEADER table sits at Y 20 and its last H_Point is 12, so 20 + 12 = 32.
    EXPECT_DOUBLE_EQ(PrintRun.Header_Bottom, 32);
    EXPECT_EQ(PrintRun.Section_Counts[0], 1);  // the table without a section word
    Get_TableNumbers();
    // Table numbers come sorted and space-delimited, and Tables_Top is the smallest Y.
    EXPECT_EQ(PrintRun.Table_Numbers, " 1 2 10 ");
    EXPECT_DOUBLE_EQ(PrintRun.Tables_Top, 20);

    EXPECT_EQ(Get_TblStructure(10), TTableLookup::Found);
    EXPECT_EQ(PrintRun.TblStructure.Section, "HEADER");
    EXPECT_EQ(PrintRun.TblStructure.H_Count, 4);  // "0 " + "0 5 12"
    EXPECT_EQ(Get_TblStructure(7), TTableLookup::NotFound);

    Program({"H", "Prt_Table,20,30,FRAME,,0", "Reset_TableParameter", "Prt_Table,20,50,FRAME`NORMAL,,0"});
    EXPECT_EQ(Make_TableList(), 2);
    // With no FOOTER table, Footer_Top keeps 9999.
    EXPECT_DOUBLE_EQ(PrintRun.Footer_Top, 9999);
    EXPECT_EQ(Get_TblStructure(0), TTableLookup::NotFound);  // tables without a number are never found
}

TEST_F(FormprogTest, DeleteTableLinesRemovesEmptyLinesToo) {
    Program({"H", "", "Reset_TableParameter", "H_Point,0 5", "Prt_Table3,20,30,FRAME,,0", "Prt_Text,1,1,X",
             "----- End of Table -----", "", "Prt_Text,2,2,Y"});
    // Removes table 3 from its Reset_TableParameter line through its end marker, and every empty
    // line, leaving two lines.
    Delete_TableLines(3);
    ASSERT_EQ(PrintRun.Prog_Count, 2);
    EXPECT_EQ(PrintRun.Prog_Lines[1], "H");
    EXPECT_EQ(PrintRun.Prog_Lines[2], "Prt_Text,2,2,Y");
}

TEST_F(FormprogTest, EndOfTableMarkersOfTheThreeReaders) {
    PrintRun.Page_No = 1;
    // Only "- End of Table -": the list scan closes the table, the per-table scan does not.
    Program({"H", "Reset_TableParameter", "H_Point,0 5", "Prt_Table1,20,30,FRAME`CHILD,,0", "- End of Table -"});
    Make_TableList();
    ASSERT_EQ(PrintRun.Tbl_List.size(), 1u);
    // Field 2 holds 5, the line of the end marker.
    EXPECT_EQ(Fld(Split_Fields(PrintRun.Tbl_List[0], '\x01'), 2), "5");
    EXPECT_EQ(Get_Table_Type(4), " 2 0");
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find("Illegal Table"), std::string::npos);
    // The canonical marker closes it for every reader.
    Sink.Clear();
    PrintRun.Prog_Lines[5] = "----- End of Table -----";
    EXPECT_EQ(Get_Table_Type(4), "CHILD 2 5");
    EXPECT_TRUE(Messages().empty());
    Make_TableList();
    EXPECT_EQ(Fld(Split_Fields(PrintRun.Tbl_List[0], '\x01'), 2), "5");
}
