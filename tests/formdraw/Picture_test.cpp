// Pictures placed into boxes: fitting, alignment, margins, the placeholder of a missing file
// and files that do not decode, checked on the display list in dots.
#include "formdraw/MTFile_Lib_Picture.h"

#include "DrawRefPage.h"
#include "FormDrawFixture.h"
#include "formdraw/MTFile_Lib_Shapes.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using Lines_t = std::vector<std::string>;

// The test pictures sit in the formdraw folder under the test data directory that VP_TEST_DATA
// gives.
const std::string kData = std::string(VP_TEST_DATA) + "/formdraw/";

// Holds the arguments that vary between cases; the defaults give a 40 x 40 mm box at (10, 20) mm,
// aligned left and top, with no margins.
struct PicArgs {
    double X = 10, Y = 20, W = 40, H = 40;
    std::string Path;
    std::string HAlign = "LEFT", VAlign = "TOP";
    double L = 0, R = 0, T = 0, B = 0;
};

// Passes every argument of Prt_Image_in_Rect except box, path, alignment and margins as a fixed
// value, in IMAGE mode.
void Draw(const PicArgs& a) {
    Prt_Image_in_Rect(a.X, a.Y, a.W, a.H, a.Path, "", 10, 0, "NOTWRAP", "FIX", a.HAlign, a.VAlign, 0, 0, 0, 0, 0, 0, "",
                      "", a.L, a.R, a.T, a.B, "IMAGE", 1, 0xC0C0C0);
}

class PictureTest : public FormDrawFixture {};

}  // namespace

// Each picture is scaled to fit the box inside its margins with its aspect ratio kept, then placed
// by the alignment words. At 600 dpi, 10 mm is 236 dots and 40 mm is 945. The 40 x 20 JPEG in a 40
// mm square becomes 40 x 20 mm, so MIDDLE moves it down 10 mm, to 709.
TEST_F(PictureTest, FitsWithoutDistortionAndAligns) {
    struct Case {
        std::string file;
        double w, h;
        std::string ha, va;
        double l, r, t, b;
        std::string want;
    };
    // Box at (10, 20) = (236, 472) dots. The JPEG is 40 x 20 pixels, the bitmap 20 x 40.
    const std::vector<Case> cases = {
        {"pic_40x20.jpg", 40, 40, "CENTER", "MIDDLE", 0, 0, 0, 0, "picture 236,709 1181,1181 image 40x20"},
        {"pic_40x20.jpg", 40, 40, "center", "middle", 0, 0, 0, 0, "picture 236,709 1181,1181 image 40x20"},
        {"pic_40x20.jpg", 60, 20, "RIGHT", "BOTTOM", 0, 0, 0, 0, "picture 709,472 1654,945 image 40x20"},
        {"pic_40x20.jpg", 40, 40, "LEFT", "BOTTOM", 0, 0, 0, 0, "picture 236,945 1181,1417 image 40x20"},
        {"pic_40x20.jpg", 40, 40, "Middle", "Center", 0, 0, 0, 0, "picture 236,472 1181,945 image 40x20"},
        {"pic_40x20.jpg", 44, 44, "CENTER", "MIDDLE", 2, 2, 2, 2, "picture 283,756 1228,1228 image 40x20"},
        {"pic_40x20.jpg", 44, 40, "LEFT", "TOP", 4, 0, 0, 0, "picture 331,472 1276,945 image 40x20"},
        {"pic_20x40.bmp", 40, 40, "CENTER", "MIDDLE", 0, 0, 0, 0, "picture 472,472 945,1417 image 20x40"},
        {"pic_20x40.bmp", 40, 40, "RIGHT", "TOP", 0, 0, 0, 0, "picture 709,472 1181,1417 image 20x40"},
        // The kind comes from the path upper-cased; the file is found whatever the case.
        {"PIC_40X20.JPG", 40, 40, "LEFT", "TOP", 0, 0, 0, 0, "picture 236,472 1181,945 image 40x20"},
    };
    // Alignment words match in any case, but Middle as a horizontal word and Center as a vertical
    // word fall back to left and top. With margins of 2 mm on each side the inner box starts at
    // (12, 22) mm, which is 283 and 520 dots, and MIDDLE adds 10 mm to reach 756.
    for (const Case& c : cases) {
        Page().Clear();
        PicArgs a;
        a.Path = kData + c.file;
        a.W = c.w;
        a.H = c.h;
        a.HAlign = c.ha;
        a.VAlign = c.va;
        a.L = c.l;
        a.R = c.r;
        a.T = c.t;
        a.B = c.b;
        Draw(a);
        EXPECT_EQ(Lines(), Lines_t{c.want}) << c.file << " " << c.ha << " " << c.va;
    }
    // The offsets move the picture; monochrome output keeps its colours (the same picture op).
    Page().Clear();
    // 2.54 mm is 60 dots, so the left-top picture moves from (236, 472) to (296, 412).
    DrawState.Offset_X = 2.54;
    DrawState.Offset_Y = -2.54;
    DrawState.Mono_Flag = 1;
    PicArgs a;
    a.Path = kData + "pic_40x20.jpg";
    Draw(a);
    EXPECT_EQ(Lines(), Lines_t{"picture 296,412 1241,885 image 40x20"});
    EXPECT_TRUE(Messages().empty());
}

