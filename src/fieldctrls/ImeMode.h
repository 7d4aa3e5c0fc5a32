// The IME mode of an edit on Qt's input methods. The platform's modes (imDisable ... imHanguel,
// in this order; a label's ImeType member n is mode n) become whether the control takes input
// method events at all and the hints it hands the input method. Linux input methods cannot be
// switched into a mode (hiragana, katakana, open or closed) by the application: the hint is
// set for those that read it, and the control works the same without it.
#pragma once

#include <qnamespace.h>

class QWidget;

enum TImeMode {
    imDisable,
    imClose,
    imOpen,
    imDontCare,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};

struct TImeHints {
    bool Enabled = true;  // the control receives input method events
    Qt::InputMethodHints Hints = Qt::ImhNone;
};

TImeHints ImeHintsOf(TImeMode Mode);

// Sets the hints of Mode on W (and tells the input method when W has the focus).
void ApplyImeMode(QWidget* W, TImeMode Mode);
