/*
 * Checks the Qt widget TSaNumEdit, which wraps the numeric-edit core, through real events: key
 * clicks, input-method commits, focus changes, popup actions and rendering into images. Each case
 * builds its own Form or dialog, shows it and gives the edit focus, because key and focus handling
 * need an active window. Counters hooked onto the core's Beep and the widget's OnChange record
 * refusals and changes. The application clipboard is used, and rendered images are scanned for ink
 * columns to find the text and the caret.
 */
#include "fieldctrls/NumEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "platform/Cp932.h"
#include "platform/widgets/Beep.h"

namespace {

// A numeric edit in a window of its own, beside a second control to leave it for; it counts
// beeps and changes.
struct Form {
    // Parent of both edits, which are deleted along with it.
    QWidget Window;
    TSaNumEdit* Edit;
    TSaNumEdit* Other;
    int Beeps = 0, Changes = 0;
    Form() {
        Edit = new TSaNumEdit(&Window);
        Other = new TSaNumEdit(&Window);
        Other->move(0, 40);
        Window.resize(200, 100);
        // The beep is counted on the core, while OnChange is the widget's own event.
        Edit->Core().Beep = [this] { ++Beeps; };
        Edit->OnChange = [this] { ++Changes; };
        Window.show();
        // Qt delivers keyboard focus only in the active window, so the window is activated before
        // setFocus.
        QApplication::setActiveWindow(&Window);
        Edit->setFocus();
    }
};

// The columns of an image that hold a pixel of colour C between rows Top and Bottom.
std::vector<int> ColumnsWith(const QImage& Img, QColor C, int Top, int Bottom) {
    // Scans each column from top to bottom and records it once, at its first matching pixel, so
    // the result runs from left to right.
    std::vector<int> Xs;
    for (int X = 0; X < Img.width(); ++X)
        for (int Y = Top; Y < Bottom; ++Y)
            if (Img.pixelColor(X, Y) == C) {
                Xs.push_back(X);
                break;
            }
    return Xs;
}

// Finds popup actions by the integer tag in their data, not by position; returns nullptr when no
// action carries that tag.
QAction* PopupItem(TSaNumEdit* E, int Tag) {
    for (QAction* A : E->PopupMenu()->actions())
        if (A->data().toInt() == Tag) return A;
    return nullptr;
}

}  // namespace

