// The field controls in their states, for a person to look at: the numeric edit (empty, value,
// selected, focused with its caret, disabled, read-only, marks, fixed decimals and places, the
// three alignments), the field label (colour, line breaks, word wrap, alignment and layout,
// a fitted font), the bound edits, memo, check box, combo box and the circle mark.
// fieldctrls_gallery [--png FILE]: shows the window, or writes it to FILE and ends.
#include "fieldctrls/GradBox.h"
#include "fieldctrls/NumEdit.h"
#include "fieldctrls/RightEdit.h"
#include "fieldctrls/Xdb2Edits.h"
#include "fieldctrls/Xdb2Label.h"
#include "platform/Cp932.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstring>

namespace {

// Builds one 900×560 window of field controls in set states over a gradient backdrop and shows it,
// or with --png FILE saves a grab of it to FILE and quits. The helpers place a caption with each
// control: a numeric edit sits 150 pixels right of its caption on the same row. The caption texts
// go through platform::FromCp932 before display. The returned controls are changed by main to
// reach each state.
QLabel* Title(QWidget* Parent, int X, int Y, const char* Text) {
    auto* L = new QLabel(platform::FromCp932(Text), Parent);
    L->setGeometry(X, Y, 150, 22);
    return L;
}

// The caption takes the first 150 pixels of the row and the edit starts at X + 150, so every edit
// in a column lines up. The edit is returned so that the caller can change its state after the
// value is set.
TSaNumEdit* Num(QWidget* Parent, int X, int Y, const char* Text, const char* Value) {
    Title(Parent, X, Y, Text);
    auto* E = new TSaNumEdit(Parent);
    E->move(X + 150, Y);
    E->SetText(Value);
    return E;
}

// Geometry is set before the caption, so the label already has its final size when the caption is
// given.
Txdb2Label* Label(QWidget* Parent, int X, int Y, int W, int H, const char* Text) {
    auto* L = new Txdb2Label(Parent);
    L->setGeometry(X, Y, W, H);
    L->SetCaption(Text);
    return L;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QWidget W;
    W.setWindowTitle("fieldctrls gallery");
    W.resize(900, 560);
    auto* Back = new TGradBox(&W);
    Back->setGeometry(0, 0, 900, 560);
    Back->SetStartColor(0xF0E0D0);
    Back->SetEndColor(0xFFFFFF);

    // Each row is 28 pixels below the one before, advanced by the Y += 28 inside each call. The
    // first row is at 10, the second at 38, and the thirteenth (the full-width row) at 346, well
    // inside the 560-high window.
    int Y = 10;
    Num(&W, 10, Y, "空", "");
    TSaNumEdit* Focused = Num(&W, 10, Y += 28, "値 (フォーカス)", "1234567");
    Num(&W, 10, Y += 28, "選択", "-98765.4")->Core().SelectAll();
    Num(&W, 10, Y += 28, "無効", "4321")->setEnabled(false);
    Num(&W, 10, Y += 28, "読み取り専用", "55")->Core().ReadOnly = true;
    // The edit is created empty and its marks are set before the value 1980 is given through
    // SetText.
    TSaNumEdit* Marks = Num(&W, 10, Y += 28, "マーク ￥ 円", "");
    Marks->SetLeftMark("￥");
    Marks->SetRightMark("円");
    Marks->SetText("1980");
    TSaNumEdit* Fixed = Num(&W, 10, Y += 28, "小数固定 2 桁", "12");
    Fixed->SetDecimalLength(2);
    Fixed->SetDecimalFixed(true);
    TSaNumEdit* FixedEmpty = Num(&W, 10, Y += 28, "小数固定 (空)", "");
    FixedEmpty->SetDecimalLength(2);
    FixedEmpty->SetDecimalFixed(true);
    TSaNumEdit* Places = Num(&W, 10, Y += 28, "整数固定 4 桁", "7");
    Places->SetIntegerLength(4);
    Places->SetIntegerFixed(true);
    Num(&W, 10, Y += 28, "左寄せ", "1234")->SetAlignment(taLeftJustify);
    Num(&W, 10, Y += 28, "中央", "1234")->SetAlignment(taCenter);
    TSaNumEdit* Bold = Num(&W, 10, Y += 28, "太字・枠なし", "3.5");
    QFont F = Bold->font();
    F.setBold(true);
    Bold->setFont(F);
    Bold->SetBorderStyle(bsNone);
    Title(&W, 10, Y += 28, "全角入力 (１２．５)");
    // This edit is built directly rather than through Num, but at 160 = 10 + 150 it still lines up
    // with the other edits.
    auto* Ime = new TSaNumEdit(&W);
    Ime->move(160, Y);
    Ime->SetText("１２．５");

    // Field labels.
    int LX = 320;
    Title(&W, LX, 10, "フィールドラベル");
    Label(&W, LX, 36, 160, 24, "出張報告");
    auto* R = Label(&W, LX, 66, 160, 24, "右寄せ");
    R->Alignment = taRightJustify;
    auto* C = Label(&W, LX, 96, 160, 40, "中央・縦中央");
    C->Alignment = taCenter;
    C->Layout = tlCenter;
    Label(&W, LX, 142, 160, 40, "一行目\r\n二行目");
    auto* Wrap = Label(&W, LX, 188, 160, 60, "東京都千代田区霞が関一丁目二番三号");
    Wrap->WordWrap = true;
    // The label is created with an empty caption. FitCaption then sets the long text into a box
    // only 100 pixels wide.
    auto* Fit = Label(&W, LX, 254, 100, 24, "");
    Fit->FitCaption("自動縮小される長い値です");
    auto* Bottom = Label(&W, LX, 284, 160, 40, "下寄せ");
    Bottom->Layout = tlBottom;
    Bottom->Transparent = true;

    // Bound controls.
    int BX = 520;
    Title(&W, BX, 10, "結合コントロール");
    auto* L = new Txdb2LEdit(&W);
    L->setGeometry(BX, 36, 160, 24);
    L->SetMaxLength(8);
    L->SetText("左寄せ編集です");
    auto* CE = new Txdb2CEdit(&W);
    CE->setGeometry(BX, 66, 160, 24);
    CE->SetText("中央");
    auto* RE = new Txdb2REdit(&W);
    RE->setGeometry(BX, 96, 160, 24);
    RE->SetText("右寄せ");
    auto* RO = new TRightEdit(&W);
    RO->setGeometry(BX, 126, 160, 24);
    RO->setReadOnly(true);
    RO->setText("30");
    auto* Memo = new Txdb2Memo(&W);
    Memo->setGeometry(BX, 156, 160, 60);
    Memo->setPlainText(platform::FromCp932("メモ一行目\n二行目"));
    auto* Box = new Txdb2CheckBox(&W);
    Box->setGeometry(BX, 222, 160, 22);
    Box->setText(platform::FromCp932("直行"));
    Box->setChecked(true);
    auto* Box2 = new Txdb2CheckBox(&W);
    Box2->setGeometry(BX, 246, 160, 22);
    Box2->setText(platform::FromCp932("直帰 (無効)"));
    Box2->setEnabled(false);
    auto* Combo = new Txdb2ComboBox(&W);
    Combo->setGeometry(BX, 272, 160, 26);
    Combo->addItems({platform::FromCp932("休日"), platform::FromCp932("残業")});
    auto* Maru = new Txdb2Maru(&W);
    Maru->setGeometry(BX, 306, 40, 40);
    // Only this mark gets a caption, the single character '1'. The mark beside it has none and no
    // pen, which gives the value and no-value pair named by the caption at 140.
    Maru->Caption.assign(1, '1');  // a value
    auto* Hidden = new Txdb2Maru(&W);
    Hidden->setGeometry(BX + 60, 306, 40, 40);
    Hidden->SetPenStyle(Qt::NoPen);
    Title(&W, BX + 110, 316, "○ 値あり / 値なし");

    // The window is shown and made active before focus is set, so the focused edit is in the
    // active window.
    W.show();
    QApplication::setActiveWindow(&W);
    Focused->setFocus();
    // The grab happens only for exactly two arguments with --png first. Anything else leaves the
    // window open.
    if (argc == 3 && std::strcmp(argv[1], "--png") == 0) {
        // The 200 ms delay lets the shown window paint before the grab. Capturing by reference
        // holds because W, App and argv live until exec returns after quit.
        QTimer::singleShot(200, [&] {
            W.grab().save(QString::fromLocal8Bit(argv[2]));
            App.quit();
        });
    }
    return App.exec();
}
