// The field editor over a label, edit and view mode, the IME and colour helpers and the font
// fitting of a label's text.
//
// The six in-place editors are found by class and upper-cased component name; each is laid
// over the clicked label in the window's coordinates: the label's place in its sheet, the
// sheet's place in the page control (EditorOriginTop/Left) less the form's scroll position.
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <iterator>

#include "common/Y_Utility2.h"
#include "fieldctrls/FieldText.h"
#include "fieldctrls/RightEdit.h"
#include "fieldctrls/Xdb2Edits.h"
#include "formbind/Xdb2Funcs.h"
#include "platform/Cp932.h"
#include "platform/widgets/PaletteColor.h"

namespace {

template <class T>
bool IsA(QObject* O) {
    return dynamic_cast<T*>(O) != nullptr;
}

// The in-place editors by kind (the label's Aso_Compo ordinal 0-5).
struct TZEditor {
    const char* Name;
    bool (*OfClass)(QObject*);
};
const TZEditor ZEditors[] = {
    {"ZLEFTEDIT", IsA<TLeftEdit>},  {"ZCENTEREDIT", IsA<TCenterEdit>}, {"ZRIGHTEDIT", IsA<TRightEdit>},
    {"ZMEMO", IsA<QPlainTextEdit>}, {"ZNUMEDIT", IsA<TSaNumEdit>},     {"ZCOMBOBOX", IsA<QComboBox>},
};
constexpr platform::TColor clSilver = 0xC0C0C0;
constexpr int ZEditorCount = static_cast<int>(std::size(ZEditors));

bool IsZEditor(QObject* C, const TZEditor& Z) {
    return Z.OfClass(C) && UpperAscii(platform::ToCp932(C->objectName())) == Z.Name;
}

QWidget* ZEditorOf(const TXdb2Form& Form, int Kind) {
    if (Kind < 0 || Kind >= ZEditorCount) return nullptr;
    for (QObject* C : Form.Components())
        if (IsZEditor(C, ZEditors[Kind])) return qobject_cast<QWidget*>(C);
    return nullptr;
}

// The point size of the in-place editor and of the label's fitted text. 0 is the label's own
// size, written into F_FzEx on first use. A negative F_FzEx (no form sets one) is taken as its
// magnitude, as the platform's fonts take a negative size for a height of that many units;
// it is written back the same way, so that the label's fitting steps down from it.
int EditorFontSize(Txdb2Label* Label) {
    if (Label->F_FzEx == 0) Label->F_FzEx = Label->font().pointSize();
    if (Label->F_FzEx < 0) Label->F_FzEx = -Label->F_FzEx;
    return Label->F_FzEx;
}

// The editor's font: its own face with the label's style at Size.
void DressFont(QWidget* Editor, const QFont& LabelFont, int Size) {
    QFont F = Editor->font();
    F.setPointSize(Size);
    F.setBold(LabelFont.bold());
    F.setItalic(LabelFont.italic());
    F.setUnderline(LabelFont.underline());
    F.setStrikeOut(LabelFont.strikeOut());
    Editor->setFont(F);
}

void SetFontColor(QWidget* W, const QColor& C) { platform::SetPaletteColor(W, QPalette::Text, C); }

void SetBackColor(QWidget* W, platform::TColor Color) {
    if (auto* N = dynamic_cast<TSaNumEdit*>(W)) return N->SetColor(platform::ToQColor(Color));
    platform::SetPaletteColor(W, QPalette::Base, Color);
    platform::SetPaletteColor(W, QPalette::Button, Color);  // a combo that is a plain list
}

// The IME mode an editor was last given (the edits keep no mode of their own on Qt); an edit
// never given one has the platform's start mode.
const char* const ImeModeProperty = "Xdb2ImeMode";

void SetEditorIme(QWidget* W, TImeMode Mode) {
    if (auto* N = dynamic_cast<TSaNumEdit*>(W)) return N->SetImeMode(Mode);
    ApplyImeMode(W, Mode);
    W->setProperty(ImeModeProperty, static_cast<int>(Mode));
}

TImeMode EditorIme(QWidget* W) {
    if (auto* N = dynamic_cast<TSaNumEdit*>(W)) return N->ImeMode();
    const QVariant V = W->property(ImeModeProperty);
    return V.isValid() ? static_cast<TImeMode>(V.toInt()) : imDontCare;
}

int TextWidth(const QFont& Font, std::string_view Text) {
    return QFontMetrics(Font).horizontalAdvance(platform::FromCp932(Text));
}

void SetEditKind(TFieldType Type) {
    switch (Type) {
    case tyComma: VelboState.EditKind = "COMMA"; break;
    case tyTel: VelboState.EditKind = "TEL"; break;
    case tyNum: VelboState.EditKind = "NUM"; break;
    case tyAlpha: VelboState.EditKind = "ALPHA"; break;
    case TyAll: break;
    }
}

// The editor's text assigned (shown as it is); what is typed into it then follows the
// field-text rule, the plain right-aligned editor's too.
void SetLineText(QLineEdit* E, std::string_view S) {
    if (auto* B = dynamic_cast<TByteEdit*>(E)) return B->SetText(S);
    const QString T = platform::FromCp932(S);
    UseFieldText(E)->Assign(T);
    E->setText(T);
}

void SetMemoText(QPlainTextEdit* M, std::string_view S) {
    if (auto* B = dynamic_cast<TByteMemo*>(M)) return B->SetText(S);
    M->setPlainText(platform::FromCp932(ReplaceAll(S, "\r\n", "\n")));
}

// The choice editor: the label's items (",a,b" has an empty first item), the widest by bytes
// widening the list, the label's style, and the item equal to the caption selected. A filled
// list fires no change, as on the platform, so that the label keeps its value.
void FillCombo(QComboBox* Combo, Txdb2Label* Label) {
    const QSignalBlocker Quiet(Combo);
    Combo->clear();
    const int N = SplitToSlot1(Label->Aso_CompoItems, ",");
    std::string Longest;
    for (int i = 1; i <= N; ++i) {
        const std::string& Item = FieldSlot1[i];
        if (Item.size() > Longest.size()) Longest = Item;
        Combo->addItem(platform::FromCp932(Item));
    }
    if (Label->F_AutoWidthStretch) {
        const int W = TextWidth(Combo->font(), Longest);
        if (Label->width() < W + 24) Combo->resize(W + 24, Combo->height());
    }
    Combo->setEditable(Label->Aso_ComboBoxStyle == cs_DropDown || Label->Aso_ComboBoxStyle == cs_Simple);
    Combo->setCurrentIndex(-1);
    const QString Caption = platform::FromCp932(Label->Caption());
    for (int i = 0; i < Combo->count(); ++i)
        if (Combo->itemText(i) == Caption) {
            Combo->setCurrentIndex(i);
            break;
        }
    // What is typed or pasted into the list's editor follows the field-text rule; the caption
    // is shown as it is.
    if (Combo->isEditable()) {
        UseFieldText(Combo->lineEdit())->Assign(Caption);
        Combo->setEditText(Caption);
    }
}

// The editor's top-left over the label, before the adjustments of its kind.
QPoint EditorOrigin(const TXdb2Form& Form, const Txdb2Label* Label) {
    const QWidget* Sheet = Label->parentWidget();
    const QPoint SheetAt = Sheet ? Sheet->pos() : QPoint();
    return {SheetAt.x() + Label->x() + VelboState.EditorOriginLeft - Form.HorzScrollPosition(),
            SheetAt.y() + Label->y() + VelboState.EditorOriginTop - Form.VertScrollPosition()};
}

}  // namespace

