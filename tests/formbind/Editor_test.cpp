// The field editor over a label, edit and view mode, the IME and colour helpers and the font
// fitting, on a small form: a window whose page control holds one sheet of labels, the six
// in-place editors (named as the data-entry window names them) and decoys that carry an
// editor's name on another class or an editor's class under another name.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "fieldctrls/RightEdit.h"
#include "fieldctrls/Xdb2Edits.h"
#include "formbind/Xdb2Funcs.h"
#include "platform/Cp932.h"

namespace {

// The form the xdb2 functions act on: the widget is passed as its own TXdb2Form base, and the
// scroll position they read comes from the Horz and Vert members instead of scroll bars. The page
// control's top-left is stored in VelboState as the editor origin, and the editors are children of
// the form, not of the sheet, so placing one over a sheet label means adding the page and sheet
// offsets.
class TEditorForm : public QWidget, public TXdb2Form {
public:
    TEditorForm() : TXdb2Form(this) {
        setGeometry(50, 40, 848, 716);
        Page = new QWidget(this);
        Page->setGeometry(8, 60, 830, 620);
        Sheet = new QWidget(Page);
        Sheet->setGeometry(4, 24, 820, 590);
        VelboState.EditorOriginTop = Page->y();
        VelboState.EditorOriginLeft = Page->x();
        Left = Editor<TLeftEdit>("ZLEFTEDIT");
        Center = Editor<TCenterEdit>("zCenterEDIT");
        Right = Editor<TRightEdit>("zRightEDIT");
        Memo = Editor<QPlainTextEdit>("zMemo");
        Num = Editor<TSaNumEdit>("zNumEDIT");
        Combo = Editor<QComboBox>("zComboBox");
        // The decoys must stay untouched: "zLeftEdit" and "zCenterEdit" differ from real editor
        // names only in letter case, and "zEdit" has an editor's class, so neither the name alone
        // nor the class alone can pick the editors.
        Decoys = {Editor<QLineEdit>("zLeftEdit"), Editor<TLeftEdit>("zCenterEdit"), Editor<TLeftEdit>("zEdit")};
    }

    // A field label on the sheet, bound to 休暇届, at 100,50 and 80 x 20, 12 points.
    Txdb2Label* AddLabel(std::string_view Caption, TAso_Compo Kind = asLeftEdit) {
        // Every label sits at the same place, 100,50 and 80 x 20 on the sheet, so placement
        // results depend only on the kind and the extents; stretching is off so the width stays 80
        // unless a test turns it on, and the 12-point font is what an F_FzEx of 0 falls back to.
        auto* L = Add(new Txdb2Label(Sheet));
        L->setGeometry(100, 50, 80, 20);
        QFont F = L->font();
        F.setPointSize(12);
        L->setFont(F);
        L->FDBSource = "休暇届";
        L->FieldName = "備考";
        L->Aso_Compo = Kind;
        L->F_AutoWidthStretch = false;
        L->SetCaption(Caption);
        return L;
    }

    // The order follows the TAso_Compo values, since tests index this vector with a kind, e.g.
    // [asComboBox] is Combo.
    std::vector<QWidget*> ZEditors() const { return {Left, Center, Right, Memo, Num, Combo}; }

    // Plain stores, so a test sets a scroll offset directly; placement subtracts it.
    int HorzScrollPosition() const override { return Horz; }
    int VertScrollPosition() const override { return Vert; }
    void SetHorzScrollPosition(int P) override { Horz = P; }
    void SetVertScrollPosition(int P) override { Vert = P; }

    QWidget* Page;
    QWidget* Sheet;
    TLeftEdit* Left;
    TCenterEdit* Center;
    TRightEdit* Right;
    QPlainTextEdit* Memo;
    TSaNumEdit* Num;
    QComboBox* Combo;
    std::vector<QWidget*> Decoys;
    int Horz = 0, Vert = 0;

private:
    template <class T>
    T* Editor(const char* Name) {
        // Each editor starts hidden at 600,100 and 25 x 25, away from any label, so a correct
        // placement and a shown state can only come from the call under test.
        auto* E = Add(new T(this));
        E->setObjectName(QString::fromLatin1(Name));
        E->setGeometry(600, 100, 25, 25);
        E->hide();
        return E;
    }
};

class Editor : public ::testing::Test {
protected:
    // VelboState is shared by every test, so it is reset before the form is built and again after;
    // TearDown also closes a combo list that a test left dropped down.
    void SetUp() override {
        Reset_VelboState();
        Form = std::make_unique<TEditorForm>();
        Form->show();
    }
    void TearDown() override {
        Form->Combo->hidePopup();
        Reset_VelboState();
    }
    std::unique_ptr<TEditorForm> Form;
};

// The numeric editor reports its background through Color(); the other editors through the
// palette's Base role.
QColor Back(QWidget* W) {
    if (auto* N = dynamic_cast<TSaNumEdit*>(W)) return N->Color();
    return W->palette().color(QPalette::Base);
}

// Width of CP932 bytes in the given font, for predicting the widths the editors take.
int Advance(const QFont& Font, std::string_view S) {
    return QFontMetrics(Font).horizontalAdvance(platform::FromCp932(S));
}

}  // namespace

