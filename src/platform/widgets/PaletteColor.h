// One colour of a widget's palette: what the class library keeps as a control's Color and
// Font.Color are palette roles on Qt (Base or Window for the background, Text or WindowText for
// the font).
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "platform/Color.h"

namespace platform {

inline void SetPaletteColor(QWidget* W, QPalette::ColorRole Role, const QColor& C) {
    QPalette P = W->palette();
    P.setColor(Role, C);
    W->setPalette(P);
}

inline void SetPaletteColor(QWidget* W, QPalette::ColorRole Role, TColor C) { SetPaletteColor(W, Role, ToQColor(C)); }

}  // namespace platform
