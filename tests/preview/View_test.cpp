/*
 * Tests of the preview's mouse and fit handling, driven without a window. FakePreview gives the
 * view a settable clock and a page drawer whose sizes follow the zoom. A test presses with
 * MouseDown, moves the clock, optionally moves the mouse, then releases with MouseUp, and checks
 * the zoom, the image position and the returned action. The time between press and release decides
 * between a click and a held drag. Every release uses a 1000 x 800 window, whose centre is (500,
 * 400).
 */
#include "preview/MainFormU_View.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A preview of an A4 page: at zoom 1 the paper is 794 x 1123 pixels and the picture is 150
// dots (at 600 dpi, 24 pixels at 96 dpi) larger.
struct FakePreview {
    // The view's callbacks capture this, so the struct must stay where it was built.
    TPreviewView V;
    // Milliseconds answered by the view's Clock; tests advance it between press and release.
    std::int64_t Now = 0;
    int Draws = 0;
    bool PageShown = true;
    FakePreview() {
        V.Clock = [this] { return Now; };
        V.DrawPageImage = [this] {
            ++Draws;
            if (!PageShown) {
                // With no page shown, every size is zero.
                V.ImageW = V.ImageH = V.PaperW = V.PaperH = 0;
                return;
            }
            // Sizes are rounded: at zoom 0.25 the paper is lround(198.5) = 199 wide and the
            // picture lround(204.5) = 205.
            V.PaperW = static_cast<int>(std::lround(794 * V.Zoom));
            V.PaperH = static_cast<int>(std::lround(1123 * V.Zoom));
            V.ImageW = static_cast<int>(std::lround(818 * V.Zoom));
            V.ImageH = static_cast<int>(std::lround(1147 * V.Zoom));
        };
        // Draw once so the sizes match the starting zoom before any test uses the view.
        V.DrawPageImage();
    }
    // Presses and releases at one point; the default 100 ms hold is well under the one-second
    // boundary.
    TViewAction Click(int X, int Y, std::int64_t HeldMs = 100, bool Left = true) {
        V.MouseDown(X, Y, X, Y, false);
        Now += HeldMs;
        return V.MouseUp(X, Y, X, Y, Left, false, 1000, 800);
    }
};

}  // namespace

// 0.8 doubles to 1.6, and doubling again is capped at 2.0. At 2.0 a further click answers
// LimitNotice and draws nothing.
TEST(PreviewView, ClickDoublesUpToTwoThenShowsTheNotice) {
    FakePreview P;
    P.V.Zoom = 0.8;
    EXPECT_EQ(P.Click(100, 100), TViewAction::Zoomed);
    EXPECT_DOUBLE_EQ(P.V.Zoom, 1.6);
    EXPECT_EQ(P.Click(100, 100), TViewAction::Zoomed);
    EXPECT_DOUBLE_EQ(P.V.Zoom, 2.0);
    const int Draws = P.Draws;
    EXPECT_EQ(P.Click(100, 100), TViewAction::LimitNotice);
    EXPECT_DOUBLE_EQ(P.V.Zoom, 2.0);
    EXPECT_EQ(P.Draws, Draws);  // nothing redrawn
}

// After the zoom doubles to 1, the paper point is placed at the window centre: ImageLeft = 500 -
// 400 = 100 and ImageTop = 400 - 600 = -200.
TEST(PreviewView, ClickCentresThePressedPoint) {
    FakePreview P;
    P.V.Zoom = 0.5;
    P.Click(200, 300);  // the paper point (400, 600) at zoom 1
    EXPECT_DOUBLE_EQ(P.V.Zoom, 1.0);
    EXPECT_EQ(P.V.ImageLeft, 500 - 400);
    EXPECT_EQ(P.V.ImageTop, 400 - 600);
}

TEST(PreviewView, RightClickAndModifiedReleaseDoNothing) {
    FakePreview P;
    EXPECT_EQ(P.Click(10, 10, 100, false), TViewAction::None);
    P.V.MouseDown(10, 10, 10, 10, false);
    // The modifier given only at release neither pans nor zooms.
    EXPECT_EQ(P.V.MouseUp(10, 10, 10, 10, true, true, 1000, 800), TViewAction::None);  // Shift only at release
    EXPECT_DOUBLE_EQ(P.V.Zoom, 0.25);
}

TEST(PreviewView, TheClickHoldBoundaryIsOneSecond) {
    FakePreview P;
    P.V.Zoom = 0.25;
    // A 999 ms hold is still a click; at 1000 ms the press is a hold.
    P.Click(10, 10, 999);
    EXPECT_DOUBLE_EQ(P.V.Zoom, 0.5);  // still a click
    P.V.Zoom = 0.25;
    P.Click(10, 10, 1000);
    EXPECT_DOUBLE_EQ(P.V.Zoom, 2.0);  // held: a 1-pixel rectangle zooms to the limit
}

