// The page picture of the preview: thin lines and the dashes of dashed lines as they show at
// the zooms and device pixel ratios of the screen.
#include "preview/MainFormU_Job.h"

#include "common/RXFiles.h"
#include "platform/PaperGeometry.h"
#include "preview/MainFormU_CommandLine.h"
#include "preview_fixture.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of a picture as ink (true) and paper, from x1 to x2 (device pixels).
struct TInkRow {
    std::vector<bool> Ink;
    // Runs of ink and the gaps between them, in pixels.
    std::vector<int> Runs() const { return Lengths(true); }
    std::vector<int> Gaps() const { return Lengths(false); }

private:
    std::vector<int> Lengths(bool Of) const {
        std::vector<int> Out;
        bool Seen = false;  // gaps count only between runs
        for (std::size_t i = 0; i < Ink.size();) {
            std::size_t j = i;
            while (j < Ink.size() && Ink[j] == Ink[i]) ++j;
            if (Ink[i]) Seen = true;
            if (Ink[i] == Of && (Of || j < Ink.size()) && (Of || Seen)) Out.push_back(static_cast<int>(j - i));
            i = j;
        }
        return Out;
    }
};

bool Inked(const QImage& Img, int x, int y) { return qGray(Img.pixel(x, y)) < 160; }

}  // namespace

class PaperImageTest : public PaviskFolder {
protected:
    // A table line (5/600 inch), the dashed line of the travel request's 自/至 separator
    // (2/600 inch), a solid line as thin and a line of the dashed pen style one dot wide (the
    // platform's own dashes), each 100 mm long.
    void SetUp() override {
        PaviskFolder::SetUp();
        WriteTextFile(Path("lines.fmd"),
                      "LINES,1,V,,,,,,A4,SRT,0,0,\r\n"
                      "Prt_Line,20,30,100,0,5,0,0,1,0,0,,Solid,1,12632256,0,0,0,0\r\n"
                      "Prt_Line,20,40,100,0,2,0,0,1,0,0,,DASH,1,12632256,0,0,0,0\r\n"
                      "Prt_Line,20,50,100,0,2,0,0,1,0,0,,Solid,1,12632256,0,0,0,0\r\n"
                      "Prt_Line,20,60,100,0,1,1,0,1,0,0,,Solid,1,12632256,0,0,0,0\r\n");
        WriteTextFile(Path("lines.niv"), "lines.fmd\r\nHeader\r\nFooter\r\nFather\r\nMother\r\nR1\r\n");
        Job.Options = Parse_CommandLine({"lines.niv", "-COLOR"});
        ASSERT_TRUE(Job.Start({Path("lines.niv")})) << ::testing::PrintToString(Sink.Texts());
        Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
        std::istringstream In(Job.PrintPreview1.GetPage(0)->Dump());
        for (std::string L; std::getline(In, L);) Dashes += L.rfind("line ", 0) == 0 && L.find(" pen 2 ") != L.npos;
        Dashes -= 1;  // the solid thin line
    }
    // The picture at Zoom and Ratio, and the device pixels of a page position in mm.
    void Make(double Zoom, double Ratio) {
        int PW = 0, PH = 0;
        Img = Job.Make_PaperImage(Zoom, 96, PW, PH, Ratio);
        PerDot = platform::PaperGeometry{.DotsPerInch = 96, .Zoom = Zoom}.PixelsPerDot(600) * Ratio;
    }
    int Px(double mm) const { return static_cast<int>((50 + mm * 600 / 25.4) * PerDot); }
    // The rows a line at page Y covers, at page X.
    int Thickness(double X, double Y) const {
        int n = 0;
        for (int y = Px(Y) - 8; y <= Px(Y) + 8; ++y) n += Inked(Img, Px(X), y);
        return n;
    }
    // The row of the line at page Y holding the most ink, along the line.
    TInkRow Along(double Y) const {
        TInkRow Best;
        long Most = -1;
        for (int y = Px(Y) - 4; y <= Px(Y) + 4; ++y) {
            TInkRow R;
            for (int x = Px(20) - 4; x <= Px(120) + 4; ++x) R.Ink.push_back(Inked(Img, x, y));
            const long n = std::count(R.Ink.begin(), R.Ink.end(), true);
            if (n > Most) Most = n, Best = R;
        }
        return Best;
    }
    TPaviskJob Job;
    int Dashes = 0;
    QImage Img;
    double PerDot = 0;
};

// Each recorded dash shows as a dash of its own with a gap after it, all dashes of one length
// within a pixel, and the dashed line no heavier than a solid line of its width; a picture at
// a device pixel ratio of 2 shows on its device pixels what a picture of twice the zoom shows
// at a ratio of 1.
TEST_F(PaperImageTest, DashesKeepTheirPatternAndWeightAtEveryZoomAndPixelRatio) {
    ASSERT_EQ(Dashes, 100);
    struct View {
        double Zoom, Ratio;
    };
    const View Views[] = {{1.0, 1}, {1.5, 1}, {2.0, 1}, {0.5, 2}, {1.0, 2}};
    std::vector<std::vector<bool>> At1x, PenAt1x;  // the rows at zoom 1 and 2, ratio 1
    for (const View& V : Views) {
        SCOPED_TRACE("zoom " + std::to_string(V.Zoom) + " ratio " + std::to_string(V.Ratio));
        Make(V.Zoom, V.Ratio);
        const TInkRow Row = Along(40);
        const std::vector<int> Runs = Row.Runs(), Gaps = Row.Gaps();
        EXPECT_EQ(Runs.size(), static_cast<std::size_t>(Dashes));
        if (!Runs.empty()) {
            EXPECT_LE(*std::max_element(Runs.begin(), Runs.end()) - *std::min_element(Runs.begin(), Runs.end()), 1);
        }
        if (!Gaps.empty()) {
            EXPECT_GE(*std::min_element(Gaps.begin(), Gaps.end()), 1);
        }
        EXPECT_EQ(Thickness(20.25, 40), Thickness(70, 50)) << "as a solid line of its width";
        EXPECT_LE(Thickness(70, 50), Thickness(70, 30)) << "as thin as a table line or thinner";
        if (V.Ratio == 1 && (V.Zoom == 1.0 || V.Zoom == 2.0)) {
            At1x.push_back(Row.Ink);
            PenAt1x.push_back(Along(60).Ink);
        }
        if (V.Ratio == 2) {
            ASSERT_EQ(At1x.size(), 2u);
            const std::vector<bool>& Same = At1x[V.Zoom == 0.5 ? 0 : 1];
            EXPECT_EQ(Row.Ink, Same) << "ratio 2 as zoom x 2";
            EXPECT_EQ(Along(60).Ink, PenAt1x[V.Zoom == 0.5 ? 0 : 1]) << "the dashed pen at ratio 2 as at zoom x 2";
            const int Thin = Thickness(70, 50), Table = Thickness(70, 30);
            Make(V.Zoom * 2, 1);
            EXPECT_EQ(Thin, Thickness(70, 50)) << "thin lines as at zoom x 2";
            EXPECT_EQ(Table, Thickness(70, 30)) << "table lines as at zoom x 2";
        }
    }
}