TEST(NumEdit, KeysThroughTheWidget) {
    struct Case {
        const char* Name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
        bool ReadOnly;
        const char* Value;
        int Beeps;
    };
    const auto K = [](Qt::Key Key, Qt::KeyboardModifiers M = Qt::NoModifier) { return std::make_pair(Key, M); };
    // Turns a string into key clicks: letters from Key_A onward, minus and point to their own
    // keys, and anything else to a digit key by its offset from 0.
    const auto Digits = [&](const char* S) {
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> V;
        for (; *S; ++S) {
            const char C = *S;
            V.push_back(K(C >= 'a' && C <= 'z' ? static_cast<Qt::Key>(Qt::Key_A + (C - 'a'))
                          : C == '-'           ? Qt::Key_Minus
                          : C == '.'           ? Qt::Key_Period
                                               : static_cast<Qt::Key>(Qt::Key_0 + (C - '0'))));
        }
        return V;
    };
    // Returns a copy of A with B appended, so the vectors in the table are not changed.
    auto Join = [](auto A, const auto& B) {
        A.insert(A.end(), B.begin(), B.end());
        return A;
    };
    const Case Cases[] = {
        {"1234567", Digits("1234567"), false, "1234567", 0},
        {"tenth digit", Digits("1234567890"), false, "123456789", 1},
        {"point on empty", {K(Qt::Key_Period)}, false, "0.", 0},
        {"minus twice", Join(Digits("5"), std::vector{K(Qt::Key_Minus), K(Qt::Key_Minus)}), false, "5", 0},
        {"backspace", Join(Digits("1.5"), std::vector{K(Qt::Key_Backspace)}), false, "1", 0},
        {"select all, delete", Join(Digits("12"), std::vector{K(Qt::Key_A, Qt::ControlModifier), K(Qt::Key_Delete)}),
         false, "", 0},
        {"shift-left selects, digit replaces",
         Join(Digits("12"), Join(std::vector{K(Qt::Key_Left, Qt::ShiftModifier)}, Digits("7"))), false, "7", 0},
        {"letter", Digits("1a"), false, "1", 1},
        {"read-only", Join(Digits("12-."), std::vector{K(Qt::Key_Backspace), K(Qt::Key_X, Qt::ControlModifier)}), true,
         "", 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Form F;
        F.Edit->Core().ReadOnly = C.ReadOnly;
        for (const auto& [Key, Mods] : C.Keys) QTest::keyClick(F.Edit, Key, Mods);
        EXPECT_EQ(F.Edit->Text(), C.Value);
        EXPECT_EQ(F.Beeps, C.Beeps);
    }
}

// A refused key sounds the platform's beep, the one every field's refusal sounds.
TEST(NumEdit, ARefusedKeyBeepsThroughThePlatformsBeep) {
    // The sink records each beep sounded through the platform while Scope lives; the core's Beep
    // is not hooked here.
    platform::RecordingBeepSink Beeps;
    platform::ScopedBeepSink Scope(Beeps);
    QWidget Window;
    auto* Edit = new TSaNumEdit(&Window);
    Window.show();
    Edit->setFocus();
    // keyClicks types each character in turn, so the x in the middle is refused once.
    QTest::keyClicks(Edit, "1x2");
    EXPECT_EQ(Edit->Text(), "12");
    EXPECT_EQ(Beeps.count, 1);
}

TEST(NumEdit, TextWritesFilterAndFireNoChange) {
    Form F;
    // The full-width value is mapped and loses its comma. Its four decimals stay, because an
    // assigned value is not bound by DecimalLength.
    F.Edit->SetText("１２３，４５６．７８９０");
    EXPECT_EQ(F.Edit->Text(), "123456.7890");  // four decimals, as assigned
    F.Edit->SetText("12a34");
    EXPECT_EQ(F.Edit->Text(), "12");
    F.Edit->SetText("1234567890");  // a stored number past the lengths is kept whole
    EXPECT_EQ(F.Edit->Text(), "1234567890");
    // Even with DecimalLength 0, an assigned 12.5 keeps its decimals.
    F.Edit->SetDecimalLength(0);
    F.Edit->SetText("12.5");
    EXPECT_EQ(F.Edit->Text(), "12.5");
    EXPECT_EQ(F.Changes, 0);
}

TEST(NumEdit, InputMethodCommitsOfFullWidthCharacters) {
    struct Case {
        const char* Commit;
        const char* Value;
        int Beeps;
    };
    const Case Cases[] = {{"１２．５", "12.5", 0}, {"－３", "-3", 0}, {"４漢", "4", 1}, {"1２", "12", 0}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Commit);
        Form F;
        // The whole commit arrives as one event, and each of its characters goes through the same
        // checks as a typed key. A double-byte character that is no digit is refused with one
        // beep.
        QInputMethodEvent Ev;
        // FromCp932 turns the test's byte strings into the Qt text that the event carries.
        Ev.setCommitString(platform::FromCp932(C.Commit));
        QApplication::sendEvent(F.Edit, &Ev);
        EXPECT_EQ(F.Edit->Text(), C.Value);
        EXPECT_EQ(F.Beeps, C.Beeps);
    }
    Form F;
    F.Edit->SetText("5");
    // The input method is placed at the same rectangle in which the widget paints its caret.
    EXPECT_EQ(F.Edit->inputMethodQuery(Qt::ImCursorRectangle).toRect(), F.Edit->CaretRect());
}

