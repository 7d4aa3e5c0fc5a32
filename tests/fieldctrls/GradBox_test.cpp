#include "fieldctrls/GradBox.h"
#include "fieldctrls/RightEdit.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(GradBands, BandSizesCountsAndRest) {
    struct Case {
        int Extent;
        int Step;
        int BandSize;
        int Bands;    // bands painted, the rest fill included
        int RestPos;  // start of the end-colour rest, -1 when none
    };
    const Case Cases[] = {
        {128, 128, 1, 130, -1},  // 128 / 129 rounds to 1; the last two bands lie outside
        {356, 128, 3, 130, -1},  // 356 / 129 rounds to 3; 390 pixels, clipped
        {203, 64, 3, 67, 198},   // 66 bands cover 198, 198 + 3 < 203: rest in the end colour
        {10, 0, 10, 2, -1},      // one step: the first band is the whole box
        {1, 255, 1, 257, -1},    // never a band size of 0
        {5, 1, 2, 3, -1},        // 5 / 2 = 2.5 rounds to even 2; 6 + 2 is not below 5
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Extent);
        const auto Bands = Calc_GradBands(C.Extent, static_cast<std::uint8_t>(C.Step), 0xFFFFFF, 0);
        ASSERT_EQ(static_cast<int>(Bands.size()), C.Bands);
        EXPECT_EQ(Bands[0].Size, C.BandSize);
        EXPECT_EQ(Bands[1].Pos, C.BandSize);
        if (C.RestPos >= 0) {
            EXPECT_EQ(Bands.back().Pos, C.RestPos);
            EXPECT_EQ(Bands.back().Pos + Bands.back().Size, C.Extent);
            EXPECT_EQ(Bands.back().Color, 0u);
        }
    }
}

TEST(GradBands, EndsAreExactColoursAndChannelsRoundToEven) {
    const auto Bands = Calc_GradBands(100, 2, 0x0000FF, 0xFF0000);  // red to blue, N = 3
    ASSERT_EQ(Bands.size(), 4u);
    EXPECT_EQ(Bands[0].Color, 0x0000FFu);
    EXPECT_EQ(Bands[3].Color, 0xFF0000u);
    // red 255 - 255/3*1 = 170, blue 255/3 = 85
    EXPECT_EQ(Bands[1].Color, 0x5500AAu);
}

TEST(GradBox, PaintsBandsAndFiresOnChange) {
    TGradBox Box;
    EXPECT_EQ(Box.width(), 128);
    EXPECT_EQ(Box.GradStep(), 128);
    int Changes = 0;
    Box.OnChange = [&] { ++Changes; };
    Box.resize(20, 203);
    Box.SetGradStep(64);
    Box.SetGradStep(64);           // the same value fires again
    Box.SetDirection(gdVertical);  // unchanged: no event
    Box.SetStartColor(0x0000FF);
    EXPECT_EQ(Changes, 3);
    QImage Img(Box.size(), QImage::Format_RGB32);
    Box.render(&Img);
    EXPECT_EQ(Img.pixelColor(5, 0), QColor(255, 0, 0));
    EXPECT_EQ(Img.pixelColor(5, 202), QColor(0, 0, 0));  // the rest fill
    Box.SetDirection(gdHorizontal);
    EXPECT_EQ(Changes, 4);
}

TEST(RightEdit, TextStandsRight) {
    TRightEdit Edit;
    EXPECT_TRUE(Edit.alignment() & Qt::AlignRight);
}
