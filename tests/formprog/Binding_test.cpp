// Binding a value of the print data file to a data drawing line.
#include "FormprogTest.h"

#include "formprog/U_9_99.h"

namespace {

// A Prt_Data_in_Rect line with fields 6, 26, 29 and 30 as given.
TFields Line(const std::string& F6, const std::string& F26, const std::string& F29, const std::string& F30) {
    // Fields are indexed by their number, so slot 0 stays unused and 36 slots leave room for field
    // 30; every field not given stays empty.
    TFields F(36);
    F[1] = "Prt_Data_in_Rect";
    F[6] = F6;
    F[26] = F26;
    F[29] = F29;
    F[30] = F30;
    return F;
}

}  // namespace

// Each section gets one data line, and the page's fields for that section are split from it as the
// job would split them.
class BindingTest : public FormprogTest {
protected:
    void SetUp() override {
        FormprogTest::SetUp();
        PrintRun.Data_Header = {"H1,H2"};
        PrintRun.Data_Footer = {"F1"};
        PrintRun.Data_Father = {"FA1"};
        PrintRun.Data_Mother = {"MO1"};
        // Two records are given, but only the first one's fields are bound, so the NORMAL cases
        // read R1, R2 and R3.
        PrintRun.Data_Records = {"R1,R2,R3", "S1"};
        PageRun.Header_Fields = Split_Padded(PrintRun.Data_Header[0]);
        PageRun.Footer_Fields = Split_Padded(PrintRun.Data_Footer[0]);
        PageRun.Father_Fields = Split_Padded(PrintRun.Data_Father[0]);
        PageRun.Mother_Fields = Split_Padded(PrintRun.Data_Mother[0]);
        PageRun.Record_Fields = Split_Padded(PrintRun.Data_Records[0]);
        // The data file sits in the test folder, which the IMAGE case expects as the prefix of a
        // bound file name.
        PrintRun.DataFile = Dir + "/job.niv";
    }
    // Binds F in place and answers field 6, the text the line will draw.
    std::string Bound(TFields F) {
        Bind_DataValue(F);
        return Fld(F, 6);
    }
};

// Field 29 names a field of the current section's line; a number out of range reads a padded empty
// field, while zero, a negative number, a non-number or nothing leaves field 6 as it is, and a
// leading byte 01 makes the rest the value itself.
TEST_F(BindingTest, FieldReferencesBySection) {
    struct Case {
        const char* Section;
        const char* F6;
        const char* F29;
        const char* Value;
    } Cases[] = {
        {"NORMAL", "x", "2", "R2"},
        {"CHILD", "x", "3", "R3"},
        {"HEADER", "x", "2", "H2"},
        {"FOOTER", "x", "1", "F1"},
        {"FATHER", "x", "1", "FA1"},
        {"MOTHER", "x", "1", "MO1"},
        {"NORMAL", "x", "4", ""},       // beyond the written fields
        {"NORMAL", "x", "1000", ""},    // the last padded field
        {"NORMAL", "x", "999999", ""},  // past the padding
        {"NORMAL", "x", "0", "x"},
        {"NORMAL", "x", "-3", "x"},
        {"NORMAL", "x", "abc", "x"},
        {"NORMAL", "x", "", "x"},
        {"NORMAL", "x",
         "\x01"
         "direct",
         "direct"},
    };
    // CHILD reads the record fields as NORMAL does, so field 3 there gives R3.
    for (const auto& C : Cases) {
        PageRun.Cur_Section = C.Section;
        EXPECT_EQ(Bound(Line(C.F6, "", C.F29, "")), C.Value) << C.Section << " " << C.F29;
    }
}

// With no data lines, a field reference and a PAGE line both keep the form's text; FieldNo_View
// instead draws the referenced field number after an at sign.
TEST_F(BindingTest, WithoutDataTheFormTextStays) {
    PrintRun.Data_Header.clear();
    PrintRun.Data_Footer.clear();
    PrintRun.Data_Father.clear();
    PrintRun.Data_Mother.clear();
    PrintRun.Data_Records.clear();
    EXPECT_EQ(Bound(Line("FORM", "", "2", "")), "FORM");
    EXPECT_EQ(Bound(Line("1/100", "", "", "PAGE")), "1/100");
    PrintRun.FieldNo_View = true;
    EXPECT_EQ(Bound(Line("FORM", "", "7", "")), "@7");
}

// PageField_No is the page drawn and PageField_Total the total; a total of -9999 drops the "/
// total" part, so "1/100" gives just "2".
TEST_F(BindingTest, PageNumbersWithAndWithoutTotal) {
    PrintRun.PageField_No = 2;
    struct Case {
        int Total;
        const char* F6;
        const char* Value;
    } Cases[] = {
        {5, "1/100,(", "( 2 / 5 )"}, {5, "1", "2"},         {5, "1頁", "2頁"},         {5, "1/100頁,-", "- 2 / 5頁 -"},
        {5, "No.", "No."},           {-9999, "1/100", "2"}, {-9999, "1/100頁", "2頁"}, {-9999, "1/100,(", "( 2 )"},
    };
    for (const auto& C : Cases) {
        PrintRun.PageField_Total = C.Total;
        EXPECT_EQ(Bound(Line(C.F6, "", "", "PAGE")), C.Value) << C.F6;
    }
    // NoPage_Flag empties the page field whatever its format.
    PrintRun.NoPage_Flag = true;
    EXPECT_EQ(Bound(Line("1/100", "", "", "PAGE")), "");
}