void xdb2_HideZEditors(TXdb2Form& Form) {
    for (QObject* C : Form.Components())
        for (const TZEditor& Z : ZEditors)
            if (IsZEditor(C, Z)) static_cast<QWidget*>(C)->hide();
}

void xdb2_OpenEditor(TXdb2Form& Form, Txdb2Label* Label, TAso_Compo Kind) {
    xdb2_HideZEditors(Form);
    VelboState.EditorLineLength = Label->LineLength;
    VelboState.EditorLineCount = Label->LineCount;
    VelboState.EditorEscEnabled = Label->EscAbailable;
    VelboState.EditLabel = Label;
    if (Label->F_ReadOnly) return;
    SetEditKind(Label->FieldType);
    QWidget* Editor = ZEditorOf(Form, Kind);
    if (!Editor) return;

    const QPoint At = EditorOrigin(Form, Label);
    int Top = At.y(), Left = At.x();
    const int TopAdjust[] = {-2, -1, -1, -1 + Label->F_OffsetY, -1, 0};
    Top += TopAdjust[Kind];
    if (Kind == asMemo) Left += Label->F_OffsetX;
    const int Width = xdb2_ExtentEx(Label->width(), Label->WidthEx);
    const int Height = xdb2_ExtentEx(Label->height() + (Kind == asComboBox ? 4 : 2), Label->HeightEx);
    if (Kind == asSaNum) Left += Label->width() - Width;  // the right edges meet
    const QRect Place(Left, Top, Width, Height);

    if (auto* Combo = dynamic_cast<QComboBox*>(Editor)) {
        Combo->setGeometry(Place);
        SetBackColor(Combo, Label->Color);
        DressFont(Combo, Label->font(), EditorFontSize(Label));
        FillCombo(Combo, Label);
        Combo->show();
        Combo->raise();
        Combo->setFocus();
        Combo->showPopup();
        return;
    }
    if (Kind != asRightEdit) SetEditorIme(Editor, xdb2_ImeModeOf(Label->ImeType));
    SetBackColor(Editor, Kind == asSaNum ? VelboState.NumColor : xdb2_ImeColor(EditorIme(Editor)));
    SetFontColor(Editor, Label->palette().color(QPalette::WindowText));
    DressFont(Editor, Label->font(), Kind == asMemo ? Label->font().pointSize() : EditorFontSize(Label));
    if (auto* Line = dynamic_cast<QLineEdit*>(Editor)) {
        SetLineText(Line, Label->Caption());
        Line->end(false);
    } else if (auto* Memo = dynamic_cast<QPlainTextEdit*>(Editor)) {
        Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        Memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        SetMemoText(Memo, MarkToLineBreaks(Label->Caption()));
    } else if (auto* Num = dynamic_cast<TSaNumEdit*>(Editor)) {
        // The field's length bounds the digits typed, as in the numeric edits over the labels;
        // the caption, a stored value, is shown whole however long.
        Num->SetIntegerLength(Label->LineLength > 0 ? Label->LineLength : NumDefaultIntegerLength);
        Num->SetComma(Label->FieldType == tyComma);
        Num->SetText(Label->Caption());
    }
    // Placed after the font: the numeric editor sizes its height to a new font by itself.
    Editor->setGeometry(Place);
    if (Kind != asMemo && Label->F_AutoWidthStretch) {
        const int W = TextWidth(Editor->font(), Label->Caption());
        if (W > Label->width()) Editor->resize(W + 5, Editor->height());
    }
    Editor->show();
    Editor->raise();
    Editor->setFocus();
}

