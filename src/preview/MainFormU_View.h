// The zoom and pan rules of the preview window, free of widgets: the picture of the page lies
// in the window at (ImageLeft, ImageTop) with the size ImageW x ImageH; the paper inside it is
// PaperW x PaperH pixels at the current Zoom. The window redraws the picture through
// DrawPageImage, which must set those four sizes for the current Zoom.
#pragma once

#include <cstdint>
#include <functional>

constexpr double Max_Zoom = 2.0;
constexpr std::int64_t Hold_Ms = 1000;  // a press held this long zooms to a rectangle

// What a mouse release did.
enum class TViewAction { None, Panned, Zoomed, LimitNotice };

class TPreviewView {
public:
    double Zoom = 0.25;
    int PaperW = 0, PaperH = 0;  // Paper_Rect
    int ImageW = 0, ImageH = 0;
    int ImageLeft = 0, ImageTop = 0;

    // Drag state.
    bool ButtonDown = false;
    bool Pan_Mode = false;
    int PressX = 0, PressY = 0;    // picture pixels
    int PressZX = 0, PressZY = 0;  // picture pixels / Zoom
    int ReleaseZX = 0, ReleaseZY = 0;
    int PressWinX = 0, PressWinY = 0;  // window pixels, for panning
    int PressLeft = 0, PressTop = 0;   // picture position at the press
    std::int64_t PressTick = 0;

    // Milliseconds of a steady clock; tests set their own.
    std::function<std::int64_t()> Clock;
    // Rebuilds the picture at Zoom (no re-render) and updates PaperW/H and ImageW/H.
    std::function<void()> DrawPageImage;

    TPreviewView();

    // Press at (X, Y) in picture pixels, (WinX, WinY) in window pixels; Modifier: Shift, Ctrl
    // or Alt held.
    void MouseDown(int X, int Y, int WinX, int WinY, bool Modifier);
    // Move while the button is down: records the point; in pan mode the picture follows the
    // mouse (the pressed point of the paper stays under it). Answers whether it moved.
    bool MouseMove(int X, int Y, int WinX, int WinY);
    // Release: a pan step in pan mode; else without a modifier, a click (shorter than Hold_Ms,
    // left button only) zooms x2 up to Max_Zoom around the pressed point, a hold zooms to the
    // dragged rectangle. WindowW/H: the size of the area the picture is centred in.
    TViewAction MouseUp(int X, int Y, int WinX, int WinY, bool LeftButton, bool Modifier, int WindowW, int WindowH);
    // Whole-page fit into AvailW x AvailH, the picture placed at (0, Top). Does nothing while
    // no picture is shown.
    bool FitWholePage(int AvailW, int AvailH, int Top);

private:
    int ToZoomed(int Pixels) const;
    void Redraw();
};