TEST_F(Editor, HideZEditorsHidesTheSixEditorsOnly) {
    for (QWidget* W : Form->ZEditors()) W->show();
    for (QWidget* W : Form->Decoys) W->show();
    xdb2_HideZEditors(*Form);
    for (QWidget* W : Form->ZEditors()) EXPECT_TRUE(W->isHidden()) << W->objectName().toStdString();
    for (QWidget* W : Form->Decoys) EXPECT_FALSE(W->isHidden()) << W->objectName().toStdString();
}

TEST_F(Editor, PlacementOverTheLabelByKind) {
    // The label at 100,50 on a sheet at 4,24 of a page control at 8,60; the form scrolled by
    // 7 across and 11 down: the editor's common top-left is 105,123.
    Form->Horz = 7;
    Form->Vert = 11;
    struct Case {
        TAso_Compo Kind;
        int WidthEx, HeightEx, OffsetX, OffsetY;
        QRect Expected;
    };
    // Worked: 100 + 4 + 8 - 7 = 105 across and 50 + 24 + 60 - 11 = 123 down. The combo keeps that
    // top, the left edit sits 2 higher and the other edits 1 higher, and of the kinds given
    // offsets here only the memo moves by them (105 + 3, 122 + 5). Extents follow xdb2_ExtentEx:
    // positive is pixels, negative a percentage of the default (-50 of 80 is 40, -200 of 22 is 44,
    // -50 of the combo's 24 is 12).
    const Case Cases[] = {
        {asComboBox, 0, 0, 3, 5, {105, 123, 80, 24}},
        {asLeftEdit, 0, 0, 3, 5, {105, 121, 80, 22}},
        {asCenterEdit, 0, 0, 0, 0, {105, 122, 80, 22}},
        {asRightEdit, 0, 0, 0, 0, {105, 122, 80, 22}},
        {asMemo, 0, 0, 3, 5, {108, 127, 80, 22}},
        {asSaNum, 0, 0, 0, 0, {105, 122, 80, 22}},
        // the numeric editor's right edge stays on the label's after a width of its own
        {asSaNum, -50, 0, 0, 0, {145, 122, 40, 22}},
        {asSaNum, 120, 0, 0, 0, {65, 122, 120, 22}},
        {asLeftEdit, 120, 30, 0, 0, {105, 121, 120, 30}},
        {asLeftEdit, -150, -200, 0, 0, {105, 121, 120, 44}},
        {asComboBox, 0, -50, 0, 0, {105, 123, 80, 12}},
    };
    for (const Case& C : Cases) {
        Txdb2Label* L = Form->AddLabel("1", C.Kind);
        L->WidthEx = C.WidthEx;
        L->HeightEx = C.HeightEx;
        L->F_OffsetX = C.OffsetX;
        L->F_OffsetY = C.OffsetY;
        xdb2_OpenEditor(*Form, L, C.Kind);
        // Every other editor must end hidden, so opening one also hides the one opened by the row
        // before.
        QWidget* E = Form->ZEditors()[C.Kind];
        EXPECT_EQ(E->geometry(), C.Expected) << "kind " << C.Kind << " WidthEx " << C.WidthEx;
        EXPECT_FALSE(E->isHidden());
        for (QWidget* Other : Form->ZEditors())
            if (Other != E) {
                EXPECT_TRUE(Other->isHidden()) << "kind " << C.Kind;
            }
    }
}