// Only a path with a picture kind draws: an empty path, .jpeg, no extension, .txt and .jp all
// leave the page empty and post no message.
TEST_F(PictureTest, PathsWithoutAPictureKindDrawNothing) {
    for (const char* name : {"", "pic_40x20.jpeg", "pic_40x20", "broken.txt", "pic_40x20.jp"}) {
        Page().Clear();
        PicArgs a;
        // An empty name stays an empty path rather than becoming the data folder.
        a.Path = name[0] ? kData + name : std::string();
        Draw(a);
        EXPECT_TRUE(Page().Ops().empty()) << name;
    }
    EXPECT_TRUE(Messages().empty());
}

// A missing file with a picture kind draws the inner box's four edges and two diagonals with a
// width-0 solid pen, red, or black when Mono_Flag is 1.
TEST_F(PictureTest, AMissingFileIsARedCrossedOutFrame) {
    for (int mono : {0, 1}) {
        Page().Clear();
        DrawState.Mono_Flag = static_cast<std::uint8_t>(mono);
        PicArgs a;
        a.Path = kData + "no_such_picture.JPG";
        a.L = a.R = a.T = 2;
        a.W = 44;
        a.H = 22;
        Draw(a);
        // The box inside the margins: (12, 22)-(52, 42) mm.
        const std::string c = mono ? "000000" : "0000FF";
        EXPECT_EQ(Lines(),
                  (Lines_t{"line 283,520 1228,520 pen 0 solid " + c, "line 1228,520 1228,992 pen 0 solid " + c,
                           "line 1228,992 283,992 pen 0 solid " + c, "line 283,992 283,520 pen 0 solid " + c,
                           "line 283,520 1228,992 pen 0 solid " + c, "line 1228,520 283,992 pen 0 solid " + c}));
    }
    EXPECT_TRUE(Messages().empty());
}