TEST(NumEdit, PopupDeleteKeepsTheClipboardAndUndoBringsTheValueBack) {
    Form F;
    QGuiApplication::clipboard()->setText("keep");
    QTest::keyClicks(F.Edit, "123");
    QTest::keyClick(F.Edit, Qt::Key_A, Qt::ControlModifier);
    // Refreshes the items' enabled states before they are read; the read-only check below calls it
    // again for the same reason.
    F.Edit->PopupMenuPopup();
    const bool Expected[8] = {true, false, true, true, true, true, false, false};
    for (int Tag : {0, 2, 3, 4, 5, 7}) EXPECT_EQ(PopupItem(F.Edit, Tag)->isEnabled(), Expected[Tag]) << Tag;
    EXPECT_EQ(PopupItem(F.Edit, 5)->text(), platform::FromCp932("削除(&D)"));
    // Delete empties the value without touching the clipboard. Undo then restores and selects the
    // value, so copy (item 3) puts 123 on the clipboard.
    PopupItem(F.Edit, 5)->trigger();
    EXPECT_EQ(F.Edit->Text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "keep");
    PopupItem(F.Edit, 0)->trigger();
    EXPECT_EQ(F.Edit->Text(), "123");
    EXPECT_TRUE(F.Edit->Core().Selected());
    PopupItem(F.Edit, 3)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "123");
    // After another refresh in read-only mode, items 0 and 4 are disabled and copy stays enabled.
    F.Edit->Core().ReadOnly = true;
    F.Edit->PopupMenuPopup();
    EXPECT_FALSE(PopupItem(F.Edit, 0)->isEnabled());
    EXPECT_FALSE(PopupItem(F.Edit, 4)->isEnabled());
    EXPECT_TRUE(PopupItem(F.Edit, 3)->isEnabled());
}

TEST(NumEdit, LeavingWithAMinusOnlyAndFocusMoves) {
    Form F;
    QTest::keyClick(F.Edit, Qt::Key_Minus);
    // Leaving for the other edit clears a lone minus.
    F.Other->setFocus();
    EXPECT_EQ(F.Edit->Text(), "");
    F.Edit->Core().Options |= eoMinusOnly;
    F.Edit->setFocus();
    QTest::keyClick(F.Edit, Qt::Key_Minus);
    // With eoMinusOnly set, the minus survives the loss of focus.
    F.Other->setFocus();
    EXPECT_EQ(F.Edit->Text(), "-");

    F.Edit->setFocus();
    F.Edit->Core().EnterFocusMove = true;
    // With EnterFocusMove set, Return moves on to the next control.
    QTest::keyClick(F.Edit, Qt::Key_Return);
    EXPECT_TRUE(F.Other->hasFocus());
    F.Other->Core().ArrowFocusMove = true;
    // Up moves back to the first edit because ArrowFocusMove is set on this one.
    QTest::keyClick(F.Other, Qt::Key_Up);
    EXPECT_TRUE(F.Edit->hasFocus());
    EXPECT_EQ(F.Beeps, 0);
}

TEST(NumEdit, SizeFollowsTheFontAndMargins) {
    Form F;
    const int H = F.Edit->fontMetrics().height();
    // The default width is 121. The height is the font height, plus top and bottom margins of 2,
    // plus a border of 2 on each side.
    EXPECT_EQ(F.Edit->width(), 121);
    EXPECT_EQ(F.Edit->height(), H + 2 + 2 + 2 * 2);
    // AutoSize is on, so the height follows the new top margin 5 and bottom margin 1 at once.
    F.Edit->SetMargins(-1, 5, -1, 1);
    EXPECT_EQ(F.Edit->height(), H + 5 + 1 + 2 * 2);
    F.Edit->SetBorderStyle(bsNone);
    // Without a border, the 2 * 2 drops out.
    EXPECT_EQ(F.Edit->height(), H + 5 + 1);
    F.Edit->SetAutoSize(false);
    // With AutoSize off, the height set by resize stands.
    F.Edit->resize(121, 40);
    EXPECT_EQ(F.Edit->height(), 40);
}