void xdb2_EditorChange(QWidget* Image, QWidget* Editor) {
    auto* Line = dynamic_cast<QLineEdit*>(Editor);
    if (!Line || !VelboState.EditLabel) return;
    std::string T = platform::ToCp932(Line->text());
    const QSignalBlocker Quiet(Line);  // the editor's own writes are no further change
    if (T.find('\t') != std::string::npos) {
        T = ReplaceAll(T, "\t", "");
        SetLineText(Line, T);
    }
    if (VelboState.EditorLineLength > 0 && static_cast<int>(T.size()) > VelboState.EditorLineLength) {
        T = CutToBytes(T, VelboState.EditorLineLength);
        SetLineText(Line, T);
        Line->setCursorPosition(static_cast<int>(platform::FromCp932(T).size()));
    }
    // The fitting gives the label its caption and its font size; it fits the text the label
    // shows, with the commas of a comma field.
    xdb2_FitFontSize(Image, VelboState.EditLabel, VelboState.EditKind == "COMMA" ? xdb2_CommaFormat(T) : T);
}

int xdb2_FitFontSize(QWidget* /*Image*/, Txdb2Label* Label, std::string_view Text) {
    EditorFontSize(Label);
    return Label->FitCaption(Text);
}

void xdb2_SetEditMode(TXdb2Form& Form, platform::TColor Color, platform::TColor ReadOnlyColor) {
    const bool Edit = VelboState.EditModeFlag == 1;
    const auto Edits = [&](QWidget* W, const TFieldBinding& B) {
        if (B.FDBSource.empty() || B.FieldName.empty()) return;
        SetFontColor(W, platform::ToQColor(VelboState.RefDataColor));
        if (B.F_Visible) W->setVisible(Edit);
        if (!Edit) W->setCursor(Qt::ArrowCursor);
    };
    for (QObject* C : Form.Components()) {
        if (auto* N = dynamic_cast<Txdb2NumEdit*>(C)) Edits(N, N->Binding);
        if (auto* L = dynamic_cast<Txdb2LEdit*>(C)) Edits(L, L->Binding);
        if (auto* E = dynamic_cast<Txdb2CEdit*>(C)) Edits(E, E->Binding);
        if (auto* R = dynamic_cast<Txdb2REdit*>(C)) Edits(R, R->Binding);
        if (auto* M = dynamic_cast<Txdb2Maru*>(C); M && !M->FDBSource.empty() && !M->FieldName.empty())
            M->setEnabled(Edit);
        auto* L = dynamic_cast<Txdb2Label*>(C);
        if (!L || L->FDBSource.empty()) continue;
        if (L->F_ReadOnly) {
            L->Color = ReadOnlyColor;
            L->Transparent = ReadOnlyColor == platform::clWhite && !Edit;
            if (L->Aso_Compo == asPanel) L->Color = 0xBFFFBF;
        } else {
            L->Color = Color;
            if (!Edit && !L->FieldName.empty()) L->setCursor(Qt::ArrowCursor);
            L->Transparent = Color == platform::clWhite;
        }
        L->update();
    }
}

