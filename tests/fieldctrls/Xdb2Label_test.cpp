/*
 * Checks the field label: its constructor defaults, the free functions that lay a caption out and
 * fit a font to it, and the widget's own fitting and painting. LayoutCaption and FitFontSize take
 * their measure as a function, so the tables use fixed widths (6 pixels a byte, or 5 a byte a
 * point) and every expected position can be worked by hand. The widget tests then use the real
 * font and compare only sizes and pixels.
 */
#include "fieldctrls/Xdb2Label.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// 6 pixels a byte, so a double-byte character is 12.
int Width6(std::string_view S) { return 6 * static_cast<int>(S.size()); }

}  // namespace

TEST(Xdb2Label, ConstructorValues) {
    Txdb2Label L;
    EXPECT_FALSE(L.AutoSize);
    EXPECT_EQ(L.LineCount, 1);
    EXPECT_EQ(L.LineLength, 16);
    EXPECT_TRUE(L.NumPlus);
    EXPECT_EQ(L.Color, 0x00FF00u);
    EXPECT_EQ(L.F_Color, 0xFFFFFFu);
    EXPECT_FALSE(L.F_Ctl3D);
    EXPECT_TRUE(L.F_Frame);
    EXPECT_TRUE(L.F_AutoFontSize);
    EXPECT_TRUE(L.F_AutoWidthStretch);
    EXPECT_TRUE(L.F_YDFMT_Use);
    EXPECT_TRUE(L.F_Visible);
    EXPECT_EQ(L.F_ChkColor, 255u);
    // the members the constructor leaves alone
    EXPECT_FALSE(L.EscAbailable);
    EXPECT_EQ(L.ImeType, tpDisable);
    EXPECT_EQ(L.FieldType, tyAlpha);
    EXPECT_EQ(L.Aso_Compo, asLeftEdit);
    EXPECT_EQ(L.Aso_ComboBoxStyle, cs_DropDown);
    EXPECT_EQ(L.F_FzEx, 0);
    EXPECT_FALSE(L.F_ReadOnly);
    EXPECT_EQ(L.X_Color1, 0u);
    EXPECT_TRUE(L.FDBSource.empty());
    EXPECT_TRUE(L.Caption().empty());
    EXPECT_EQ(ImeModeOf(tpHira), imHira);
    EXPECT_EQ(ImeModeOf(L.ImeType), imDisable);
}

TEST(LabelCaption, LinesAlignmentAndLayout) {
    struct Case {
        const char* Caption;
        int Width, Height;
        TAlignment Align;
        TTextLayout Layout;
        bool WordWrap;
        std::vector<TCaptionLine> Lines;
    };
    // Worked rows with 10-pixel lines: right/bottom "abc" is 18 wide, so X = 60 - 18 = 42 and Y =
    // 40 - 10 = 30; centred in 61 x 41, X = 43 / 2 = 21 and Y = 31 / 2 = 15; three centred lines
    // take 30 of 40 and start at 5. Wrapping at 36 breaks "ab cd ef" (48) after "ab cd" (30);
    // three kanji take 36 of 40 and a fourth would need 48; "No.東" needs 30 of 28, so the break
    // falls before the kanji.
    const Case Cases[] = {
        {"abc", 60, 40, taLeftJustify, tlTop, false, {{"abc", 0, 0}}},
        {"abc", 60, 40, taRightJustify, tlBottom, false, {{"abc", 42, 30}}},
        {"abc", 61, 41, taCenter, tlCenter, false, {{"abc", 21, 15}}},
        {"ab\r\ncdef", 60, 40, taRightJustify, tlTop, false, {{"ab", 48, 0}, {"cdef", 36, 10}}},
        {"a\nb\rc", 60, 40, taLeftJustify, tlCenter, false, {{"a", 0, 5}, {"b", 0, 15}, {"c", 0, 25}}},
        {"ab cd ef", 36, 40, taLeftJustify, tlTop, true, {{"ab cd", 0, 0}, {"ef", 0, 10}}},
        {"ab cd ef", 36, 40, taLeftJustify, tlTop, false, {{"ab cd ef", 0, 0}}},
        {"abcdefghij", 36, 40, taLeftJustify, tlTop, true, {{"abcdefghij", 0, 0}}},  // no break: clipped
        {"東京都千代田区", 40, 40, taLeftJustify, tlTop, true, {{"東京都", 0, 0}, {"千代田", 0, 10}, {"区", 0, 20}}},
        {"No.東京", 28, 40, taLeftJustify, tlTop, true, {{"No.", 0, 0}, {"東京", 0, 10}}},
        {"", 60, 40, taCenter, tlCenter, true, {{"", 30, 15}}},
        {"a\r\n", 60, 40, taLeftJustify, tlTop, false, {{"a", 0, 0}, {"", 0, 10}}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Caption);
        // The 10 is the line height in pixels; a trailing line break still yields an empty last
        // line, and an empty caption yields one empty line placed like any other.
        const auto Lines = LayoutCaption(C.Caption, C.Width, C.Height, C.Align, C.Layout, C.WordWrap, 10, Width6);
        ASSERT_EQ(Lines.size(), C.Lines.size());
        for (std::size_t i = 0; i < Lines.size(); ++i) {
            EXPECT_EQ(Lines[i].Text, C.Lines[i].Text) << i;
            EXPECT_EQ(Lines[i].X, C.Lines[i].X) << i;
            EXPECT_EQ(Lines[i].Y, C.Lines[i].Y) << i;
        }
    }
}