TEST(NumEdit, PaintedValueAndCaretForTheThreeAlignments) {
    // The caret of a right-aligned value stands at CW - RightMargin - 2 whatever the font; a
    // left-aligned value starts at LeftMargin; the caret ends the value's ink.
    for (TAlignment A : {taLeftJustify, taRightJustify, taCenter}) {
        SCOPED_TRACE(A);
        Form F;
        F.Edit->SetAlignment(A);
        F.Edit->SetText("1234");
        F.Edit->Core().ClearSelection();
        F.Edit->setFocus();
        QImage Img(F.Edit->size(), QImage::Format_RGB32);
        F.Edit->render(&Img);
        const QRect Caret = F.Edit->CaretRect();
        const QColor Ink = F.Edit->palette().color(QPalette::Text);
        // the caret column is ink from top to bottom
        for (int Y = Caret.top(); Y <= Caret.bottom(); ++Y) EXPECT_EQ(Img.pixelColor(Caret.x(), Y), Ink) << Y;
        const auto Xs = ColumnsWith(Img, Ink, Caret.top(), Caret.bottom() + 1);
        ASSERT_FALSE(Xs.empty());
        const TNumRect VR = F.Edit->Core().ValueRect();
        // The first inked column lies at least two pixels inside the value rectangle, and the last
        // is the caret, so nothing is painted to its right.
        EXPECT_GE(Xs.front(), VR.Left + 2);
        EXPECT_EQ(Xs.back(), Caret.x());
        if (A == taRightJustify) {
            // 121, less 2 for the right border, 2 for RightMargin and the further 2, gives 115 in
            // widget coordinates.
            EXPECT_EQ(Caret.x(), 121 - 2 - 2 - 2);
        }
        if (A == taLeftJustify) {
            // The core's rectangle is in client coordinates, so left justification puts it at
            // LeftMargin 2.
            EXPECT_EQ(VR.Left, 2);
        }
    }
}

TEST(NumEdit, SelectionPaintsInHighlightColours) {
    Form F;
    F.Edit->SetText("8");
    F.Edit->Core().SelectAll();
    QImage Img(F.Edit->size(), QImage::Format_RGB32);
    F.Edit->render(&Img);
    const TNumRect VR = F.Edit->Core().ValueRect();
    // A pixel inside the selected value is in the highlight colour. x 5 lies left of the
    // right-justified single digit, so it shows the control's own colour.
    EXPECT_EQ(Img.pixelColor(VR.Left + 2, VR.Top + 2), F.Edit->palette().color(QPalette::Highlight));
    EXPECT_EQ(Img.pixelColor(5, VR.Top + 2), F.Edit->Color());
}

TEST(NumEdit, EnterGoesToTheDefaultButtonUnlessTheControlMovesTheFocus) {
    struct Case {
        const char* Name;
        bool Dialog, EnterFocusMove, DefaultButton;
        int Clicks, Beeps;
        bool FocusMoved;
    };
    const Case Cases[] = {
        {"default button", true, false, true, 1, 0, false},
        {"no default button", true, false, false, 0, 1, false},
        {"EnterFocusMove", true, true, true, 0, 0, true},
        {"not a dialog", false, false, true, 0, 1, false},  // a default button works in dialogs only
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Only a QDialog gives a default button its Enter handling; in a plain QWidget, Enter is
        // refused with a beep.
        std::unique_ptr<QWidget> Window(C.Dialog ? new QDialog : new QWidget);
        QWidget& Dialog = *Window;
        auto* Edit = new TSaNumEdit(&Dialog);
        auto* Other = new TSaNumEdit(&Dialog);
        Other->move(0, 30);
        auto* Ok = new QPushButton("OK", &Dialog);
        Ok->move(0, 60);
        // With no focus and no auto-default, the button can neither take focus nor become default
        // by itself, so only setDefault decides.
        Ok->setFocusPolicy(Qt::NoFocus);
        Ok->setAutoDefault(false);
        Ok->setDefault(C.DefaultButton);
        int Clicks = 0, Beeps = 0;
        QObject::connect(Ok, &QPushButton::clicked, [&] { ++Clicks; });
        Edit->Core().Beep = [&] { ++Beeps; };
        Edit->Core().EnterFocusMove = C.EnterFocusMove;
        Edit->SetText("12");
        Dialog.show();
        QApplication::setActiveWindow(&Dialog);
        Edit->setFocus();
        QTest::keyClick(Edit, Qt::Key_Return);
        EXPECT_EQ(Clicks, C.Clicks);
        EXPECT_EQ(Beeps, C.Beeps);
        EXPECT_EQ(Other->hasFocus(), C.FocusMoved);
        // In no case does Enter change the value.
        EXPECT_EQ(Edit->Text(), "12");
    }
}