TEST_F(BindingTest, DateFormatsWithCarets) {
    // The clock is fixed to 7 March 2024, 09:05 local time; tm_mon counts from 0, so 2 is March,
    // and tm_isdst -1 lets mktime work out daylight saving itself.
    PageRun.Date_Clock = [] {
        std::tm T{};
        T.tm_year = 2024 - 1900;
        T.tm_mon = 2;
        T.tm_mday = 7;
        T.tm_hour = 9;
        T.tm_min = 5;
        T.tm_isdst = -1;
        return std::mktime(&T);
    };
    // Text between carets is copied as it stands, single m and d are not zero-padded, nn is
    // minutes, gg and e give the era and its year (6 for 2024), and text after a comma is ignored.
    struct Case {
        const char* F6;
        const char* Value;
    } Cases[] = {
        {"yyyy^年^mm^月^dd^日^", "2024年03月07日"},
        {"yyyy/m/d", "2024/3/7"},
        {"hh:nn", "09:05"},
        {"gge^年^m^月^", "令和6年3月"},
        {"yyyy-mm-dd,ignored", "2024-03-07"},
    };
    for (const auto& C : Cases) EXPECT_EQ(Bound(Line(C.F6, "", "", "DATE")), C.Value) << C.F6;
}

// A choice kind appends a semicolon and the chosen value to field 30; for SEL the value is the
// referenced field and field 6 is emptied, for RETEN it is the text between backquotes and field 6
// stays.
TEST_F(BindingTest, ChoiceKindsAppendTheChosenValue) {
    TFields F = Line("`@`", "", "2", "SEL");
    Bind_DataValue(F);
    EXPECT_EQ(Fld(F, 30), "SEL;R2");
    EXPECT_EQ(Fld(F, 6), "");
    F = Line("A B", "",
             "\x01"
             "pre`B`post",
             "RETEN");
    Bind_DataValue(F);
    EXPECT_EQ(Fld(F, 30), "RETEN;B");
    EXPECT_EQ(Fld(F, 6), "A B");
}

// An IMAGE field is prefixed with the folder, unless field 29 is not a number.
TEST_F(BindingTest, ImagePathsAndOtherKinds) {
    EXPECT_EQ(Bound(Line("x", "IMAGE", "1", "")), Dir + "/R1");
    EXPECT_EQ(Bound(Line("x", "IMAGE", "one", "")), "x");
    EXPECT_EQ(Bound(Line("x", "", "2,3", "YYMMDD")), "");
    EXPECT_EQ(Bound(Line("x", "", "2", "HHMMSS")), "R2");
}

// For MRT3 records a leading byte 02 reads "row column" from list 1, whose first entry is its
// path, so rows count from 1: "2 1" is a2.
TEST_F(BindingTest, Mrt3CellsBindRowAndColumn) {
    PrintRun.BasicInfo2.RecordType = "MRT3";
    PrintRun.MRT3_ListNo = 1;
    PrintRun.MRT3_Lists[1] = {"/x/t1.csv", "a1,b1", "a2,b2"};
    EXPECT_EQ(Bound(Line("", "",
                         "\x02"
                         "2 1",
                         "")),
              "a2");
    EXPECT_EQ(Bound(Line("", "", "2 1\x02", "")), "b1");  // column first, byte 02 last
    EXPECT_EQ(Bound(Line("", "",
                         "\x02"
                         "3 1",
                         "")),
              "ERROR 1 の最大行数を越えています。[Get_MRT3_DATA]");
    // A row below 1 is an error as well, and the cell reference itself is the last message.
    EXPECT_EQ(Bound(Line("", "",
                         "\x02"
                         "-1 1",
                         "")),
              "ERROR 1 の最大行数を越えています。[Get_MRT3_DATA]");
    EXPECT_EQ(Messages().back(),
              "\x02"
              "-1 1");
    // For other record types a cell reference leaves field 6 as it is.
    PrintRun.BasicInfo2.RecordType = "SRT";
    EXPECT_EQ(Bound(Line("stay", "",
                         "\x02"
                         "2 1",
                         "")),
              "stay");
}

// A record line is split with a thousand commas after it: every field up to a thousand past
// the last reads empty, a quoted run left open takes the commas into its field, and a lead
// byte at the end takes the first comma as its second byte.
TEST(RecordFields, PaddedWithAThousandEmptyFields) {
    // An unclosed quote takes every padding comma into field 2, so "a,\"b,c" gives only index 0
    // and two fields.
    const std::string OpenRun = "b,c" + std::string(1000, ',');
    struct Case {
        std::string Line;
        std::size_t Size;  // index 0 included
        int Index;
        std::string Field;
    } Cases[] = {
        {"R1,R2,R3", 1004, 3, "R3"},  {"R1,R2,R3", 1004, 1003, ""},  {"", 1002, 1, ""},
        {"a,", 1003, 2, ""},          {"\"x,y\",z", 1003, 1, "x,y"}, {"a,\"b,c", 3, 2, OpenRun},
        {"a,\x82", 1002, 2, "\x82,"}, {"a,\x82", 1002, 1001, ""},
    };
    // Sizes count index 0, the written fields and the 1000 padding fields: "R1,R2,R3" gives 1 + 3
    // + 1000 = 1004, and "" gives 1 + 1 + 1000 = 1002.
    for (const Case& C : Cases) {
        const TFields F = Split_Padded(C.Line);
        EXPECT_EQ(F.size(), C.Size) << C.Line;
        EXPECT_EQ(Fld(F, C.Index), C.Field) << C.Line << " field " << C.Index;
    }
}