TEST(PreviewView, HoldZoomsToTheDraggedRectangleInEveryDirection) {
    // The rectangle is 100 x 50 picture pixels at zoom 0.25, i.e. 400 x 200 at zoom 1; the
    // paper is 198.5 x 280.75 pixels there: r = min(198.5/400, 280.75/200) ~ 0.4963.
    struct Drag {
        int X0, Y0, X1, Y1;
    };
    // The drags start at the top-left, bottom-right and top-right corners, and each must give the
    // same result.
    for (const Drag D : {Drag{10, 10, 110, 60}, Drag{110, 60, 10, 10}, Drag{110, 10, 10, 60}}) {
        FakePreview P;
        P.V.MouseDown(D.X0, D.Y0, D.X0, D.Y0, false);
        P.Now += 1500;
        P.V.MouseMove(D.X1, D.Y1, D.X1, D.Y1);
        EXPECT_EQ(P.V.MouseUp(D.X1, D.Y1, D.X1, D.Y1, true, false, 1000, 800), TViewAction::Zoomed);
        EXPECT_GT(P.V.Zoom, 0.49);
        EXPECT_LT(P.V.Zoom, 0.5);
        // the rectangle's middle (240, 140 at zoom 1) comes to the window's centre
        EXPECT_EQ(P.V.ImageLeft, 500 - static_cast<int>(std::lround(240 * P.V.Zoom)));
        EXPECT_EQ(P.V.ImageTop, 400 - static_cast<int>(std::lround(140 * P.V.Zoom)));
    }
}

TEST(PreviewView, HoldAtTheLimitShowsTheNotice) {
    FakePreview P;
    P.V.Zoom = 2.0;
    EXPECT_EQ(P.Click(10, 10, 2000), TViewAction::LimitNotice);
}

TEST(PreviewView, HoldWithNoPageShownLeavesTheZoom) {
    FakePreview P;
    P.PageShown = false;
    P.V.DrawPageImage();
    EXPECT_EQ(P.Click(10, 10, 2000), TViewAction::None);
    EXPECT_DOUBLE_EQ(P.V.Zoom, 0.25);
}

// Panning needs the modifier at the press. A move from (50,50) to (40,45) shifts the image by
// (-10,-5), so ImageTop goes from 24 to 19. The release at (20,35) brings the total shift to
// (-30,-15).
TEST(PreviewView, PanFollowsTheMouseOnlyWhenTheModifierWasHeldAtThePress) {
    FakePreview P;
    P.V.ImageLeft = 0;
    P.V.ImageTop = 24;
    P.V.MouseDown(50, 50, 50, 74, true);
    EXPECT_TRUE(P.V.MouseMove(40, 45, 40, 69));
    EXPECT_EQ(P.V.ImageLeft, -10);
    EXPECT_EQ(P.V.ImageTop, 19);
    P.Now += 3000;
    EXPECT_EQ(P.V.MouseUp(20, 35, 20, 59, true, true, 1000, 800), TViewAction::Panned);
    EXPECT_EQ(P.V.ImageLeft, -30);
    EXPECT_EQ(P.V.ImageTop, 9);
    EXPECT_DOUBLE_EQ(P.V.Zoom, 0.25);  // panning never zooms
    EXPECT_FALSE(P.V.Pan_Mode);
    // without the modifier a move does not pan
    P.V.MouseDown(50, 50, 50, 50, false);
    EXPECT_FALSE(P.V.MouseMove(10, 10, 10, 10));
    EXPECT_EQ(P.V.ImageLeft, -30);
}

// The fit takes its zoom from the picture height, 1000 / 1147 * 0.985. The image is placed at the
// left edge, 24 pixels down.
TEST(PreviewView, WholePageFitFitsAndPlacesUnderTheToolBar) {
    FakePreview P;
    P.V.Zoom = 1.0;
    P.V.DrawPageImage();
    P.V.ImageLeft = -300;
    ASSERT_TRUE(P.V.FitWholePage(1280, 1000, 24));
    EXPECT_NEAR(P.V.Zoom, 1000.0 / 1147 * 0.985, 1e-9);
    EXPECT_LE(P.V.ImageH, 1000);
    EXPECT_EQ(P.V.ImageLeft, 0);
    EXPECT_EQ(P.V.ImageTop, 24);
}

// With no page, the fit answers false and leaves the zoom finite and unchanged.
TEST(PreviewView, WholePageFitWithNoPageShownDoesNothing) {
    FakePreview P;
    P.PageShown = false;
    P.V.DrawPageImage();
    EXPECT_FALSE(P.V.FitWholePage(1280, 1000, 24));
    EXPECT_DOUBLE_EQ(P.V.Zoom, 0.25);
    EXPECT_TRUE(std::isfinite(P.V.Zoom));
}
