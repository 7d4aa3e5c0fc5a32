/*
 * A Qt widget around the numeric edit core FCore. It gives the core callbacks for measuring,
 * change, beep, focus moves and the clipboard. It feeds the core keys, typed and committed
 * characters, and mouse and focus events. It paints the value, marks, selection and a blinking
 * caret from the rectangles the core computes. Each change is followed by Refresh, which hands the
 * core the client size inside the border and repaints; with focus, it also restarts the caret and
 * reports its place to the input method. Text crosses between Qt and the core as code page 932
 * bytes.
 */
#include "fieldctrls/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <qdrawutil.h>

#include "platform/Cp932.h"
#include "platform/widgets/Beep.h"

namespace {

// Only keys the core acts on are mapped; A, C, V and X serve its Ctrl commands.
TNumKey NumKeyOf(int Key) {
    switch (Key) {
    case Qt::Key_PageUp: return TNumKey::PageUp;
    case Qt::Key_PageDown: return TNumKey::PageDown;
    case Qt::Key_End: return TNumKey::End;
    case Qt::Key_Home: return TNumKey::Home;
    case Qt::Key_Left: return TNumKey::Left;
    case Qt::Key_Right: return TNumKey::Right;
    case Qt::Key_Up: return TNumKey::Up;
    case Qt::Key_Down: return TNumKey::Down;
    case Qt::Key_Backspace: return TNumKey::Back;
    case Qt::Key_Delete: return TNumKey::Delete;
    case Qt::Key_A: return TNumKey::A;
    case Qt::Key_C: return TNumKey::C;
    case Qt::Key_V: return TNumKey::V;
    case Qt::Key_X: return TNumKey::X;
    default: return TNumKey::Other;
    }
}

TNumShift NumShiftOf(Qt::KeyboardModifiers M) {
    // Dropping the keypad modifier lets keypad keys count as plain ones. Any other combination is
    // Other.
    M &= ~Qt::KeypadModifier;
    if (M == Qt::NoModifier) return TNumShift::None;
    if (M == Qt::ShiftModifier) return TNumShift::Shift;
    if (M == Qt::ControlModifier) return TNumShift::Ctrl;
    return TNumShift::Other;
}

// Focus changes that are no entering or leaving of the control by the user.
bool IsWindowFocusChange(Qt::FocusReason R) { return R == Qt::PopupFocusReason || R == Qt::ActiveWindowFocusReason; }

// Core rectangles are in client coordinates, so they shift by the border width.
QRect ToQRect(const TNumRect& R, int Offset) { return {R.Left + Offset, R.Top + Offset, R.Width, R.Height}; }

}  // namespace

TSaNumEdit::TSaNumEdit(QWidget* Parent)
    : TWindowed<QWidget>(Parent),
      FColor(QApplication::palette().color(QPalette::Base)),
      FDisabledColor(QApplication::palette().color(QPalette::Disabled, QPalette::Text)) {
    resize(121, 20);
    setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The core measures CP932 bytes, converted here, so its widths are pixels in the widget's
    // current font.
    FCore.Measure = [this](std::string_view S) { return fontMetrics().horizontalAdvance(platform::FromCp932(S)); };
    FCore.OnChange = [this] {
        if (OnChange) OnChange();
    };
    FCore.Beep = [] { platform::Beep(); };
    FCore.FocusNext = [this] { focusNextPrevChild(true); };
    FCore.FocusPrevious = [this] { focusNextPrevChild(false); };
    FCore.ClipboardHasText = [] {
        const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
        return Data && Data->hasText();
    };
    FCore.ClipboardText = [] { return platform::ToCp932(QGuiApplication::clipboard()->text()); };
    FCore.SetClipboardText = [](const std::string& S) {
        QGuiApplication::clipboard()->setText(platform::FromCp932(S));
    };

    FPopup = new QMenu(this);
    // Each action carries its index as data, separators included, so PopupEnabled's entries and
    // PopupClick's tag line up with the menu. A click goes to the core, then Refresh.
    for (int Tag = 0; Tag < NumPopup_Count; ++Tag) {
        if (std::string_view(NumPopup_Captions[Tag]) == "-") {
            FPopup->addSeparator()->setData(Tag);
            continue;
        }
        QAction* A = FPopup->addAction(platform::FromCp932(NumPopup_Captions[Tag]));
        A->setData(Tag);
        connect(A, &QAction::triggered, this, [this, Tag] {
            FCore.PopupClick(Tag);
            Refresh();
        });
    }
    connect(FPopup, &QMenu::aboutToShow, this, [this] { PopupMenuPopup(); });
    FCaretTimer = new QTimer(this);
    connect(FCaretTimer, &QTimer::timeout, this, [this] { BlinkCaret(); });
    MeasureFont();
    // Without a parent, the font and height are fitted only on a later font change or setter.
    if (Parent) ParentSet();
    Refresh();
}

