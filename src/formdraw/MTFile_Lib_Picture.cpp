// Pictures placed into boxes.
#include "formdraw/MTFile_Lib_Picture.h"

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Lines.h"
#include "formdraw/MTFile_Lib_Shapes.h"
#include "formdraw/MTFile_Lib_TextUtil.h"
#include "platform/Files.h"
#include "platform/Picture.h"

#include <string>

namespace {

// The red crossed-out frame of a picture file that is not there.
void Draw_MissingPicture(double X, double Y, double W, double H) {
    // Draws a red frame with straight sides (R 0, FrameFlag 1) and both diagonals: top-left to
    // bottom-right, and top-right to bottom-left through the extent -W, H.
    Prt_Rect(0, 0, platform::clRed, X, Y, W, H, 0, "", "", "", 0, 0, 0, "", 1);
    Prt_Line(0, 0, platform::clRed, X, Y, W, H, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    Prt_Line(0, 0, platform::clRed, X + W, Y, -W, H, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
}

}  // namespace

double Prt_Image_in_Rect(double X, double Y, double W, double H, std::string_view Text, std::string_view FontName,
                         std::int32_t FontSize, platform::TColor Colour, std::string_view WrapWord,
                         std::string_view SizeWord, std::string_view HAlign, std::string_view VAlign, double Roundness,
                         double Unused14, std::int32_t LineGapMax, std::int32_t CharPitch, std::int32_t LineGapMin,
                         std::int32_t Unused18, std::string_view Style, std::string_view Unused20, double Margin_Left,
                         double Margin_Right, double Margin_Top, double Margin_Bottom, std::string_view Mode,
                         std::int32_t Unused26, std::int32_t Unused27) {
    if (Text.empty()) return 0;
    // The margins shrink the box from each side. X 10 and W 50, with a left margin of 2 and a
    // right margin of 3, give X 12 and W 45.
    X += Margin_Left;
    Y += Margin_Top;
    W -= Margin_Left + Margin_Right;
    H -= Margin_Top + Margin_Bottom;
    // The fitting divides by the box: a box with nothing left inside its margins draws nothing.
    if (!(W > 0) || !(H > 0)) return 0;

    const std::string Path = UpperAscii(Text);
    // ".BMP" is tested first and may appear anywhere in the path, so a path that holds both
    // endings counts as a bitmap.
    const bool Bmp = Path.find(".BMP") != std::string::npos;
    const bool Jpg = !Bmp && Path.find(".JPG") != std::string::npos;
    if (!Bmp && !Jpg) return 0;

    if (!platform::FileExists(Text)) {
        Draw_MissingPicture(X, Y, W, H);
        return 0;
    }
    // A file that does not decode draws nothing and leaves the canvas as it was.
    platform::Picture Pic;
    if (Pic.LoadFromFile(Text) != platform::PictureLoadResult::Ok) return 0;
    const double ph = Pic.Height();
    const double pw = Pic.Width();
    if (ph == 0 || pw == 0) {
        Show_PageInfo("画像の高さ or 幅がゼロである。[Prt_Image_in_Rect]");
        return 0;
    }

    double dW, dH;
    // Fits the picture without distortion. A box that is relatively taller than the picture takes
    // its full width. Box 40 x 30 with a picture of 800 x 400: 0.75 > 0.5, so the picture is drawn
    // 40 x 20, and MIDDLE places it 5 mm down.
    if (H / W > ph / pw) {
        dW = W;
        dH = ph * W / pw;
    } else {
        dH = H;
        dW = pw * H / ph;
    }
    const std::string HA = UpperAscii(HAlign);
    const std::string VA = UpperAscii(VAlign);
    // The page offsets are added here, so the corners go to DotPoint rather than PagePoint.
    double px = X + DrawState.Offset_X;
    if (HA == "CENTER")
        px += (W - dW) / 2;
    else if (HA == "RIGHT")
        px += W - dW;
    double py = Y + DrawState.Offset_Y;
    if (VA == "MIDDLE")
        py += (H - dH) / 2;
    else if (VA == "BOTTOM")
        py += H - dH;

    platform::TPoint A, B;
    // If either corner is out of range, the picture is not drawn.
    if (!DotPoint(px, py, A) || !DotPoint(px + dW, py + dH, B)) return 0;
    PageCanvas().StretchDraw({A.x, A.y, B.x, B.y}, Pic);
    return 0;
}
