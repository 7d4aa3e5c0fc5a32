// Fixture of the text routines' tests: the drawing fixture with the font names set as at job
// start and the recorded operations taken apart (texts with their dots and fonts, shapes).
// At 600 dpi a 12-point MS face has an em and a cell of 100 dots: a full-width character is
// 100 dots wide, a half-width one 50.
#pragma once

#include "FormDrawFixture.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_TextUtil.h"
#include "platform/PageMetafile.h"

#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kMincho = "ＭＳ 明朝";
inline constexpr const char* kGothic = "ＭＳ ゴシック";

// A box of 12-point Mincho text without wrapping at its own size ("*").
inline TTextInRectArgs TextBoxArgs(double X, double Y, double W, double H, std::string Text, const char* HAlign,
                                   const char* VAlign, const char* Mode) {
    TTextInRectArgs a;
    a.X = X, a.Y = Y, a.W = W, a.H = H;
    a.Text = std::move(Text);
    a.FontName = kMincho;
    a.FontSize = 12;
    a.WrapWord = "NOTWRAP";
    a.SizeWord = "*";
    a.HAlign = HAlign;
    a.VAlign = VAlign;
    a.Mode = Mode;
    return a;
}

struct TextOp {
    int x = 0, y = 0;
    std::string text;
    double size = 0;
    platform::TColor colour = 0;
    platform::FontStyles style = 0;
    int esc = 0, height = 0, width = 0;
    std::string font;
};

// The fonts are the drawing state's defaults: Font_Mincho kMincho, Font_Gothic and Title_Font
// kGothic, Data_Font kMincho.
class TextFixture : public FormDrawFixture {
protected:
    std::vector<TextOp> Texts() {
        std::vector<TextOp> out;
        for (const platform::MetafileOp& op : Page().Ops()) {
            if (op.kind != platform::MetafileOp::Text) continue;
            out.push_back({op.points[0].x, op.points[0].y, op.text, op.font.size, op.font.color, op.font.style,
                           op.font.escapement, op.font.height, op.font.width, op.font.name});
        }
        return out;
    }
    std::string Joined() {
        std::string s;
        for (const TextOp& t : Texts()) s += t.text;
        return s;
    }
    std::vector<const platform::MetafileOp*> OpsOf(platform::MetafileOp::Kind kind) {
        std::vector<const platform::MetafileOp*> out;
        for (const platform::MetafileOp& op : Page().Ops())
            if (op.kind == kind) out.push_back(&op);
        return out;
    }
    // Bounds of a shape's points.
    static platform::TRect Bounds(const platform::MetafileOp& op) {
        platform::TRect r{op.points[0].x, op.points[0].y, op.points[0].x, op.points[0].y};
        for (const platform::TPoint& p : op.points) {
            r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
            r.top = std::min(r.top, p.y), r.bottom = std::max(r.bottom, p.y);
        }
        return r;
    }
    static int Dots(double mm) { return MM2Dot_X(mm); }
    // The thin grey frame that shows a box on a reference page (page mm, no offsets).
    void GuideFrame(double x, double y, double w, double h) {
        Canvas().pen = platform::Pen{1, platform::psSolid, 0xC0C0C0};
        Canvas().brush.style = platform::bsClear;
        Canvas().Rectangle(Dots(x), Dots(y), Dots(x + w), Dots(y + h));
    }
};