// Also takes the Base colour from the widget's own palette, replacing a colour set earlier with
// SetColor.
void TSaNumEdit::ParentSet() {
    MeasureFont();
    AdjustHeight();
    FColor = palette().color(QPalette::Base);
    update();
}

// Two pixels for the sunken 3D edge, one for a flat frame, none without a border. The same width
// offsets the client area everywhere.
int TSaNumEdit::BorderWidth() const {
    if (FCore.BorderStyle == bsNone) return 0;
    return FCore.Ctl3D ? 2 : 1;
}

void TSaNumEdit::MeasureFont() {
    FCore.TextHeight = fontMetrics().height();
    // A bold font gets a 2-pixel caret.
    FCaretWidth = font().bold() ? 2 : 1;
}

void TSaNumEdit::AdjustHeight() {
    // With AutoSize only the height changes: the core's client height plus both borders.
    if (FCore.AutoSize) resize(width(), FCore.AutoClientHeight() + 2 * BorderWidth());
}

void TSaNumEdit::Refresh() {
    // The core lays the value out in this client size, which is why every change ends in Refresh.
    FCore.ClientWidth = width() - 2 * BorderWidth();
    FCore.ClientHeight = height() - 2 * BorderWidth();
    update();
    if (hasFocus()) {
        ShowCaret();
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    }
}

// The caret shows at once after a move or on entering, and its blinking starts over.
void TSaNumEdit::ShowCaret() {
    FCaretOn = true;
    const int Flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The timer toggles the caret every half flash time. With no flash time the timer is not
    // started and the caret stays shown.
    if (Flash > 0) FCaretTimer->start(Flash / 2);
}

void TSaNumEdit::BlinkCaret() {
    FCaretOn = !FCaretOn;
    // Repaints only the caret's rectangle.
    update(CaretRect());
}

void TSaNumEdit::SetText(std::string_view S) {
    FCore.SetText(S);
    Refresh();
}

void TSaNumEdit::SetDecimalLength(int N) {
    FCore.SetDecimalLength(N);
    Refresh();
}

void TSaNumEdit::SetIntegerLength(int N) {
    FCore.SetIntegerLength(N);
    Refresh();
}

void TSaNumEdit::SetMinus(bool On) {
    FCore.SetMinus(On);
    Refresh();
}

void TSaNumEdit::SetComma(bool On) {
    FCore.Comma = On;
    FCore.Rebuild();
    Refresh();
}

void TSaNumEdit::SetDecimalFixed(bool On) {
    FCore.DecimalFixed = On;
    FCore.Rebuild();
    Refresh();
}

void TSaNumEdit::SetIntegerFixed(bool On) {
    FCore.IntegerFixed = On;
    FCore.Rebuild();
    Refresh();
}

void TSaNumEdit::SetLeftMark(std::string_view S) {
    FCore.LeftMark = std::string(S);
    FCore.Rebuild();
    Refresh();
}

void TSaNumEdit::SetRightMark(std::string_view S) {
    FCore.RightMark = std::string(S);
    FCore.Rebuild();
    Refresh();
}

void TSaNumEdit::SetMargins(int Left, int Top, int Right, int Bottom) {
    // A negative argument leaves that margin as it is.
    if (Left >= 0) FCore.LeftMargin = Left;
    if (Top >= 0) FCore.TopMargin = Top;
    if (Right >= 0) FCore.RightMargin = Right;
    if (Bottom >= 0) FCore.BottomMargin = Bottom;
    AdjustHeight();
    Refresh();
}

void TSaNumEdit::SetAutoSize(bool On) {
    FCore.AutoSize = On;
    AdjustHeight();
    Refresh();
}

void TSaNumEdit::SetBorderStyle(TBorderStyle Style) {
    if (Style == FCore.BorderStyle) return;
    FCore.BorderStyle = Style;
    RecreateWnd();
    AdjustHeight();
    Refresh();
}

void TSaNumEdit::SetCtl3D(bool On) {
    if (On == FCore.Ctl3D) return;
    FCore.Ctl3D = On;
    // A Ctl3D change alters the look only with a single border, so only then is the window
    // recreated; the border width is refitted either way.
    if (FCore.BorderStyle == bsSingle) RecreateWnd();
    AdjustHeight();
    Refresh();
}

void TSaNumEdit::SetAlignment(TAlignment A) {
    FCore.Alignment = A;
    Refresh();
}

void TSaNumEdit::SetVertAlignment(TVertAlignment A) {
    FCore.VertAlignment = A;
    Refresh();
}

// Colour setters only repaint; no layout depends on them.
void TSaNumEdit::SetColor(const QColor& C) {
    FColor = C;
    update();
}

void TSaNumEdit::SetDisabledColor(const QColor& C) {
    FDisabledColor = C;
    update();
}

void TSaNumEdit::SetImeMode(TImeMode Mode) {
    FImeMode = Mode;
    ApplyImeMode(this, Mode);
}

QRect TSaNumEdit::CaretRect() const {
    int X = 0, Y = 0;
    FCore.CaretPos(X, Y);
    const int B = BorderWidth();
    return {X + B, Y + B, FCaretWidth, FCore.TextHeight};
}

void TSaNumEdit::PopupMenuPopup() {
    // PopupFocusReason is a window focus change to focusInEvent, so opening the menu does not run
    // the core's Enter.
    setFocus(Qt::PopupFocusReason);
    const auto Enabled = FCore.PopupEnabled();
    for (QAction* A : FPopup->actions()) A->setEnabled(Enabled[A->data().toInt()]);
}

QVariant TSaNumEdit::inputMethodQuery(Qt::InputMethodQuery Query) const {
    switch (Query) {
    // The caret rectangle lets the input method place its window. The cursor and anchor are
    // reported at the end of the value.
    case Qt::ImCursorRectangle: return CaretRect();
    case Qt::ImFont: return font();
    case Qt::ImEnabled: return ImeHintsOf(FImeMode).Enabled;
    case Qt::ImHints: return static_cast<int>(inputMethodHints());
    case Qt::ImSurroundingText: return platform::FromCp932(FCore.Value());
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: return static_cast<int>(FCore.Value().size());
    default: return QWidget::inputMethodQuery(Query);
    }
}