// Files that do not decode, and boxes with no room left inside the margins, draw nothing; a 4 mm
// width less 2 + 2 mm of margin leaves zero.
TEST_F(PictureTest, BrokenFilesAndEmptyBoxesDrawNothingAndLeaveTheTools) {
    struct Case {
        std::string file;
        double w, h, l, r;
    };
    const std::vector<Case> cases = {
        {"broken.jpg", 40, 40, 0, 0},   {"broken.bmp", 40, 40, 0, 0},
        {"pic_40x20.jpg", 4, 40, 2, 2},  // nothing left inside the margins
        {"pic_40x20.jpg", 0, 40, 0, 0}, {"pic_40x20.jpg", -10, 40, 0, 0},
        {"pic_40x20.jpg", 40, 0, 0, 0}, {"no_such_picture.jpg", 3, 40, 2, 2},  // no placeholder for an empty box either
    };
    for (const Case& c : cases) {
        Page().Clear();
        // The tools are set far from their defaults so that any change the drawing call leaves
        // behind shows.
        Canvas().pen = Pen{7, psDot, 0x123456};
        Canvas().brush = Brush{0x654321, bsClear};
        PicArgs a;
        a.Path = kData + c.file;
        a.W = c.w;
        a.H = c.h;
        a.L = c.l;
        a.R = c.r;
        Draw(a);
        EXPECT_TRUE(Page().Ops().empty()) << c.file << " " << c.w << "x" << c.h;
        EXPECT_EQ(Canvas().pen, (Pen{7, psDot, 0x123456})) << c.file;
        EXPECT_EQ(Canvas().brush, (Brush{0x654321, bsClear})) << c.file;
    }
    EXPECT_TRUE(Messages().empty());
}

// In IMAGE mode a text box takes its text as the picture path and records the same op as the
// centred picture call.
TEST_F(PictureTest, TextInABoxHandsTheImageModeOver) {
    const std::string path = kData + "pic_40x20.jpg";
    Prt_Text_in_Rect(10, 20, 40, 40, path, "", 10, 0, "NOTWRAP", "FIX", "CENTER", "MIDDLE", 0, 0, 0, 0, 0, 0, "", "", 0,
                     0, 0, 0, "IMAGE", 1, 0xC0C0C0);
    EXPECT_EQ(Lines(), Lines_t{"picture 236,709 1181,1181 image 40x20"});
}

// Draws a grey frame and a fitted picture in each of the eleven boxes, then compares the whole
// recorded page with the stored pictures_page reference.
TEST_F(PictureTest, WholePageOfPictures) {
    struct Box {
        double x, y, w, h;
        const char* file;
        const char* ha;
        const char* va;
        double margin;
    };
    // Each box outlined in grey, the picture fitted inside it.
    const Box boxes[] = {
        {15, 15, 50, 50, "pic_40x20.jpg", "LEFT", "TOP", 0},
        {75, 15, 50, 50, "pic_40x20.jpg", "CENTER", "MIDDLE", 0},
        {135, 15, 50, 50, "pic_40x20.jpg", "RIGHT", "BOTTOM", 0},
        {15, 75, 80, 30, "pic_40x20.jpg", "CENTER", "MIDDLE", 0},
        {105, 75, 80, 30, "pic_40x20.jpg", "RIGHT", "MIDDLE", 4},
        {15, 115, 50, 60, "pic_20x40.bmp", "LEFT", "TOP", 0},
        {75, 115, 50, 60, "pic_20x40.bmp", "CENTER", "BOTTOM", 5},
        {135, 115, 50, 60, "PIC_20X40.BMP", "RIGHT", "MIDDLE", 0},
        {15, 185, 50, 40, "no_such_picture.jpg", "CENTER", "MIDDLE", 3},  // the red placeholder
        {75, 185, 50, 40, "broken.jpg", "CENTER", "MIDDLE", 0},           // nothing
        {135, 185, 50, 40, "pic_40x20.jpeg", "CENTER", "MIDDLE", 0},      // no kind: nothing
    };
    for (const Box& b : boxes) {
        Prt_Rect(0, 0, 0x808080, b.x, b.y, b.w, b.h, 0, "", "", "", 0, 0, 0, "", 1);
        Prt_Image_in_Rect(b.x, b.y, b.w, b.h, kData + b.file, "", 10, 0, "NOTWRAP", "FIX", b.ha, b.va, 0, 0, 0, 0, 0, 0,
                          "", "", b.margin, b.margin, b.margin, b.margin, "IMAGE", 1, 0xC0C0C0);
    }
    drawref::ExpectPageMatches(Page(), "pictures_page");
}
