// The gradient box (unit GradBox): a plain painted control that fills itself with a colour
// gradient from StartColor to EndColor in GradStep + 2 bands, top to bottom or left to right.
// The background of the main windows of both programs.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Color.h"

enum TGradDirection { gdHorizontal, gdVertical };

// One band of the gradient: start position along the direction, size, colour.
struct TGradBand {
    int Pos = 0;
    int Size = 0;
    platform::TColor Color = 0;
};

// The bands Paint fills for a box of Extent pixels along the direction (its height for
// gdVertical, its width for gdHorizontal): GradStep + 2 bands of the rounded band size, then,
// when the bands end more than one band short of the extent, the rest in the end colour.
// Bands beyond the extent are listed too (the canvas clips them).
std::vector<TGradBand> Calc_GradBands(int Extent, std::uint8_t GradStep, platform::TColor StartColor,
                                      platform::TColor EndColor);

class TGradBox : public QWidget {
public:
    explicit TGradBox(QWidget* Parent = nullptr);

    platform::TColor StartColor() const { return FStartColor; }
    platform::TColor EndColor() const { return FEndColor; }
    std::uint8_t GradStep() const { return FGradStep; }
    TGradDirection Direction() const { return FDirection; }

    void SetStartColor(platform::TColor Value) { SetColor(1, Value); }
    void SetEndColor(platform::TColor Value) { SetColor(2, Value); }
    void SetGradStep(std::uint8_t Value);     // repaints and fires OnChange also when unchanged
    void SetDirection(TGradDirection Value);  // only a change repaints and fires OnChange

    std::function<void()> OnChange;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void SetColor(int Index, platform::TColor Value);
    void Changed();

    platform::TColor FStartColor = 0xFFFFFF;
    platform::TColor FEndColor = 0;
    std::uint8_t FGradStep = 128;
    TGradDirection FDirection = gdVertical;
};
