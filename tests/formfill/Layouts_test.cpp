#include "formfill/Layouts.h"

#include <gtest/gtest.h>

#include <array>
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
        {"", "PICTURE の行がありません。"},
        {"Name\tKind\n", "1 行目が PICTURE の行になっていません。"},
        {"PICTURE\tp.png\t0\t0\t0\t10\t40\n", "1 行目が PICTURE の行になっていません。"},
        {Pic, "列名の行がありません。"},
        {Pic + "Name\tKind\nA\tasNothing\n", "3 行目の Kind「asNothing」が正しくありません。"},
        {Pic + "Name\tLeft\nA\t1,5\n", "3 行目の Left「1,5」が正しくありません。"},
        {Pic + "Name\tReadOnly\nA\tyes\n", "3 行目の ReadOnly「yes」が正しくありません。"},
        {Pic + "Name\nA\tB\n", "3 行目のセルが列名より多くあります。"},
        {Pic + "Name\tKind\n\tasPanel\n", "3 行目に Name がありません。"},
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
        EXPECT_EQ(Error, "204 行目で " + std::string(C.Said) + " の項目が 200 個を超えます。");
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
            EXPECT_EQ(Error, Path + " : 262144 バイトを超える大きさのため、読み込めません。");
        }
    }
}

// A layout file that is no layout is named in the message with the line that is wrong; one
// that cannot be read is named too.
TEST(Layouts, TheMessageOfAFileNamesTheFileAndTheLine) {
    ScratchFolder Dir("layoutmessage");
    ASSERT_FALSE(Dir.path().empty());
    const std::string Path = Dir / "TabSheet2.txt";
    ASSERT_GT(WriteTextFile(Path, "PICTURE\tp.png\t0\t0\t10\t10\t40\nName\tKind\nA\tasNothing\n"), 0);
    TLayout L;
    std::string Error;
    EXPECT_FALSE(ReadLayout(Path, L, Error));
    EXPECT_EQ(Error, Path + " : 3 行目の Kind「asNothing」が正しくありません。");
    EXPECT_FALSE(ReadLayout(Dir / "TabSheet9.txt", L, Error));
    EXPECT_EQ(Error, Dir / "TabSheet9.txt" + " : ファイルを読み込めません。");
}

namespace {

// A sheet's layout of Count centre edits; its item I lies on line I + 2.
std::string CentreEdits(int Sheet, int Count) {
    std::string Text = "PICTURE\tp.png\t0\t0\t10\t10\t40\nName\tKind\n";
    for (int I = 1; I <= Count; ++I) Text += "s" + std::to_string(Sheet) + "c" + std::to_string(I) + "\tasCenterEdit\n";
    return Text;
}

}  // namespace

// The window builds its three sheets, and their controls share its arrays: together they hold at
// most 200 of one kind. When they hold more, the sheet that holds the most of that kind is at
// fault, not the one that happens to be read last: counted after the others, its line that brings
// the count over is named, with what the others hold. A job with a refused sheet opens no
// window; the other job opens with the refused sheet left out.
TEST(Layouts, TheSheetsOfTheWindowTogetherHoldAtMost200OfAKind) {
    const std::string Lead = "画面のレイアウトを読み込めないため、この帳票を開けません。\r\n\r\n";
    const struct {
        std::array<int, 3> Counts;  // the centre edits of sheets 1-3
        int Refused;                // the sheet at fault, 0 for none
        std::string Said;           // after the file's path
    } Cases[] = {
        {{190, 5, 6},
         1,
         " : 192 行目で asCenterEdit の項目が、TabSheet2.txt の 5 個、TabSheet3.txt の 6 個と合わせて 200 個を超えます。"},
        {{5, 6, 190},
         3,
         " : 192 行目で asCenterEdit の項目が、TabSheet1.txt の 5 個、TabSheet2.txt の 6 個と合わせて 200 個を超えます。"},
        {{0, 100, 101}, 3, " : 103 行目で asCenterEdit の項目が、TabSheet2.txt の 100 個と合わせて 200 個を超えます。"},
        {{201, 0, 0}, 1, " : 203 行目で asCenterEdit の項目が 200 個を超えます。"},
        {{100, 50, 50}, 0, ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Counts[0]) + "/" + std::to_string(C.Counts[1]) + "/" +
                     std::to_string(C.Counts[2]));
        ScratchFolder Dir("windowlayouts");
        ASSERT_FALSE(Dir.path().empty());
        for (int S = 1; S <= 3; ++S)
            ASSERT_GT(WriteTextFile(Dir / ("TabSheet" + std::to_string(S) + ".txt"),
                                    CentreEdits(S, C.Counts[static_cast<std::size_t>(S - 1)])),
                      0);
        const TWindowLayouts L = ReadWindowLayouts(Dir.path() + "/");
        for (int S = 1; S <= 3; ++S) {
            const std::size_t I = static_cast<std::size_t>(S);
            const bool Refused = S == C.Refused;
            EXPECT_EQ(L.Refusals[I], Refused ? Dir / ("TabSheet" + std::to_string(S) + ".txt") + C.Said : "") << S;
            EXPECT_EQ(L.Sheets[I].Items.size(), Refused ? 0u : static_cast<std::size_t>(C.Counts[I - 1])) << S;
        }
        for (int Job = 1; Job <= 2; ++Job) {
            const bool Refused = C.Refused != 0 && JobOfSheet(C.Refused) == Job;
            EXPECT_EQ(JobLayoutRefusal(L, Job), Refused ? Lead + L.Refusals[static_cast<std::size_t>(C.Refused)] : "")
                << Job;
        }
    }
}
