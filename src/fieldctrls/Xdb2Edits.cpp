#include "fieldctrls/Xdb2Edits.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include "platform/Cp932.h"

std::string CutToBytes(std::string_view S, int MaxBytes) {
    std::size_t End = 0;
    const std::size_t Max = MaxBytes < 0 ? 0 : static_cast<std::size_t>(MaxBytes);
    while (End < S.size()) {
        const std::size_t N = platform::IsCp932LeadByte(static_cast<unsigned char>(S[End])) ? 2 : 1;
        if (End + N > Max) break;
        End += N;
    }
    return std::string(S.substr(0, End));
}

namespace {

// Cuts the edit's text to the edit's byte limit; the caret stays within the text.
class TByteLengthValidator : public QValidator {
public:
    TByteLengthValidator(const TByteEdit* Edit) : QValidator(const_cast<TByteEdit*>(Edit)), FEdit(Edit) {}
    State validate(QString& Input, int& Pos) const override {
        if (FEdit->MaxLength() <= 0) return Acceptable;
        const std::string S = platform::ToCp932(Input);
        if (static_cast<int>(S.size()) <= FEdit->MaxLength()) return Acceptable;
        Input = platform::FromCp932(CutToBytes(S, FEdit->MaxLength()));
        if (Pos > Input.size()) Pos = static_cast<int>(Input.size());
        return Acceptable;
    }

private:
    const TByteEdit* FEdit;
};

}  // namespace

TByteEdit::TByteEdit(QWidget* Parent) : TWindowed<QLineEdit>(Parent) { setValidator(new TByteLengthValidator(this)); }

void TByteEdit::SetMaxLength(int Bytes) {
    FMaxLength = Bytes;
    if (Bytes > 0) SetText(Text());
}

std::string TByteEdit::Text() const { return platform::ToCp932(text()); }

void TByteEdit::SetText(std::string_view S) {
    setText(platform::FromCp932(FMaxLength > 0 ? CutToBytes(S, FMaxLength) : std::string(S)));
}

namespace {

// The memo's text in bytes, each line break as CR LF.
std::string MemoBytes(const QString& S) {
    QString T = S;
    T.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    T.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return platform::ToCp932(T);
}

}  // namespace

TByteMemo::TByteMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
    connect(document(), &QTextDocument::contentsChanged, this, [this] { CutInsertion(); });
}

void TByteMemo::SetMaxLength(int Bytes) {
    FMaxLength = Bytes;
    if (Bytes > 0 && static_cast<int>(Text().size()) > Bytes) SetText(Text());
}

std::string TByteMemo::Text() const { return MemoBytes(toPlainText()); }

void TByteMemo::SetText(std::string_view S) {
    std::string T = FMaxLength > 0 ? CutToBytes(S, FMaxLength) : std::string(S);
    if (!T.empty() && T.back() == '\r') T.pop_back();  // never half a line break
    setPlainText(platform::FromCp932(T));
}

// The document reports the blocks it touched, not the inserted text: the insertion is what the
// text gained against the last text, between their common start and common end.
void TByteMemo::CutInsertion() {
    if (FCutting) return;
    const QString New = toPlainText();
    const QString Old = FLastText;
    FLastText = New;
    if (FMaxLength <= 0) return;
    const int Total = static_cast<int>(MemoBytes(New).size());
    if (Total <= FMaxLength) return;
    int Head = 0;
    while (Head < Old.size() && Head < New.size() && Old[Head] == New[Head]) ++Head;
    int Tail = 0;
    while (Tail < Old.size() - Head && Tail < New.size() - Head &&
           Old[Old.size() - 1 - Tail] == New[New.size() - 1 - Tail])
        ++Tail;
    const int End = static_cast<int>(New.size()) - Tail;
    const std::string Inserted = MemoBytes(New.mid(Head, End - Head));
    std::string Kept = CutToBytes(Inserted, FMaxLength - (Total - static_cast<int>(Inserted.size())));
    if (!Kept.empty() && Kept.back() == '\r') Kept.pop_back();
    QString KeptText = platform::FromCp932(Kept);
    KeptText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    FCutting = true;
    QTextCursor C(document());
    C.joinPreviousEditBlock();
    C.setPosition(Head + static_cast<int>(KeptText.size()));
    C.setPosition(End, QTextCursor::KeepAnchor);
    C.removeSelectedText();
    C.endEditBlock();
    FCutting = false;
    FLastText = toPlainText();
}

Txdb2LEdit::Txdb2LEdit(QWidget* Parent) : TByteEdit(Parent) {
    Frame.Take(width(), height());
    Binding.F_Visible = true;
}

Txdb2CEdit::Txdb2CEdit(QWidget* Parent) : TByteEdit(Parent) {
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Binding.F_Visible = true;
}

Txdb2REdit::Txdb2REdit(QWidget* Parent) : TByteEdit(Parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

void Txdb2REdit::CreateWnd() {
    Frame.Take(width(), height());
    Binding.F_Visible = true;
}

Txdb2Memo::Txdb2Memo(QWidget* Parent) : TByteMemo(Parent) {
    Frame.Take(width(), height());
    Binding.F_Visible = true;
}

Txdb2NumEdit::Txdb2NumEdit(QWidget* Parent) : TSaNumEdit(Parent) {
    if (Parent) SetFrameDefaults();
}

void Txdb2NumEdit::ParentSet() {
    TSaNumEdit::ParentSet();
    SetFrameDefaults();
}

void Txdb2NumEdit::SetFrameDefaults() { Frame.SetDefaults(); }

void Txdb2NumEdit::CreateWnd() {
    TSaNumEdit::CreateWnd();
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
    const qreal Half = PenWidth / 2.0;
    P.drawEllipse(QRectF(rect()).adjusted(Half, Half, -Half, -Half));
}

TCenterEdit::TCenterEdit(QWidget* Parent) : TLeftEdit(Parent) { setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); }

TRRightEdit::TRRightEdit(QWidget* Parent) : TByteEdit(Parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }
