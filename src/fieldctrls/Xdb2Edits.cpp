/*
 * Holds the byte-limited text handling and the constructors of the bound edits, memo and circle
 * mark. TByteEdit converts between CP932 bytes and the widget's text and leaves the limit to its
 * validator. TByteMemo watches every content change, works out what was inserted against the text
 * it saw last, and passes that through the field-text rule. It cuts the result to the byte limit
 * and puts it in place of the insertion. The bound subclasses only set alignment and store their
 * starting frame size and visibility at construction, window creation or parent step.
 */
#include "fieldctrls/Xdb2Edits.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include "common/Y_Utility2.h"
#include "platform/Cp932.h"

TByteEdit::TByteEdit(QWidget* Parent)
    : TWindowed<QLineEdit>(Parent), FInput(new TFieldTextValidator(this, {}, [this] { return FMaxLength; })) {
    setValidator(FInput);
}

void TByteEdit::SetMaxLength(int Bytes) { FMaxLength = Bytes; }

std::string TByteEdit::Text() const { return platform::ToCp932(text()); }

void TByteEdit::SetText(std::string_view S) {
    const QString T = platform::FromCp932(S);
    // Assign runs before setText, so the validator already knows the assigned text when the widget
    // takes it.
    FInput->Assign(T);
    setText(T);
}

namespace {

// The memo's text in bytes, each line break as CR LF.
std::string MemoBytes(const QString& S) {
    QString T = S;
    // Paragraph separators become plain line feeds first, so the next step turns every break into
    // CR LF: "a\nb" gives "a\r\nb", four characters.
    T.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    T.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return platform::ToCp932(T);
}

}  // namespace

TByteMemo::TByteMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
    // contentsChanged fires for every change, including setPlainText and the cut's own insertText;
    // FAssigning and FCutting decide which of these are cut.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { CutInsertion(); });
}

void TByteMemo::SetMaxLength(int Bytes) { FMaxLength = Bytes; }

std::string TByteMemo::Text() const { return MemoBytes(toPlainText()); }

void TByteMemo::SetText(std::string_view S) {
    // While FAssigning is set, CutInsertion only records the new text as FLastText, so an assigned
    // value is never cut.
    FAssigning = true;
    setPlainText(platform::FromCp932(S));
    FAssigning = false;
}

// The document reports the blocks it touched, not the inserted text: the insertion is what the
// text gained against the last text, between their common start and common end.
void TByteMemo::CutInsertion() {
    // The replacement below re-enters through contentsChanged; FLastText is set after it instead.
    if (FCutting) return;
    const QString New = toPlainText();
    const QString Old = FLastText;
    // FLastText is updated before the FAssigning check, so the first typed insertion after SetText
    // is measured against the assigned text.
    FLastText = New;
    if (FAssigning) return;
    const TTextInsertion I = FindInsertion(Old, New);
    // Head and End index New: Old "abcd" and New "abXYcd" give Head 2, End 4, Inserted "XY".
    const QString Inserted = New.mid(I.Head, I.End - I.Head);
    QString Taken = TakeFieldText(Inserted, {false, {}});
    if (FMaxLength > 0) {
        // Kept counts the bytes of the text outside the insertion. With MaxLength 10, Kept 8 and
        // Taken "あい" (4 bytes), 12 > 10, so Taken is cut to the 2 bytes left.
        const int Kept = static_cast<int>(MemoBytes(New.left(I.Head) + New.mid(I.End)).size());
        const std::string Bytes = MemoBytes(Taken);
        if (Kept + static_cast<int>(Bytes.size()) > FMaxLength) {
            std::string Cut = CutToBytes(Bytes, FMaxLength - Kept);
            if (!Cut.empty() && Cut.back() == '\r') Cut.pop_back();  // never half a line break
            // The document holds bare line feeds, so the cut bytes' CR LF go back to "\n".
            Taken = platform::FromCp932(Cut).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        }
    }
    // When neither the rule nor the limit changed anything, the document and its undo history are
    // left alone.
    if (Taken == Inserted) return;
    FCutting = true;
    QTextCursor C(document());
    // Joining the previous edit block makes one undo remove both the user's insertion and its
    // replacement.
    C.joinPreviousEditBlock();
    C.setPosition(I.Head);
    C.setPosition(I.End, QTextCursor::KeepAnchor);
    C.insertText(Taken);
    C.endEditBlock();
    FCutting = false;
    // The document now differs from New, so the last text is read again.
    FLastText = toPlainText();
}

Txdb2LEdit::Txdb2LEdit(QWidget* Parent) : TByteEdit(Parent) {
    // The frame takes the size the widget has at construction, before any resize.
    Frame.Take(width(), height());
    Binding.F_Visible = true;
}

Txdb2CEdit::Txdb2CEdit(QWidget* Parent) : TByteEdit(Parent) {
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Binding.F_Visible = true;
}

Txdb2REdit::Txdb2REdit(QWidget* Parent) : TByteEdit(Parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

// Runs at each window creation, so the frame takes the size the edit has at its first show, and
// again after a recreation.
void Txdb2REdit::CreateWnd() {
    Frame.Take(width(), height());
    Binding.F_Visible = true;
}

Txdb2Memo::Txdb2Memo(QWidget* Parent) : TByteMemo(Parent) {
    Frame.Take(width(), height());
    Binding.F_Visible = true;
}

Txdb2NumEdit::Txdb2NumEdit(QWidget* Parent) : TSaNumEdit(Parent) {
    // Qt sends no parent-change event from the constructor, so a parented construction sets the
    // defaults here; ParentSet covers later parents.
    if (Parent) SetFrameDefaults();
}

void Txdb2NumEdit::ParentSet() {
    TSaNumEdit::ParentSet();
    SetFrameDefaults();
}

void Txdb2NumEdit::SetFrameDefaults() { Frame.SetDefaults(); }

void Txdb2NumEdit::CreateWnd() {
    TSaNumEdit::CreateWnd();
    // Each window creation stores the current size into the frame's extents.
    Frame.WidthEx = width();
    Frame.HeightEx = height();
}

Txdb2CheckBox::Txdb2CheckBox(QWidget* Parent) : QCheckBox(Parent), WidthEx(width()), HeightEx(height()) {}

Txdb2ComboBox::Txdb2ComboBox(QWidget* Parent) : QComboBox(Parent), WidthEx(width()), HeightEx(height()) {}

Txdb2Maru::Txdb2Maru(QWidget* Parent) : QWidget(Parent) {
    Draw = true;
    resize(65, 65);
}

void Txdb2Maru::SetPenStyle(Qt::PenStyle S) {
    FPenStyle = S;
    update();
}

void Txdb2Maru::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.setRenderHint(QPainter::Antialiasing);
    P.setBrush(Qt::NoBrush);
    P.setPen(QPen(PenColor, PenWidth, FPenStyle));
    // The stroke is centred on the outline, so insetting by half the pen keeps it inside: PenWidth
    // 3 on 65×65 draws in (1.5, 1.5)–(63.5, 63.5).
    const qreal Half = PenWidth / 2.0;
    P.drawEllipse(QRectF(rect()).adjusted(Half, Half, -Half, -Half));
}

// Derives from TLeftEdit, so it keeps that class's reset of NumPlus and the group numbers at
// window creation.
TCenterEdit::TCenterEdit(QWidget* Parent) : TLeftEdit(Parent) { setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); }

TRRightEdit::TRRightEdit(QWidget* Parent) : TByteEdit(Parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }
