// The numeric edit (units SaNumEdit and NumEdit): an owner-drawn edit for numbers that keeps its
// value text in a TNumEditCore and only measures, paints and forwards its events to it. It draws
// its own value (commas, fixed places, marks), its caret at CaretPos and its all-or-nothing
// selection, has its own 8-item popup menu, and takes full-width digits, minus and full stop
// committed by an input method as digits.
//
// TSaNumEdit is the plain control (the in-place editor "zNumEdit"); TNumEdit adds the short
// binding set; Txdb2NumEdit (Xdb2Edits.h) the full set.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "fieldctrls/Bindings.h"
#include "fieldctrls/ImeMode.h"
#include "fieldctrls/NumEdit_Core.h"
#include "fieldctrls/WindowCreation.h"

class QMenu;
class QTimer;

class TSaNumEdit : public TWindowed<QWidget> {
public:
    explicit TSaNumEdit(QWidget* Parent = nullptr);

    // The rules and the plain-store properties (AutoSelect, ErrorBeep, ImageCopy, HideSelection,
    // EnterFocusMove, ArrowFocusMove, ReadOnly, Options).
    TNumEditCore& Core() { return FCore; }
    const TNumEditCore& Core() const { return FCore; }

    // The value text (never the shown text); a write is filtered and fires no OnChange.
    const std::string& Text() const { return FCore.Value(); }
    void SetText(std::string_view S);

    // Property writes that rebuild the display, the size and the caret.
    void SetDecimalLength(int N);
    void SetIntegerLength(int N);
    void SetMinus(bool On);
    void SetComma(bool On);
    void SetDecimalFixed(bool On);
    void SetIntegerFixed(bool On);
    void SetLeftMark(std::string_view S);
    void SetRightMark(std::string_view S);
    void SetMargins(int Left, int Top, int Right, int Bottom);  // a negative value is ignored
    void SetAutoSize(bool On);
    void SetBorderStyle(TBorderStyle Style);
    void SetCtl3D(bool On);
    void SetAlignment(TAlignment A);
    void SetVertAlignment(TVertAlignment A);

    QColor Color() const { return FColor; }
    void SetColor(const QColor& C);
    QColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(const QColor& C);
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode Mode);

    std::function<void()> OnChange;
    // The owner's key events, called before the control's own handling: OnKeyDown with the Qt key
    // code (set to 0 to swallow the key), OnKeyPress with the character byte (set to 0 to swallow).
    std::function<void(int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(char& Key)> OnKeyPress;

    // The own popup menu; PopupMenuPopup sets its items as they are before it opens.
    QMenu* PopupMenu() const { return FPopup; }
    void PopupMenuPopup();

    // The frame width on each side, and the caret (client coordinates of the widget).
    int BorderWidth() const;
    QRect CaretRect() const;
    // The caret blinks with the platform's cursor flash time while focused; BlinkCaret is one step.
    bool CaretShown() const { return hasFocus() && FCaretOn; }
    void BlinkCaret();

    QSize sizeHint() const override { return {121, 20}; }
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;

protected:
    void ParentSet() override;
    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    void TypeText(const QString& Text);
    void MeasureFont();
    void AdjustHeight();
    void Refresh();  // after every change: client size, repaint, caret and input method
    bool EnterGoesToWindow() const;
    void ShowCaret();

    TNumEditCore FCore;
    QColor FColor;
    QColor FDisabledColor;
    TImeMode FImeMode = imDontCare;
    int FCaretWidth = 1;
    bool FCaretOn = false;
    QTimer* FCaretTimer = nullptr;
    QMenu* FPopup = nullptr;
};

class TNumEdit : public TSaNumEdit {
public:
    explicit TNumEdit(QWidget* Parent = nullptr) : TSaNumEdit(Parent) {}
    TShortBinding Binding;
};