TEST(LabelCaption, FontFitting) {
    // width 5 pixels a byte a point: "abcd" is 20 x size wide
    const auto Measure = [](int Size, std::string_view S) { return Size * 5 * static_cast<int>(S.size()); };
    struct Case {
        int Width, Size, Fitted;
    };
    // Measure gives "abcd" 20 x size. At 10 points that is 200, which must be strictly below the
    // width, so 200 steps down to 9 (180); under 100 the first fit is 4 (80); under 60 even 3
    // points gives 60, so the starting size comes back.
    const Case Cases[] = {
        {201, 10, 10},  // narrower already
        {200, 10, 9},   // as wide as the label: one step down
        {100, 10, 4},   // 80 < 100
        {60, 10, 10},   // 3 points still too wide: the size stays
    };
    for (const Case& C : Cases) EXPECT_EQ(FitFontSize("abcd", C.Width, C.Size, Measure), C.Fitted) << C.Width;
}

TEST(Xdb2Label, FitCaptionSetsFzExOnceAndFollowsAutoFontSize) {
    Txdb2Label L;
    QFont F = L.font();
    F.setPointSize(12);
    L.setFont(F);
    L.resize(30, 20);
    // F_FzEx records the size before the first fit; with F_AutoFontSize off the next call returns
    // that recorded 12, and a wide label fits at 12 again.
    const int Size = L.FitCaption("1234567890");
    EXPECT_EQ(L.Caption(), "1234567890");
    EXPECT_EQ(L.F_FzEx, 12);
    EXPECT_LT(Size, 12);
    EXPECT_EQ(L.font().pointSize(), Size);
    L.F_AutoFontSize = false;
    EXPECT_EQ(L.FitCaption("1234567890"), 12);
    L.resize(400, 20);
    L.F_AutoFontSize = true;
    EXPECT_EQ(L.FitCaption("1"), 12);
}

TEST(Xdb2Label, PaintsItsColourAndCaption) {
    Txdb2Label L;
    L.resize(80, 20);
    L.SetCaption("8");
    QImage Img(L.size(), QImage::Format_RGB32);
    L.render(&Img);
    EXPECT_EQ(Img.pixelColor(79, 19), QColor(0, 255, 0));
    // InkIn renders afresh and reports any pixel in columns Left to Right - 1 that is not the
    // green background, so it finds the caption wherever the layout put it.
    const auto InkIn = [&](int Left, int Right) {
        L.render(&Img);
        bool Ink = false;
        for (int X = Left; X < Right; ++X)
            for (int Y = 0; Y < 20; ++Y) Ink |= Img.pixelColor(X, Y) != QColor(0, 255, 0);
        return Ink;
    };
    EXPECT_TRUE(InkIn(0, 20));
    L.Alignment = taRightJustify;  // a plain store; the next paint lays the caption out again
    EXPECT_FALSE(InkIn(0, 40));
    EXPECT_TRUE(InkIn(60, 80));
    L.SetCaption("");
    EXPECT_FALSE(InkIn(0, 80));
}