void TSaNumEdit::paintEvent(QPaintEvent*) {
    QPainter P(this);
    const int B = BorderWidth();
    const QPalette& Pal = palette();
    // The 3D edge is drawn sunken with qDrawShadePanel, the flat frame as a one-pixel rectangle in
    // WindowText.
    if (B == 2) qDrawShadePanel(&P, rect(), Pal, true, 2);  // the sunken client edge
    if (B == 1) {
        P.setPen(Pal.color(QPalette::WindowText));
        P.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect Client = rect().adjusted(B, B, -B, -B);
    P.fillRect(Client, FColor);
    P.setClipRect(Client);

    // Selection uses the highlight colours. A disabled control drops them for FColor behind
    // FDisabledColor text.
    QColor Back = FColor, Fore = Pal.color(QPalette::Text);
    if (FCore.Selected()) Back = Pal.color(QPalette::Highlight), Fore = Pal.color(QPalette::HighlightedText);
    if (!isEnabled()) Back = FColor, Fore = FDisabledColor;

    const TNumRect VR = FCore.ValueRect();
    // The core keeps the rectangle last painted for the value.
    FCore.LastValueRect = VR;
    QRect Area = ToQRect(VR, B);
    // The highlight spans the marks as well when they are set.
    if (!FCore.LeftMark.empty()) Area.setLeft(FCore.LeftMarkRect().Left + B);
    if (!FCore.RightMark.empty()) {
        const TNumRect RR = FCore.RightMarkRect();
        Area.setRight(RR.Left + RR.Width - 1 + B);
    }
    P.fillRect(Area, Back);
    P.setPen(Fore);
    const std::string Shown = FCore.FormatValue(FCore.Value());
    const int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    // The marks are drawn only beside a shown value, so an empty value shows neither.
    if (!Shown.empty() && !FCore.LeftMark.empty())
        P.drawText(ToQRect(FCore.LeftMarkRect(), B), Flags, platform::FromCp932(FCore.LeftMark));
    P.drawText(ToQRect(VR, B), Flags, platform::FromCp932(Shown));
    if (!Shown.empty() && !FCore.RightMark.empty())
        P.drawText(ToQRect(FCore.RightMarkRect(), B), Flags, platform::FromCp932(FCore.RightMark));
    if (CaretShown()) P.fillRect(CaretRect(), Pal.color(QPalette::Text));
}

bool TSaNumEdit::event(QEvent* Event) {
    if (Event->type() == QEvent::ShortcutOverride) {
        // The edit keys are the control's own, never a shortcut of its window.
        auto* K = static_cast<QKeyEvent*>(Event);
        const TNumKey Key = NumKeyOf(K->key());
        const TNumShift Shift = NumShiftOf(K->modifiers());
        // Ctrl with a mapped key, and Backspace or Delete with any modifiers, are taken on
        // ShortcutOverride. They then arrive as key presses rather than firing a window shortcut.
        if ((Shift == TNumShift::Ctrl && Key != TNumKey::Other) || Key == TNumKey::Back || Key == TNumKey::Delete) {
            Event->accept();
            return true;
        }
    }
    return TWindowed<QWidget>::event(Event);
}

// The control asks for the arrow keys and the characters; Enter it asks for only with
// EnterFocusMove. A key it does not ask for goes to its window first: Enter presses the window's
// default button when it has one, and is a refused character otherwise.
bool TSaNumEdit::EnterGoesToWindow() const {
    // With EnterFocusMove the control keeps Enter. Outside a QDialog it keeps it too; otherwise
    // Enter goes to the window only when the window has a visible, enabled default button.
    if (FCore.EnterFocusMove || !qobject_cast<const QDialog*>(window())) return false;  // Qt's default buttons
    for (const QPushButton* B : window()->findChildren<QPushButton*>())
        if (B->isDefault() && B->isVisible() && B->isEnabled()) return true;
    return false;
}

void TSaNumEdit::keyPressEvent(QKeyEvent* Event) {
    const bool IsEnter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    // Ignoring the event passes it on to the dialog, which presses its default button.
    if (IsEnter && EnterGoesToWindow()) return Event->ignore();
    int Key = Event->key();
    if (OnKeyDown) OnKeyDown(Key, Event->modifiers());
    // When Key is 0 after OnKeyDown, nothing more is done with the key.
    if (Key == 0) return;
    // The core gets Key as OnKeyDown left it; true means the core handled it as an edit key.
    if (FCore.KeyDown(NumKeyOf(Key), NumShiftOf(Event->modifiers()))) {
        Refresh();
        return;
    }
    // Esc is a character as any other here: refused and swallowed, so that it never reaches a
    // dialog, which would close.
    if (Event->key() == Qt::Key_Escape) return TypeText(QString(QChar(0x1B)));
    // Keys without text, such as function keys, go to the base handling.
    if (Event->text().isEmpty()) return QWidget::keyPressEvent(Event);
    TypeText(Event->text());
}

// Each character as a typed key: single bytes as they are, full-width digits, minus and full
// stop as their ASCII forms; any other character is refused as a key.
void TSaNumEdit::TypeText(const QString& Text) {
    const std::string S = platform::ToCp932(Text);
    for (std::size_t i = 0; i < S.size(); ++i) {
        const auto B = static_cast<unsigned char>(S[i]);
        char Key = S[i];
        if (platform::IsCp932LeadByte(B) && i + 1 < S.size())
            Key = ImeCharToKey(static_cast<std::uint16_t>(B << 8 | static_cast<unsigned char>(S[++i])));
        const bool Own = Key != 0;  // 0: a double-byte character that is no digit, refused below
        // OnKeyPress sees only non-zero keys. A key it turns to 0 never reaches the core, while a
        // character that was 0 from the start still goes to KeyPress.
        if (OnKeyPress && Own) OnKeyPress(Key);
        if (Own && Key == 0) continue;  // swallowed by the owner
        FCore.KeyPress(Key);
    }
    Refresh();
}

void TSaNumEdit::inputMethodEvent(QInputMethodEvent* Event) {
    // Only committed text is typed; preedit text is neither shown nor stored.
    if (!Event->commitString().isEmpty()) TypeText(Event->commitString());
    Event->accept();
}

void TSaNumEdit::focusInEvent(QFocusEvent* Event) {
    // Popup and window-activation changes skip the core's Enter and Exit, so opening the menu or
    // switching windows is not a visit to the field.
    if (!IsWindowFocusChange(Event->reason())) FCore.Enter();
    Refresh();
}

void TSaNumEdit::focusOutEvent(QFocusEvent* Event) {
    if (!IsWindowFocusChange(Event->reason())) FCore.Exit();
    // After focus leaves, Refresh does not restart the caret, so it stays off.
    FCaretTimer->stop();
    FCaretOn = false;
    Refresh();
}

void TSaNumEdit::mousePressEvent(QMouseEvent* Event) {
    // Focus is taken before the core sees the press.
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    FCore.MouseDown(Event->button() == Qt::LeftButton);
    Refresh();
}

void TSaNumEdit::mouseDoubleClickEvent(QMouseEvent* Event) {
    // A double click reaches the core as DblClick followed by a press.
    FCore.DblClick();
    mousePressEvent(Event);
}

void TSaNumEdit::mouseMoveEvent(QMouseEvent* Event) {
    // Only the x position is passed, shifted into client coordinates.
    FCore.MouseMove(Event->buttons() & Qt::LeftButton, Event->position().toPoint().x() - BorderWidth());
    Refresh();
}

void TSaNumEdit::contextMenuEvent(QContextMenuEvent* Event) { FPopup->exec(Event->globalPos()); }

void TSaNumEdit::resizeEvent(QResizeEvent*) { Refresh(); }

void TSaNumEdit::changeEvent(QEvent* Event) {
    // A font change remeasures the text height and caret width before refitting the height. An
    // enabled change only needs the repaint for its colours.
    if (Event->type() == QEvent::FontChange) {
        MeasureFont();
        AdjustHeight();
    }
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::EnabledChange) Refresh();
    QWidget::changeEvent(Event);
}
