#include "formfill/Layouts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/RXFiles.h"

TEST(Layouts, ReadsThePictureAndTheItemsUnderTheirColumnNames) {
    const std::string Text =
        "# tab 1\r\n"
        "PICTURE\tTabSheet1.png\t10\t20\t190\t120\t760\r\n"
        "Name\tKind\tFieldName\tLeft\tTop\tWidth\tHeight\tReadOnly\tType\tItems\tAlign\r\n"
        "xdb2Label1\tasSaNum\t期間\t12.5\t30\t10\t6\t0\ttyComma\t\tR\r\n"
        "\r\n"
        "xdb2Label2\tasComboBox\t手段1\t1\t2\t3\t4\t1\tTyAll\t,鉄道,船\r\n";
    TLayout L;
    std::string Error;
    ASSERT_TRUE(ParseLayout(Text, L, Error)) << Error;
    EXPECT_EQ(L.Picture.File, "TabSheet1.png");
    EXPECT_DOUBLE_EQ(L.Picture.Scale(), 4.0);
    ASSERT_EQ(L.Items.size(), 2u);
    EXPECT_EQ(L.Items[0].FieldName, "期間");
    EXPECT_EQ(L.Items[0].Kind, asSaNum);
    EXPECT_EQ(L.Items[0].Type, tyComma);
    EXPECT_DOUBLE_EQ(L.Items[0].Left, 12.5);
    EXPECT_EQ(L.Items[0].Align, taRightJustify);
    EXPECT_EQ(L.Items[1].Items, ",鉄道,船");
    EXPECT_TRUE(L.Items[1].ReadOnly);
    EXPECT_EQ(L.Items[1].Align, taLeftJustify);  // the missing cell keeps the default
    EXPECT_EQ(L.Items[1].Class, "Label");
}

TEST(Layouts, RefusesTextsThatAreNotLayouts) {
    const std::string Pic = "PICTURE\tp.png\t0\t0\t10\t10\t40\n";
    const struct {
        std::string Text;
        std::string Error;
    } Cases[] = {
        {"", "no PICTURE line"},
        {"Name\tKind\n", "line 1: not a PICTURE line"},
        {"PICTURE\tp.png\t0\t0\t0\t10\t40\n", "line 1: not a PICTURE line"},
        {Pic, "no column line"},
        {Pic + "Name\tKind\nA\tasNothing\n", "line 3: bad Kind \"asNothing\""},
        {Pic + "Name\tLeft\nA\t1,5\n", "line 3: bad Left \"1,5\""},
        {Pic + "Name\tReadOnly\nA\tyes\n", "line 3: bad ReadOnly \"yes\""},
        {Pic + "Name\nA\tB\n", "line 3: more cells than columns"},
        {Pic + "Name\tKind\n\tasPanel\n", "line 3: no Name"},
    };
    for (const auto& C : Cases) {
        TLayout L;
        std::string Error;
        EXPECT_FALSE(ParseLayout(C.Text, L, Error)) << C.Text;
        EXPECT_EQ(Error, C.Error) << C.Text;
    }
}

// A layout file that is no layout is named in the message with the line that is wrong.
TEST(Layouts, TheMessageOfAFileNamesTheFileAndTheLine) {
    const std::string Path = (std::filesystem::temp_directory_path() / "velbo_layouts_TabSheet2.txt").string();
    ASSERT_GT(WriteTextFile(Path, "PICTURE\tp.png\t0\t0\t10\t10\t40\nName\tKind\nA\tasNothing\n"), 0);
    TLayout L;
    std::string Error;
    EXPECT_FALSE(ReadLayout(Path, L, Error));
    EXPECT_EQ(Error, Path + ": line 3: bad Kind \"asNothing\"");
    std::filesystem::remove(Path);
}