TEST_F(Editor, ComboListsTheChoicesWithTheEmptyFirstAndSelectsTheCaption) {
    Txdb2Label* L = Form->AddLabel("船", asComboBox);
    // The leading comma makes the first choice empty, giving six items with "船" at index 2.
    L->Aso_CompoItems = ",鉄道,船,航空機,バス等,その他";
    L->Color = 0x80FF80;
    QSignalSpy Changes(Form->Combo, &QComboBox::currentTextChanged);
    xdb2_OpenEditor(*Form, L, asComboBox);
    QComboBox* C = Form->Combo;
    ASSERT_EQ(C->count(), 6);
    EXPECT_EQ(C->itemText(0), QString());
    EXPECT_EQ(platform::ToCp932(C->itemText(5)), "その他");
    EXPECT_EQ(C->currentIndex(), 2);
    EXPECT_TRUE(C->isEditable());  // cs_DropDown
    EXPECT_EQ(platform::ToCp932(C->currentText()), "船");
    EXPECT_TRUE(C->view()->isVisible());  // dropped down
    EXPECT_EQ(Back(C), platform::ToQColor(0x80FF80));
    EXPECT_EQ(Changes.count(), 0);  // filling the list is no change of the label's value
    EXPECT_EQ(VelboState.EditLabel, L);

    // a caption that is no choice: nothing selected; the list style shows no text of its own
    C->hidePopup();
    L->SetCaption("自転車");
    xdb2_OpenEditor(*Form, L, asComboBox);
    EXPECT_EQ(C->currentIndex(), -1);
    EXPECT_EQ(platform::ToCp932(C->currentText()), "自転車");
    C->hidePopup();
    L->Aso_ComboBoxStyle = cs_DropDownList;
    xdb2_OpenEditor(*Form, L, asComboBox);
    EXPECT_FALSE(C->isEditable());
    EXPECT_EQ(C->currentIndex(), -1);
    // the items of a reopened list are the label's, not added to the last ones
    EXPECT_EQ(C->count(), 6);
}

TEST_F(Editor, ComboWidensToTheFirstLongestItem) {
    Txdb2Label* L = Form->AddLabel("", asComboBox);
    // "WWWW" and "iiii" have the same byte length; the expected width is WWWW's advance in the
    // 10-point F_FzEx font plus 24, while a label already 200 wide keeps its own width.
    L->Aso_CompoItems = ",ab,WWWW,iiii";
    L->F_FzEx = 10;
    L->F_AutoWidthStretch = true;
    L->resize(20, 20);
    xdb2_OpenEditor(*Form, L, asComboBox);
    QFont F = Form->Combo->font();
    EXPECT_EQ(F.pointSize(), 10);
    EXPECT_EQ(Form->Combo->width(), Advance(F, "WWWW") + 24);
    Form->Combo->hidePopup();
    L->resize(200, 20);  // wide enough already
    xdb2_OpenEditor(*Form, L, asComboBox);
    EXPECT_EQ(Form->Combo->width(), 200);
}

TEST_F(Editor, EditsAreDressedLikeTheLabel) {
    struct Case {
        TAso_Compo Kind;
        TImetype Ime;
        TFieldType Type;
        platform::TColor Back;
        int PointSize;
        const char* Text;
    };
    // the label: 12 points, F_FzEx 9, bold, dark red, caption "12345" (comma field: 12,345)
    const Case Cases[] = {
        {asLeftEdit, tpHira, tyAlpha, DefaultKanjiColor, 9, "12345"},
        {asCenterEdit, tpAlpha, tyAlpha, DefaultAlphaColor, 9, "12345"},
        {asCenterEdit, tpDisable, tyAlpha, DefaultAlphaColor, 9, "12345"},
        {asRightEdit, tpHira, tyAlpha, DefaultAlphaColor, 9, "12345"},  // its IME mode stays
        {asMemo, tpHira, tyAlpha, DefaultKanjiColor, 12, "12345"},      // the label's size
        {asSaNum, tpHira, tyComma, DefaultNumColor, 9, "12345"},
    };
    // Each row builds a fresh label at the same spot; the background comes from kind and IME type
    // together: the right edit takes the alpha colour even for tpHira and keeps its own IME
    // setting, so its IME attribute is not checked, and the memo ignores F_FzEx for the label's 12
    // points.
    for (const Case& C : Cases) {
        // A comma field's caption carries its separators; the numeric editor must show the bare
        // digits.
        Txdb2Label* L = Form->AddLabel(C.Type == tyComma ? "12,345" : "12345", C.Kind);
        L->F_FzEx = 9;
        L->ImeType = C.Ime;
        L->FieldType = C.Type;
        QFont F = L->font();
        F.setBold(true);
        L->setFont(F);
        QPalette P = L->palette();
        P.setColor(QPalette::WindowText, QColor(128, 0, 0));
        L->setPalette(P);
        xdb2_OpenEditor(*Form, L, C.Kind);
        QWidget* E = Form->ZEditors()[C.Kind];
        EXPECT_EQ(Back(E), platform::ToQColor(C.Back)) << "kind " << C.Kind << " ime " << C.Ime;
        EXPECT_EQ(E->font().pointSize(), C.PointSize) << "kind " << C.Kind;
        EXPECT_TRUE(E->font().bold());
        EXPECT_EQ(E->palette().color(QPalette::Text), QColor(128, 0, 0));
        if (C.Kind != asRightEdit) {
            EXPECT_EQ(E->testAttribute(Qt::WA_InputMethodEnabled), C.Ime != tpDisable) << "kind " << C.Kind;
        }
        if (auto* Line = dynamic_cast<QLineEdit*>(E)) {
            EXPECT_EQ(platform::ToCp932(Line->text()), C.Text);
            EXPECT_EQ(Line->cursorPosition(), Line->text().size());
        }
    }
    EXPECT_EQ(Form->Num->Text(), "12345");
    EXPECT_TRUE(Form->Num->Core().Comma);
    Txdb2Label* Plain = Form->AddLabel("9876", asSaNum);
    xdb2_OpenEditor(*Form, Plain, asSaNum);
    EXPECT_FALSE(Form->Num->Core().Comma);  // commas only for a comma field
    EXPECT_EQ(Plain->F_FzEx, 12);           // 0 became the label's size
}