TImeMode xdb2_ImeModeOf(TImetype ImeType) {
    switch (ImeType) {
    case tpDisable:
    case tpClose:
    case tpSAlpha:
    case tpAlpha:
    case tpKata: VelboState.ImeEditColor = VelboState.AlphaColor; break;
    case tpOpen:
    case tpHira: VelboState.ImeEditColor = VelboState.KanjiColor; break;
    case tpDontCare: VelboState.ImeEditColor = clLime; break;
    case tpChinese:
    case tpSHanguel: VelboState.ImeEditColor = clSilver; break;
    case tpSKata:
    case tpHanguel: break;
    }
    return ImeModeOf(ImeType);
}

platform::TColor xdb2_ImeColor(TImeMode Mode) { return Mode == imHira ? VelboState.KanjiColor : VelboState.AlphaColor; }

platform::TColor xdb2_EditColor(platform::TColor Color) {
    switch (Color) {
    case 0xFFFFFF: return 0xDFDFDF;
    case 0x0000FF: return 0xFF00FF;
    case 0x00FFFF: return 0x40FFFF;
    case 0x008000: return 0xBFFFBF;
    case 0xFF0000: return 0xFFFFAA;
    default: return Color;
    }
}

int xdb2_ExtentEx(int Base, int Ex) {
    if (Ex < 0) return -Ex * Base / 100;
    return Ex == 0 ? Base : Ex;
}
