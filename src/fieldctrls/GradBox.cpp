/*
 * Computes and paints the gradient box's bands. Calc_GradBands splits the extent into bands of one
 * rounded size, with each colour channel interpolated from start to end. paintEvent fills those
 * bands across the widget in the set direction. Every setter stores its value and goes through
 * Changed, which schedules a repaint and then calls OnChange.
 */
#include "fieldctrls/GradBox.h"

#include <QPainter>
#include <cmath>

namespace {

// The class library's rounding: to the nearest integer, halves to even.
long RoundEven(double X) { return std::lrint(X); }

}  // namespace

std::vector<TGradBand> Calc_GradBands(int Extent, std::uint8_t GradStep, platform::TColor StartColor,
                                      platform::TColor EndColor) {
    std::vector<TGradBand> Bands;
    const int N = GradStep + 1;
    int B = static_cast<int>(RoundEven(static_cast<double>(Extent) / N));
    // With the default GradStep 128 and a 128-pixel box, 128 / 129 rounds to 1, so each band is at
    // least 1 pixel.
    if (B < 1) B = 1;
    const int R0 = platform::RedOf(StartColor), G0 = platform::GreenOf(StartColor), B0 = platform::BlueOf(StartColor);
    const int R1 = platform::RedOf(EndColor), G1 = platform::GreenOf(EndColor), B1 = platform::BlueOf(EndColor);
    // Each channel moves by (C1 - C0) / N per band and is rounded, so band N lands on the end
    // colour. The result is truncated to a byte.
    auto Step = [N](int C0, int C1, int I) {
        return static_cast<platform::TColor>(
            static_cast<std::uint8_t>(C0 + RoundEven(static_cast<double>(C1 - C0) / N * I)));
    };
    for (int I = 0; I <= N; ++I) {
        // Red takes the low byte, green the next, blue bits 16 to 23.
        const platform::TColor Color = Step(R0, R1, I) | (Step(G0, G1, I) << 8) | (Step(B0, B1, I) << 16);
        Bands.push_back({I * B, B, Color});
    }
    const int P = (N + 1) * B;
    // The remainder past the last band is filled only when more than one band's size is left. In
    // the example above, P is 125, so nothing is added.
    if (P + B < Extent) Bands.push_back({P, Extent - P, Bands.back().Color});
    return Bands;
}

TGradBox::TGradBox(QWidget* Parent) : QWidget(Parent) { resize(128, 128); }

void TGradBox::SetColor(int Index, platform::TColor Value) {
    if (Index == 1)
        FStartColor = Value;
    else
        FEndColor = Value;
    Changed();
}

void TGradBox::SetGradStep(std::uint8_t Value) {
    FGradStep = Value;
    Changed();
}

void TGradBox::SetDirection(TGradDirection Value) {
    if (Value == FDirection) return;
    FDirection = Value;
    Changed();
}

void TGradBox::Changed() {
    update();
    if (OnChange) OnChange();
}

void TGradBox::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    const bool Vertical = FDirection == gdVertical;
    const int Extent = Vertical ? height() : width();
    for (const TGradBand& Band : Calc_GradBands(Extent, FGradStep, FStartColor, FEndColor)) {
        const QRect R = Vertical ? QRect(0, Band.Pos, width(), Band.Size) : QRect(Band.Pos, 0, Band.Size, height());
        Painter.fillRect(R, platform::ToQColor(Band.Color));
    }
}