// Esc is a character the control refuses (with the beep, silently when read-only) and
// swallows: it never reaches the window, which in a dialog would close it.
TEST(NumEdit, EscIsRefusedAndDoesNotCloseTheDialog) {
    for (const bool ReadOnly : {false, true}) {
        SCOPED_TRACE(ReadOnly ? "read-only" : "editable");
        QDialog Dialog;
        auto* Edit = new TSaNumEdit(&Dialog);
        int Beeps = 0, Rejected = 0;
        Edit->Core().Beep = [&] { ++Beeps; };
        QObject::connect(&Dialog, &QDialog::rejected, [&] { ++Rejected; });
        Edit->SetText("12");
        Edit->Core().ReadOnly = ReadOnly;
        Dialog.show();
        QApplication::setActiveWindow(&Dialog);
        Edit->setFocus();
        QTest::keyClick(Edit, Qt::Key_Escape);
        EXPECT_EQ(Rejected, 0);
        EXPECT_TRUE(Dialog.isVisible());
        EXPECT_EQ(Beeps, ReadOnly ? 0 : 1);
        EXPECT_EQ(Edit->Text(), "12");
    }
}

TEST(NumEdit, CaretBlinksWhileFocusedAndIsHiddenWithoutFocus) {
    Form F;
    F.Edit->SetText("5");
    F.Edit->Core().ClearSelection();
    const QColor Ink = F.Edit->palette().color(QPalette::Text);
    // The caret counts as drawn when every pixel of its column within CaretRect is ink.
    const auto CaretDrawn = [&] {
        QImage Img(F.Edit->size(), QImage::Format_RGB32);
        F.Edit->render(&Img);
        const QRect Caret = F.Edit->CaretRect();
        for (int Y = Caret.top(); Y <= Caret.bottom(); ++Y)
            if (Img.pixelColor(Caret.x(), Y) != Ink) return false;
        return true;
    };
    ASSERT_TRUE(F.Edit->hasFocus());
    EXPECT_TRUE(CaretDrawn());
    // While the edit has focus, each BlinkCaret flips the caret between shown and hidden.
    F.Edit->BlinkCaret();
    EXPECT_FALSE(CaretDrawn());
    F.Edit->BlinkCaret();
    EXPECT_TRUE(CaretDrawn());
    F.Edit->BlinkCaret();
    QTest::keyClick(F.Edit, Qt::Key_6);  // a caret move shows it at once
    EXPECT_TRUE(CaretDrawn());
    F.Other->setFocus();
    // Losing focus hides the caret at once.
    EXPECT_FALSE(CaretDrawn());
    F.Edit->BlinkCaret();  // a step without focus draws nothing
    EXPECT_FALSE(CaretDrawn());
    F.Edit->setFocus();
    // Getting focus back shows it at once.
    EXPECT_TRUE(CaretDrawn());
}

TEST(NumEdit, OwnerKeyEventsComeFirstAndCanSwallowTheKey) {
    Form F;
    std::vector<int> Downs;
    std::string Presses;
    // OnKeyDown sees every key code before the core and may set it to 0 to swallow the key, as
    // done here for Backspace.
    F.Edit->OnKeyDown = [&](int& Key, Qt::KeyboardModifiers) {
        Downs.push_back(Key);
        if (Key == Qt::Key_Backspace) Key = 0;
    };
    // OnKeyPress gets the character next. Setting it to 0 drops the key without a beep, and
    // replacing it makes the core handle the new character, so a becomes 9.
    F.Edit->OnKeyPress = [&](char& Key) {
        Presses += Key;
        if (Key == '3') Key = 0;
        if (Key == 'a') Key = '9';
    };
    QTest::keyClicks(F.Edit, "123a");
    QTest::keyClick(F.Edit, Qt::Key_Backspace);
    EXPECT_EQ(F.Edit->Text(), "129");
    EXPECT_EQ(Presses, "123a");
    EXPECT_EQ(Downs, (std::vector<int>{Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_A, Qt::Key_Backspace}));
    EXPECT_EQ(F.Beeps, 0);
    // 1, 2 and 9 each change the value; the dropped 3 and the swallowed Backspace do not.
    EXPECT_EQ(F.Changes, 3);
}
