#include "formfill/Layouts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../common/ScratchFolder.h"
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

// The window keeps at most 200 controls of one kind (a label's editor kind, or the check box):
// a layout with one more is refused at the line of that one, before any control is made.
TEST(Layouts, RefusesMoreThan200ControlsOfOneKind) {
    const std::string Head = "PICTURE\tp.png\t0\t0\t10\t10\t40\nName\tClass\tKind\tFieldName\n";
    const struct {
        const char* Class;
        const char* Kind;
        const char* Said;
    } Cases[] = {
        {"Label", "asLeftEdit", "asLeftEdit"}, {"Label", "asPanel", "asPanel"}, {"CheckBox", "asPanel", "CheckBox"}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Said);
        std::string Text = Head;
        // other kinds do not count towards it
        Text += "other\t" + std::string(C.Class == std::string("Label") ? "CheckBox" : "Label") + "\tasMemo\tF\n";
        for (int I = 1; I <= 200; ++I)
            Text += "c" + std::to_string(I) + "\t" + C.Class + "\t" + C.Kind + "\tF" + std::to_string(I) + "\n";
        TLayout L;
        std::string Error;
        EXPECT_TRUE(ParseLayout(Text, L, Error)) << Error;
        EXPECT_EQ(L.Items.size(), 201u);
        Text += "c201\t" + std::string(C.Class) + "\t" + C.Kind + "\tF201\nc202\tLabel\tasNothing\n";
        EXPECT_FALSE(ParseLayout(Text, L, Error));
        EXPECT_EQ(Error, "line 204: more than 200 " + std::string(C.Said) + " controls");
    }
}

// A layout is a few KB of design data; a file far larger is refused by its size, unread.
TEST(Layouts, RefusesAFileTooLargeToBeALayout) {
    ScratchFolder Dir("layouttest");
    ASSERT_FALSE(Dir.path().empty());
    const std::string Path = Dir / "TabSheet1.txt";
    const std::string Layout = "PICTURE\tp.png\t0\t0\t10\t10\t40\nName\tKind\nA\tasPanel\n";
    for (const std::size_t Comment : {std::size_t{100} << 10, std::size_t{1} << 20}) {
        std::ofstream(Path, std::ios::binary) << Layout << "#" << std::string(Comment, 'x') << "\n";
        TLayout L;
        std::string Error;
        const bool Read = ReadLayout(Path, L, Error);
        EXPECT_EQ(Read, Comment < (std::size_t{256} << 10)) << Comment;
        if (!Read) {
            EXPECT_NE(Error.find(Path), std::string::npos) << Error;
        }
    }
}

// A layout file that is no layout is named in the message with the line that is wrong.
TEST(Layouts, TheMessageOfAFileNamesTheFileAndTheLine) {
    ScratchFolder Dir("layoutmessage");
    ASSERT_FALSE(Dir.path().empty());
    const std::string Path = Dir / "TabSheet2.txt";
    ASSERT_GT(WriteTextFile(Path, "PICTURE\tp.png\t0\t0\t10\t10\t40\nName\tKind\nA\tasNothing\n"), 0);
    TLayout L;
    std::string Error;
    EXPECT_FALSE(ReadLayout(Path, L, Error));
    EXPECT_EQ(Error, Path + ": line 3: bad Kind \"asNothing\"");
}
