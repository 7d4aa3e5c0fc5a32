// The page checks of SheetFaults.h on small hand-made pages: what counts as a line covered by
// a fill, as printed near the edge and as shrunk text.
#include "SheetFaults.h"

#include "platform/FontResolve.h"

#include <gtest/gtest.h>

#include <QString>

using platform::MetafileOp;
using platform::PageMetafile;

namespace {

// A solid line of the given width, by default in colour 0.
MetafileOp Line(int X1, int Y1, int X2, int Y2, int Width, platform::TColor Color = 0) {
    MetafileOp Op;
    Op.kind = MetafileOp::Line;
    Op.points = {{X1, Y1}, {X2, Y2}};
    Op.pen = {Width, platform::psSolid, Color};
    return Op;
}

MetafileOp Fill(int X1, int Y1, int X2, int Y2, platform::TColor Color = 0xEFEFEF) {
    MetafileOp Op;
    Op.kind = MetafileOp::FillRect;
    Op.points = {{X1, Y1}, {X2, Y2}};
    Op.brush = {Color, platform::bsSolid};
    return Op;
}

// The pen is 4 dots wide and solid. Brush chooses the brush style only, so bsClear leaves an
// outline with no area.
MetafileOp Box(int X1, int Y1, int X2, int Y2, int Brush) {  // a rectangle outline, brush solid white or clear
    MetafileOp Op = Fill(X1, Y1, X2, Y2, 0xFFFFFF);
    Op.kind = MetafileOp::Rect;
    Op.pen = {4, platform::psSolid, 0};
    Op.brush.style = Brush;
    return Op;
}

// The brush is clear unless Opaque is set, so only an opaque text has a fill that can cover. The
// layout is made from the characters as Latin-1.
MetafileOp Text(int X, int Y, double Points, const char* Chars, bool Opaque = false) {
    MetafileOp Op;
    Op.kind = MetafileOp::Text;
    Op.points = {{X, Y}};
    Op.font.name = "ＭＳ 明朝";
    Op.font.SetSize(Points);
    Op.text = Chars;
    Op.brush = {0xFFFFFF, Opaque ? platform::bsSolid : platform::bsClear};
    Op.layout = platform::LayoutText(Op.font, QString::fromLatin1(Chars));
    return Op;
}

// Appends the operations in the given order and returns the page, so the call can be passed on
// directly.
PageMetafile& Page_Of(PageMetafile& Page, const std::vector<MetafileOp>& Ops) {
    for (const MetafileOp& Op : Ops) Page.Add(Op);
    return Page;
}

}  // namespace

// A row line at y = 1000, 4 dots wide (its stroke from 998 to 1002), and what comes after it.
TEST(SheetFaults, ALineIsCoveredOnlyByAFillRecordedAfterItOverItsStroke) {
    // The flat stroke runs from x 1000 to 3000 and y 998 to 1002.
    const MetafileOp Row = Line(1000, 1000, 3000, 1000, 4);
    struct Case {
        const char* What;
        std::vector<MetafileOp> Ops;
        size_t Covered;
    };
    // The traces: an inset of 1001 still hides 1000 by 1 dots. A fill from 1002 meets the stroke
    // with zero height. A fill from x 3000 meets only the round end, which is not in the flat
    // stroke. A 1-dot frame redraws just 999.5 to 1000.5 and leaves the rest hidden. A white box
    // whose top outline lies on the row redraws it after its own brush. The box from 800 has its
    // outline away from the row.
    const std::vector<Case> Cases = {
        {"a cell fill up to the line's middle, after it", {Row, Fill(1000, 1000, 2000, 1400)}, 1},
        {"a fill inset less than half the pen, after it", {Row, Fill(1000, 1001, 2000, 1400)}, 1},
        {"the same fill before the line", {Fill(1000, 1000, 2000, 1400), Row}, 0},
        {"a fill that only touches the stroke", {Row, Fill(1000, 1002, 2000, 1400)}, 0},
        {"a fill beyond the line's end (its round end only)", {Row, Fill(3000, 900, 3400, 1100)}, 0},
        {"a fill in the line's own colour", {Row, Fill(1000, 1000, 2000, 1400, 0)}, 0},
        {"a fill that is framed again", {Row, Fill(1000, 1000, 2000, 1400), Line(900, 1000, 2100, 1000, 4)}, 0},
        {"a fill framed again by a thinner line",
         {Row, Fill(1000, 1000, 2000, 1400), Line(900, 1000, 2100, 1000, 1)},
         1},
        {"a white box with an outline of its own on the line",
         {Row, Box(1500, 1000, 2500, 1400, platform::bsSolid)},
         0},
        {"a white box over the line", {Row, Box(1500, 800, 2500, 1400, platform::bsSolid)}, 1},
        {"a box with a clear brush over the line", {Row, Box(1500, 800, 2500, 1400, platform::bsClear)}, 0},
        {"text over a fill over the line", {Fill(1000, 1000, 2000, 1400), Row, Text(1100, 950, 12, "ABC")}, 0},
        {"text with an opaque background over the line", {Row, Text(1100, 950, 12, "ABC", true)}, 1},
    };
    for (const Case& C : Cases) {
        // A fresh page for each case, so the operations of one case do not reach another.
        PageMetafile Page(5000, 5000);
        EXPECT_EQ(Covered_Lines(Page_Of(Page, C.Ops)).size(), C.Covered) << C.What;
    }
}

// 5 mm at 600 dpi are 118.1 dots: a line 4 dots wide at x = 121 reaches 119.
TEST(SheetFaults, PrintedMatterNearTheEdgeAndShrunkTextAreFound) {
    struct Case {
        const char* What;
        MetafileOp Op;
        size_t NearEdge, Small;
    };
    // A line at x 120 has its stroke from 118, below 118.1. A line at y 4885 reaches 4887, beyond
    // 5000 - 118.1. The fill's right edge at 4890 also passes 4881.9. Blanks have no drawn box. 6
    // points equals the least size and is not flagged, but 5 points is.
    const std::vector<Case> Cases = {
        {"a line just inside the margin", Line(121, 500, 121, 4000, 4), 0, 0},
        {"a line a dot into the margin", Line(120, 500, 120, 4000, 4), 1, 0},
        {"a line into the bottom margin", Line(500, 4885, 4000, 4885, 4), 1, 0},
        {"a fill into the right margin", Fill(4000, 500, 4890, 600), 1, 0},
        {"text ending in the bottom margin", Text(500, 4830, 9, "1 / 9"), 1, 0},
        {"blanks in the margin", Text(500, 4900, 9, "   "), 0, 0},
        {"text at 6 points", Text(500, 500, 6, "abc"), 0, 0},
        {"text at 5 points", Text(500, 500, 5, "abc"), 0, 1},
    };
    for (const Case& C : Cases) {
        PageMetafile Page(5000, 5000);
        Page_Of(Page, {C.Op});
        EXPECT_EQ(Near_Edge(Page, 5.0).size(), C.NearEdge) << C.What;
        EXPECT_EQ(Small_Texts(Page, 6.0).size(), C.Small) << C.What;
    }
}
