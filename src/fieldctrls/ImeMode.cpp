/*
 * Maps each IME mode to whether the control takes input-method events and which Qt hints it passes
 * on, then applies both to a widget. When that widget has the focus, the input method is told to
 * re-read the enabled state and hints.
 */
#include "fieldctrls/ImeMode.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

TImeHints ImeHintsOf(TImeMode Mode) {
    switch (Mode) {
    case imDisable: return {false, Qt::ImhLatinOnly};  // no input method at all
    case imClose:                                      // direct input, the input method closed
    case imSAlpha: return {true, Qt::ImhPreferLatin | Qt::ImhNoPredictiveText};
    case imAlpha: return {true, Qt::ImhPreferLatin};
    case imSKata:
    case imKata: return {true, Qt::ImhNoPredictiveText};
    case imOpen:
    case imDontCare:
    case imHira:
    case imChinese:
    case imSHanguel:
    case imHanguel: break;
    }
    return {true, Qt::ImhNone};
}

void ApplyImeMode(QWidget* W, TImeMode Mode) {
    const TImeHints H = ImeHintsOf(Mode);
    W->setAttribute(Qt::WA_InputMethodEnabled, H.Enabled);
    W->setInputMethodHints(H.Hints);
    if (W->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}
