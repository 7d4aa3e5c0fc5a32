/*
 * Turns mouse presses, drags and releases on the preview into panning and zooming of the page
 * picture. MouseDown records the press in picture, window and unzoomed coordinates along with the
 * time; MouseMove follows the drag and, in pan mode, moves ImageLeft and ImageTop; MouseUp tells a
 * quick click, which doubles the zoom about the point, from a held drag, which zooms to the
 * dragged rectangle. Each zoom change calls Redraw, which runs the DrawPageImage callback, and
 * then recentres the picture in the window.
 */
#include "preview/MainFormU_View.h"

#include "platform/PaperGeometry.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

TPreviewView::TPreviewView() {
    // A steady clock cannot jump with the wall clock, so a change of the system time cannot turn a
    // hold into a click.
    Clock = [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
}

// Press and release points are kept in these unzoomed pixels, so they stay meaningful after Zoom
// changes.
int TPreviewView::ToZoomed(int Pixels) const { return platform::PaperGeometry{.Zoom = Zoom}.Unzoomed(Pixels); }

void TPreviewView::Redraw() {
    if (DrawPageImage) DrawPageImage();
}

void TPreviewView::MouseDown(int X, int Y, int WinX, int WinY, bool Modifier) {
    ButtonDown = true;
    PressX = X;
    PressY = Y;
    PressZX = ToZoomed(X);
    PressZY = ToZoomed(Y);
    ReleaseZX = PressZX;
    ReleaseZY = PressZY;
    PressWinX = WinX;
    PressWinY = WinY;
    PressLeft = ImageLeft;
    PressTop = ImageTop;
    PressTick = Clock();
    Pan_Mode = Modifier;
}

bool TPreviewView::MouseMove(int X, int Y, int WinX, int WinY) {
    if (!ButtonDown) return false;
    ReleaseZX = ToZoomed(X);
    ReleaseZY = ToZoomed(Y);
    if (!Pan_Mode) return false;
    // Window coordinates: the picture moves under the mouse, so its own coordinates would run
    // away from the press point.
    ImageLeft = PressLeft + (WinX - PressWinX);
    ImageTop = PressTop + (WinY - PressWinY);
    return true;
}

TViewAction TPreviewView::MouseUp(int X, int Y, int WinX, int WinY, bool LeftButton, bool Modifier, int WindowW,
                                  int WindowH) {
    if (!ButtonDown) return TViewAction::None;
    if (Pan_Mode) {
        // The last move is applied so the picture ends exactly where the button was released.
        MouseMove(X, Y, WinX, WinY);
        ButtonDown = false;
        Pan_Mode = false;
        return TViewAction::Panned;
    }
    ButtonDown = false;
    if (Modifier) return TViewAction::None;
    ReleaseZX = ToZoomed(X);
    ReleaseZY = ToZoomed(Y);
    const bool Click = Clock() - PressTick < Hold_Ms;
    if (Click) {
        if (!LeftButton) return TViewAction::None;
        // Example with a maximum of 0.5: Zoom 0.3 would double to 0.6, so it becomes 0.5; a
        // further click at 0.5 answers LimitNotice without redrawing.
        if (Zoom * 2 <= Max_Zoom)
            Zoom = Zoom * 2;
        else if (Zoom < Max_Zoom)
            Zoom = Max_Zoom;
        else
            return TViewAction::LimitNotice;
        Redraw();
        // The pressed point, times the new Zoom, lands at the window's middle: PressZX 200 at Zoom
        // 2 in an 800-wide window gives ImageLeft 400 - 400 = 0.
        ImageLeft = WindowW / 2 - static_cast<int>(std::lround(PressZX * Zoom));
        ImageTop = WindowH / 2 - static_cast<int>(std::lround(PressZY * Zoom));
        return TViewAction::Zoomed;
    }
    // Held: zoom to the rectangle between the two points, whichever way it was dragged.
    const int RectW = std::max(1, std::abs(ReleaseZX - PressZX));
    const int RectH = std::max(1, std::abs(ReleaseZY - PressZY));
    if (Zoom == Max_Zoom) return TViewAction::LimitNotice;
    // The rectangle is scaled to fill the paper in its tighter direction: paper 800x1100 and a
    // 200x100 rectangle give min(4, 11) = 4.
    const double R = std::min(static_cast<double>(PaperW) / RectW, static_cast<double>(PaperH) / RectH);
    if (!(R > 0)) return TViewAction::None;  // no paper shown: nothing to zoom to
    Zoom = std::min(R, Max_Zoom);
    Redraw();
    const int MidX = (PressZX + ReleaseZX) / 2;
    const int MidY = (PressZY + ReleaseZY) / 2;
    ImageLeft = WindowW / 2 - static_cast<int>(std::lround(MidX * Zoom));
    ImageTop = WindowH / 2 - static_cast<int>(std::lround(MidY * Zoom));
    return TViewAction::Zoomed;
}

bool TPreviewView::FitWholePage(int AvailW, int AvailH, int Top) {
    if (ImageW <= 0 || ImageH <= 0 || AvailW <= 0 || AvailH <= 0) return false;
    const double Rw = static_cast<double>(AvailW) / ImageW;
    const double Rh = static_cast<double>(AvailH) / ImageH;
    // The zoom is scaled by the tighter ratio, less 1.5%: a 1000x1400 picture in 800x700 gives
    // min(0.8, 0.5) × 0.985 = 0.4925 times the old zoom.
    Zoom = Zoom * std::min(Rw, Rh) * 0.985;
    Redraw();
    ImageLeft = 0;
    ImageTop = Top;
    return true;
}