TEST_F(Editor, MemoTakesTheCaptionWithItsLineBreaksAndWraps) {
    // In C++ "\\r" is a backslash and an r; the memo takes that two-character sequence, like the
    // CR LF, as a line break.
    Txdb2Label* L = Form->AddLabel("一行目\\r二行目\r\n三行目", asMemo);
    xdb2_OpenEditor(*Form, L, asMemo);
    EXPECT_EQ(Form->Memo->toPlainText(), platform::FromCp932("一行目\n二行目\n三行目"));
    EXPECT_EQ(Form->Memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// The three aligned editors show the caption as it is and take what is typed or pasted by the
// field-text rule: no character that CP932 cannot hold, a line break as a blank.
TEST_F(Editor, AlignedEditorsShowTheCaptionWholeAndTakePastesByTheFieldTextRule) {
    const std::pair<TAso_Compo, QLineEdit*> Editors[] = {
        {asLeftEdit, Form->Left}, {asCenterEdit, Form->Center}, {asRightEdit, Form->Right}};
    QWidget Image;
    for (const auto& [Kind, Edit] : Editors) {
        // Each editor opens on a caption holding CR LF and must show it unchanged; a paste at the
        // end of "a", emoji, LF, "b" then loses the emoji and turns the LF into a blank, and
        // xdb2_EditorChange copies the result to the caption.
        Txdb2Label* L = Form->AddLabel("x\r\ny", Kind);
        xdb2_OpenEditor(*Form, L, Kind);
        EXPECT_EQ(platform::ToCp932(Edit->text()), "x\r\ny") << Kind;
        QGuiApplication::clipboard()->setText(QString::fromUtf16(u"a\U0001F600\nb"));
        Edit->end(false);
        Edit->paste();
        xdb2_EditorChange(&Image, Edit);
        EXPECT_EQ(L->Caption(), "x\r\nya b") << Kind;
    }
}

// The numeric editor shows a caption with more digits than the label's field whole, and takes
// typed digits up to the field's length.
TEST_F(Editor, NumericEditorShowsALongCaptionWholeAndBoundsTypingByTheFieldsLength) {
    // Ten digits in a field of four: opening shows them all, a typed key is refused while the text
    // is past the limit, and from "12" the keys 3 and 4 fit while 5 is cut.
    Txdb2Label* L = Form->AddLabel("1,234,567,890", asSaNum);
    L->FieldType = tyComma;
    L->LineLength = 4;
    xdb2_OpenEditor(*Form, L, asSaNum);
    EXPECT_EQ(Form->Num->Text(), "1234567890");
    Form->Num->Core().KeyPress('1');
    EXPECT_EQ(Form->Num->Text(), "1234567890");
    L->SetCaption("12");
    xdb2_OpenEditor(*Form, L, asSaNum);
    for (const char C : {'3', '4', '5'}) Form->Num->Core().KeyPress(C);
    EXPECT_EQ(Form->Num->Text(), "1234");
}

TEST_F(Editor, EditsWidenToTheirCaptionWhenItIsWiderThanTheLabel) {
    // Worked width: the caption's advance in the editor's 10-point font plus 5, over a 30-pixel
    // label; a caption narrower than the label, a memo, or stretching turned off all keep the
    // label's 30.
    Txdb2Label* L = Form->AddLabel("ABCDEFGHIJKLMNOP", asCenterEdit);
    L->F_FzEx = 10;
    L->F_AutoWidthStretch = true;
    L->resize(30, 20);
    xdb2_OpenEditor(*Form, L, asCenterEdit);
    EXPECT_EQ(Form->Center->width(), Advance(Form->Center->font(), "ABCDEFGHIJKLMNOP") + 5);
    L->SetCaption("A");  // narrower than the label
    xdb2_OpenEditor(*Form, L, asCenterEdit);
    EXPECT_EQ(Form->Center->width(), 30);
    L->SetCaption("ABCDEFGHIJKLMNOP");
    xdb2_OpenEditor(*Form, L, asMemo);  // a memo wraps instead
    EXPECT_EQ(Form->Memo->width(), 30);
    L->F_AutoWidthStretch = false;
    xdb2_OpenEditor(*Form, L, asCenterEdit);
    EXPECT_EQ(Form->Center->width(), 30);
}

TEST_F(Editor, OpenedEditorHasTheFocus) {
    // Keyboard focus goes to a widget only in an active window, so the test waits for activation
    // before opening the editor.
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Txdb2Label* L = Form->AddLabel("x", asLeftEdit);
    xdb2_OpenEditor(*Form, L, asLeftEdit);
    EXPECT_EQ(QApplication::focusWidget(), Form->Left);
}

TEST_F(Editor, ReadOnlyLabelsAndOtherKindsOpenNothingButSetTheLimits) {
    Form->Left->show();
    // Left is shown first so a read-only open is seen to hide it; the state still records the
    // label, its line length and count and the Esc flag.
    Txdb2Label* L = Form->AddLabel("x", asLeftEdit);
    L->F_ReadOnly = true;
    L->LineLength = 12;
    L->LineCount = 3;
    L->EscAbailable = true;
    L->FieldType = tyTel;
    VelboState.EditKind = "ALPHA";
    xdb2_OpenEditor(*Form, L, asLeftEdit);
    EXPECT_EQ(VelboState.EditLabel, L);
    EXPECT_EQ(VelboState.EditorLineLength, 12);
    EXPECT_EQ(VelboState.EditorLineCount, 3);
    EXPECT_TRUE(VelboState.EditorEscEnabled);
    EXPECT_EQ(VelboState.EditKind, "ALPHA");  // a read-only label sets no kind
    for (QWidget* W : Form->ZEditors()) EXPECT_TRUE(W->isHidden());

    L->F_ReadOnly = false;
    // These kinds have no in-place editor, yet the edit kind is still taken from the field type:
    // tyTel gives "TEL".
    for (TAso_Compo Kind : {asListBox, asRadioButton, asPanel, asMaru, asReten}) {
        xdb2_OpenEditor(*Form, L, Kind);
        for (QWidget* W : Form->ZEditors()) EXPECT_TRUE(W->isHidden()) << "kind " << Kind;
    }
    EXPECT_EQ(VelboState.EditKind, "TEL");
}

TEST_F(Editor, EditKindByFieldType) {
    const std::pair<TFieldType, const char*> Cases[] = {
        {tyComma, "COMMA"}, {tyTel, "TEL"}, {tyNum, "NUM"}, {tyAlpha, "ALPHA"}, {TyAll, "ALPHA"}};
    // Rows run in order: TyAll sets no kind of its own, so its row must follow one that set a
    // kind, here ALPHA.
    Txdb2Label* L = Form->AddLabel("x", asPanel);
    for (const auto& [Type, Kind] : Cases) {  // TyAll keeps the kind before it
        L->FieldType = Type;
        xdb2_OpenEditor(*Form, L, asPanel);
        EXPECT_EQ(VelboState.EditKind, Kind) << Type;
    }
}

TEST_F(Editor, EditorChangeCopiesTheTextIntoTheLabel) {
    struct Case {
        const char* Kind;
        int LineLength;
        const char* Typed;
        const char* Editor;
        const char* Label;
        int Caret;
    };
    // Worked rows: TABs are dropped from editor and caption; a 4-byte limit keeps "abcd" or two
    // double-byte characters, while 3 keeps one, since the second would need bytes 3 and 4; the
    // caret moves to the cut end. A COMMA kind formats the caption with separators while the
    // editor keeps the digits.
    const Case Cases[] = {
        {"ALPHA", 0, "ab\tcd\t", "abcd", "abcd", -1},  // a pasted TAB goes from both
        {"ALPHA", 4, "abcdef", "abcd", "abcd", 4},
        {"ALPHA", 4, "あいう", "あい", "あい", 2},
        {"ALPHA", 3, "あいう", "あ", "あ", 1},  // never half a character
        {"ALPHA", 0, "1234567", "1234567", "1234567", -1},
        {"COMMA", 0, "1234567", "1234567", "1,234,567", -1},
    };
    QWidget Image;
    Image.resize(0, 0);
    for (const Case& C : Cases) {
        Txdb2Label* L = Form->AddLabel("");
        L->resize(400, 20);
        // The state is set by hand instead of through xdb2_OpenEditor, so each row controls the
        // kind and limit directly; the spy below starts after clear(), so only this row's setText
        // is counted.
        VelboState.EditLabel = L;
        VelboState.EditKind = C.Kind;
        VelboState.EditorLineLength = C.LineLength;
        Form->Left->clear();
        QSignalSpy Changes(Form->Left, &QLineEdit::textChanged);
        Form->Left->setText(platform::FromCp932(C.Typed));
        xdb2_EditorChange(&Image, Form->Left);
        EXPECT_EQ(platform::ToCp932(Form->Left->text()), C.Editor) << C.Typed;
        EXPECT_EQ(L->Caption(), C.Label) << C.Typed;
        if (C.Caret >= 0) {
            EXPECT_EQ(Form->Left->cursorPosition(), C.Caret) << C.Typed;
        }
        EXPECT_EQ(Changes.count(), 1) << C.Typed;  // the editor's own corrections are no change
    }
}

TEST_F(Editor, EditorChangeFitsTheLabelsFont) {
    QWidget Image;
    Txdb2Label* L = Form->AddLabel("");
    L->resize(60, 20);
    VelboState.EditLabel = L;
    VelboState.EditKind = "ALPHA";
    // Twelve W at 12 points exceed 60 pixels, so the font steps down until the text fits; F_FzEx
    // keeps 12, and a single W brings the label back to 12.
    Form->Left->setText("WWWWWWWWWWWW");
    xdb2_EditorChange(&Image, Form->Left);
    EXPECT_LT(L->font().pointSize(), 12);
    EXPECT_LT(Advance(L->font(), "WWWWWWWWWWWW"), 60);
    EXPECT_EQ(L->F_FzEx, 12);
    Form->Left->setText("W");
    xdb2_EditorChange(&Image, Form->Left);
    EXPECT_EQ(L->font().pointSize(), 12);
}

TEST_F(Editor, FitFontSizeStepsDownUntilTheTextFits) {
    QWidget Image;
    Image.resize(0, 0);
    const auto WidthAt = [](const Txdb2Label* L, int Size, std::string_view S) {
        QFont F = L->font();
        F.setPointSize(Size);
        return Advance(F, S);
    };
    static const std::string TooLong(80, 'W');
    struct Case {
        int FzEx;
        bool Auto;
        std::string Text;
        int Start;  // F_FzEx afterwards
        bool Steps;
    };
    const Case Cases[] = {
        {0, true, "WW", 12, false},         // fits at the label's size
        {0, true, "WWWWWWWW", 12, true},    // steps down
        {14, true, "WWWWWWWW", 14, true},   // from F_FzEx
        {0, true, TooLong, 12, false},      // fits at no size: keeps F_FzEx
        {0, false, "WWWWWWWW", 12, false},  // no fitting: F_FzEx
        {-14, true, "WWWWWWWW", 14, true},  // a negative size counts as its magnitude
    };
    for (const Case& C : Cases) {
        Txdb2Label* L = Form->AddLabel("");
        L->resize(60, 20);
        L->F_FzEx = C.FzEx;
        L->F_AutoFontSize = C.Auto;
        const int Size = xdb2_FitFontSize(&Image, L, C.Text);
        EXPECT_EQ(L->Caption(), C.Text);
        EXPECT_EQ(L->F_FzEx, C.Start) << C.Text;
        EXPECT_EQ(L->font().pointSize(), Size);
        // Steps mirrors the rule under test from real metrics: fitting on, too wide at the start
        // size, narrow enough at 3 points.
        const bool Steps = C.Auto && WidthAt(L, C.Start, C.Text) >= 60 && WidthAt(L, 3, C.Text) < 60;
        ASSERT_EQ(Steps, C.Steps) << C.Text;  // the fixture's texts measure as meant
        if (!Steps) {
            EXPECT_EQ(Size, C.Start) << C.Text;
            continue;
        }
        // the largest size below F_FzEx at which the text is narrower than the label
        EXPECT_LT(Size, C.Start) << C.Text;
        EXPECT_LT(WidthAt(L, Size, C.Text), 60) << C.Text;
        EXPECT_GE(WidthAt(L, Size + 1, C.Text), 60) << C.Text;
    }
}

TEST_F(Editor, EditAndViewModeShowTheBoundEditsAndColourTheLabels) {
    // Bound adds an edit to the form, binds it to 休暇届 and 備考 and shows it, with F_Visible as
    // given.
    auto Bound = [&](auto* E, bool Visible) {
        Form->Add(E);
        E->Binding.FDBSource = "休暇届";
        E->Binding.FieldName = "備考";
        E->Binding.F_Visible = Visible;
        E->show();
        return E;
    };
    auto* LEdit = Bound(new Txdb2LEdit(Form->Sheet), true);
    auto* CEdit = Bound(new Txdb2CEdit(Form->Sheet), true);
    auto* REdit = Bound(new Txdb2REdit(Form->Sheet), true);
    auto* NEdit = Bound(new Txdb2NumEdit(Form->Sheet), true);
    auto* Hidden = Bound(new Txdb2LEdit(Form->Sheet), false);
    Hidden->hide();
    auto* Shown = Bound(new Txdb2NumEdit(Form->Sheet), false);
    auto* Unnamed = Bound(new Txdb2LEdit(Form->Sheet), true);
    Unnamed->Binding.FieldName.clear();
    auto* Maru = Form->Add(new Txdb2Maru(Form->Sheet));
    Maru->FDBSource = "休暇届";
    Maru->FieldName = "直行";

    Txdb2Label* Editable = Form->AddLabel("a");
    Txdb2Label* ReadOnly = Form->AddLabel("b");
    ReadOnly->F_ReadOnly = true;
    Txdb2Label* Panel = Form->AddLabel("c", asPanel);
    Panel->F_ReadOnly = true;
    Txdb2Label* NoField = Form->AddLabel("d");
    NoField->FieldName.clear();
    Txdb2Label* Unbound = Form->AddLabel("e");
    Unbound->FDBSource.clear();
    // The pointing-hand cursor shows which labels the mode switch resets: view mode gives the
    // editable label an arrow, while the labels without a field or a source keep the hand.
    for (Txdb2Label* L : {Editable, NoField, Unbound}) L->setCursor(Qt::PointingHandCursor);

    struct Case {
        int Mode;
        platform::TColor Color, ReadOnlyColor;
        bool EditableTransparent, ReadOnlyTransparent, PanelTransparent;
    };
    // Rows run in order, each from the previous row's state, so the hand on Editable is checked
    // only in the first row, before a view mode reset it. Transparency: in edit mode only a white
    // editable label is see-through; in view mode all three are see-through when both colours
    // given are white and none when they are not.
    const Case Cases[] = {
        {1, 0xBFFFBF, 0xFFFFFF, false, false, false},
        {0, 0xFFFFFF, 0xFFFFFF, true, true, true},
        {1, 0xFFFFFF, 0xFFFFFF, true, false, false},  // white editable labels are see-through
        {0, 0xBFFFBF, 0x00FFFF, false, false, false},
    };
    for (const Case& C : Cases) {
        VelboState.EditModeFlag = C.Mode;
        xdb2_SetEditMode(*Form, C.Color, C.ReadOnlyColor);
        const bool Edit = C.Mode == 1;
        // In both modes the bound edits take the reference-data text colour; view mode hides them
        // and gives them an arrow cursor.
        for (QWidget* W : std::initializer_list<QWidget*>{LEdit, CEdit, REdit, NEdit}) {
            EXPECT_EQ(W->isHidden(), !Edit) << "mode " << C.Mode;
            EXPECT_EQ(W->palette().color(QPalette::Text), platform::ToQColor(DefaultRefDataColor));
            if (!Edit) {
                EXPECT_EQ(W->cursor().shape(), Qt::ArrowCursor);
            }
        }
        EXPECT_TRUE(Hidden->isHidden()) << "mode " << C.Mode;  // F_Visible off: kept as it is
        EXPECT_FALSE(Shown->isHidden()) << "mode " << C.Mode;
        EXPECT_FALSE(Unnamed->isHidden()) << "mode " << C.Mode;  // not bound to a column
        EXPECT_NE(Unnamed->palette().color(QPalette::Text), platform::ToQColor(DefaultRefDataColor));
        EXPECT_EQ(Maru->isEnabled(), Edit);

        EXPECT_EQ(Editable->Color, C.Color);
        EXPECT_EQ(Editable->Transparent, C.EditableTransparent) << "mode " << C.Mode;
        EXPECT_EQ(ReadOnly->Color, C.ReadOnlyColor);
        EXPECT_EQ(ReadOnly->Transparent, C.ReadOnlyTransparent) << "mode " << C.Mode;
        EXPECT_EQ(Panel->Color, 0xBFFFBFu);
        EXPECT_EQ(Panel->Transparent, C.PanelTransparent) << "mode " << C.Mode;
        EXPECT_EQ(NoField->Color, C.Color);  // coloured without a column
        if (&C == &Cases[0]) {               // edit mode leaves it
            EXPECT_EQ(Editable->cursor().shape(), Qt::PointingHandCursor);
        }
        if (!Edit) {
            EXPECT_EQ(Editable->cursor().shape(), Qt::ArrowCursor);
        }
        EXPECT_EQ(NoField->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(Unbound->Color, clLime);  // not a bound field
        EXPECT_EQ(Unbound->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST(EditorColours, ImeModeOfAnswersTheModeAndSetsTheEditColour) {
    Reset_VelboState();
    VelboState.KanjiColor = 0x000011;
    VelboState.AlphaColor = 0x000022;
    constexpr platform::TColor Kept = 0x123456, Silver = 0xC0C0C0;
    // ImeEditColor is reset to Kept before each row, so a row expecting Kept marks a type that
    // leaves the colour alone; tpOpen and tpHira take the kanji colour, tpDontCare lime, tpChinese
    // and tpSHanguel silver, the other listed types the alpha colour.
    const std::pair<TImetype, platform::TColor> Cases[] = {
        {tpDisable, 0x22}, {tpClose, 0x22},     {tpOpen, 0x11},       {tpDontCare, clLime},
        {tpSAlpha, 0x22},  {tpAlpha, 0x22},     {tpHira, 0x11},       {tpSKata, Kept},
        {tpKata, 0x22},    {tpChinese, Silver}, {tpSHanguel, Silver}, {tpHanguel, Kept},
    };
    for (const auto& [Type, Colour] : Cases) {
        VelboState.ImeEditColor = Kept;
        // The mode is the type's value cast across, so both enumerations must keep the same
        // values.
        EXPECT_EQ(xdb2_ImeModeOf(Type), static_cast<TImeMode>(Type));
        EXPECT_EQ(VelboState.ImeEditColor, Colour) << Type;
    }
    EXPECT_EQ(xdb2_ImeModeOf(tpHira), imHira);
    EXPECT_EQ(xdb2_ImeColor(imHira), 0x11u);
    // Only imHira gets the kanji colour here; imOpen, which tpOpen colours as kanji above, gets
    // the alpha colour from xdb2_ImeColor.
    for (TImeMode M : {imDisable, imClose, imOpen, imDontCare, imAlpha, imKata, imHanguel})
        EXPECT_EQ(xdb2_ImeColor(M), 0x22u) << M;
    Reset_VelboState();
}

TEST(EditorColours, EditColorAndExtentEx) {
    // Listed input colours map to fixed replacements; black and any colour outside the table, such
    // as 0x123456, come back unchanged.
    const std::pair<platform::TColor, platform::TColor> Colours[] = {
        {0xFFFFFF, 0xDFDFDF}, {0x0000FF, 0xFF00FF}, {0x00FFFF, 0x40FFFF}, {0x008000, 0xBFFFBF},
        {0xFF0000, 0xFFFFAA}, {0x000000, 0x000000}, {0x123456, 0x123456}, {0x00FF00, 0x00FF00},
    };
    for (const auto& [In, Out] : Colours) EXPECT_EQ(xdb2_EditColor(In), Out) << std::hex << In;
    // A negative extent is a percentage of the base, rounded down: 81 x 50 / 100 = 40.5 gives 40,
    // and 25 x 1 / 100 gives 0; a positive extent replaces the base and 0 keeps it.
    const int Extents[][3] = {{80, -50, 40}, {80, 0, 80}, {80, 120, 120}, {80, -150, 120},
                              {81, -50, 40}, {25, -1, 0}, {0, 7, 7}};
    for (const auto& E : Extents) EXPECT_EQ(xdb2_ExtentEx(E[0], E[1]), E[2]) << E[0] << " " << E[1];
}
