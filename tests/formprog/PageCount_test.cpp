// Page counting of every record type at its boundaries, and the refused zero row counts.
#include "FormprogTest.h"

#include "formprog/U_Common.h"

namespace {
struct CountCase {
    const char* Form;
    int Records;
    const char* Answer;  // "ERROR" for a refused job
};
}  // namespace

TEST_F(FormprogTest, PageCountOfEveryRecordTypeAtItsBoundaries) {
    for (const char* F : {"srt_basic.fmd", "mrt_rows.fmd", "mrt2_rows.fmd", "grt2_rows.fmd", "mrt1_rows.fmd",
                          "mrt_fpitch.fmd", "mrt_zero_pitch.fmd", "mrt2_zero.fmd", "grt2_zero.fmd", "mrt1_zero.fmd"})
        Fixture(F);
    const CountCase Cases[] = {
        {"srt_basic.fmd", 12, "SRT 12 1 1"},
        {"srt_basic.fmd", 0, "SRT 0 1 1"},
        // R1 = 10: exactly full, one over, none
        {"mrt_rows.fmd", 10, "MRT 1 10 10"},
        {"mrt_rows.fmd", 11, "MRT 2 10 10"},
        {"mrt_rows.fmd", 30, "MRT 3 10 10"},
        {"mrt_rows.fmd", 0, "MRT 0 10 10"},
        // (1 + 20 / 100) x 3.556 = 4.2672 mm a row in 42.672 mm: exactly 10 rows
        {"mrt_fpitch.fmd", 20, "MRT 2 10 10"},
        // R1 = 8, R2 = 12
        {"mrt2_rows.fmd", 8, "MRT2 1 8 12"},
        {"mrt2_rows.fmd", 9, "MRT2 2 8 12"},
        {"mrt2_rows.fmd", 20, "MRT2 2 8 12"},
        {"mrt2_rows.fmd", 21, "MRT2 3 8 12"},
        {"mrt2_rows.fmd", 0, "MRT2 1 8 12"},
        // R1 = 5, R2 = 6
        {"grt2_rows.fmd", 5, "GRT2 1 5 6"},
        {"grt2_rows.fmd", 6, "GRT2 2 5 6"},
        {"grt2_rows.fmd", 11, "GRT2 2 5 6"},
        {"grt2_rows.fmd", 12, "GRT2 3 5 6"},
        {"grt2_rows.fmd", 0, "GRT2 1 5 6"},
        // MRT1: rows = 6 words of the H_Point line + 2 - r2 (3) = 5
        {"mrt1_rows.fmd", 10, "MRT1 2 5 5"},
        {"mrt1_rows.fmd", 11, "MRT1 3 5 5"},
        {"mrt1_rows.fmd", 0, "MRT1 0 5 5"},
        // a zero step: one row a page, no division
        {"mrt_zero_pitch.fmd", 3, "MRT 3 1 1"},
        // rows per page of 0 or less are refused when they are needed
        {"mrt2_zero.fmd", 8, "MRT2 1 8 -24"},
        {"mrt2_zero.fmd", 9, "ERROR"},
        {"grt2_zero.fmd", 0, "ERROR"},
        {"grt2_zero.fmd", 1, "ERROR"},
        {"mrt1_zero.fmd", 4, "ERROR"},
    };
    for (const auto& C : Cases) {
        Sink.Clear();
        const std::string D = Data("count.niv", C.Form, Numbered(C.Records));
        EXPECT_EQ(Get_PageInfo(D), C.Answer) << C.Form << " with " << C.Records;
        if (std::string(C.Answer) == "ERROR") {
            ASSERT_EQ(Messages().size(), 1u) << C.Form;
            EXPECT_NE(Messages()[0].find("1 ページの行数が 0 以下になります。"), std::string::npos);
        } else {
            EXPECT_TRUE(Messages().empty()) << C.Form << ": " << (Messages().empty() ? "" : Messages()[0]);
        }
    }
}

TEST_F(FormprogTest, RepeatedCellIsMarkedByField26Only) {
    // "MRT" in a text of the form is no repeated cell; the first word of field 26 is.
    Put("m.fmd", {"M,1,V,,,,,,A4,MRT,0,0,", "Reset_TableParameter", "V_Point,0 40", "H_Point,0 50",
                  "Prt_Table,20,40,FRAME`NORMAL,,0", "Prt_Text,10,10,MRT 0 1 HEADLINE,MS明朝,10,0,0,",
                  "Prt_Data_in_Rect,20,40,40,5,MRT,X,8,0,,,,,,,,,,,,\"1,1,2,2\",0,0,0,0,XMRT 0 1,0,0,2,,",
                  "Prt_Data_in_Rect,20,40,40,5,,X,8,0,,,,,,,,,,,,\"1,1,2,2\",0,0,0,0,MRT 0 5,0,0,2,,"});
    EXPECT_EQ(Get_PageInfo(Data("m.niv", "m.fmd", Numbered(25))), "MRT 3 10 10");
}

TEST_F(FormprogTest, PageCountReportsMissingFilesAndBadSteps) {
    EXPECT_EQ(Get_PageInfo(Dir + "/none.niv"), "ERROR");
    EXPECT_EQ(Messages().back(), Dir + "/none.niv が見つかりません。");
    EXPECT_EQ(Get_PageInfo(Data("d.niv", "nothere.fmd", {})), "ERROR");
    EXPECT_NE(Messages().back().find("フォームファイル=\r\n\r\n"), std::string::npos);
    Put("u.fmd", {"U,1,V,,,,,,A4,ABC,0,0,"});
    EXPECT_EQ(Get_PageInfo(Data("d.niv", "u.fmd", {})), "ERROR");
    EXPECT_NE(Messages().back().find("レコードタイプ= ABC"), std::string::npos);

    Sink.Clear();
    Put("s.fmd", {"S,1,V,,,,,,A4,MRT,0,0,", "V_Point,0 40", "H_Point,0 50", "Prt_Table,20,40,FRAME`NORMAL,,0",
                  "Prt_Data_in_Rect,20,40,40,5,,X,8,0,,,,,,,,,,,,\"1,1,2,2\",0,0,0,0,MRT 0 5,0,0,2,,",
                  "Prt_Data_in_Rect,20,40,40,5,,X,8,0,,,,,,,,,,,,\"1,1,2,2\",0,0,0,0,MRT 0 zz,0,0,2,,"});
    // The unusable step is reported and the previous step (5 mm) stays.
    EXPECT_EQ(Get_PageInfo(Data("d.niv", "s.fmd", Numbered(11))), "MRT 2 10 10");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "MRT での iy の指定が不正です。\r\nMRT 0 zz");
}

TEST_F(FormprogTest, NonNumericFieldsCountAsZero) {
    Put("n.fmd", {"N,1,V,,,,,,A4,MRT,x,y,", "V_Point,a b c", "H_Point,0 q 50", "Prt_Table,a,b,FRAME`NORMAL,,0",
                  "Prt_Data_in_Rect,a,b,c,d,,X,zz,0,,,,,,,,,,,,\"a,b,c,d\",p,q,0,0,MRT x F y,0,0,k,,"});
    const std::string Answer = Get_PageInfo(Data("d.niv", "n.fmd", Numbered(3)));
    EXPECT_EQ(Answer, "MRT 3 1 1");  // no usable step: one row a page
}
