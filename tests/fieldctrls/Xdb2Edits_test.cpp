#include "fieldctrls/Xdb2Edits.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <vector>

#include "fieldctrls/ImeMode.h"
#include "platform/Cp932.h"
#include "platform/widgets/Beep.h"

// The byte limit bounds what is typed or pasted. An assigned text (a stored value shown in the
// field) is kept whole, however long: it may be shortened, but nothing more goes into it.
TEST(Xdb2Edits, ByteLimitBoundsTypedAndPastedTextNotAnAssignedValue) {
    QWidget Window;
    auto* E = new Txdb2LEdit(&Window);
    Window.show();
    E->setFocus();
    E->SetMaxLength(5);
    E->SetText("ab漢字x");
    EXPECT_EQ(E->Text(), "ab漢字x");
    E->end(false);
    QTest::keyClicks(E, "z");
    EXPECT_EQ(E->Text(), "ab漢字x");
    QTest::keyClick(E, Qt::Key_Backspace);
    QTest::keyClicks(E, "z");
    EXPECT_EQ(E->Text(), "ab漢字");  // still past the limit: the key is cut away
    E->clear();
    QGuiApplication::clipboard()->setText(platform::FromCp932("一二三"));
    E->paste();
    EXPECT_EQ(E->Text(), "一二");
    QTest::keyClicks(E, "zz");
    EXPECT_EQ(E->Text(), "一二z");  // full: the second key is cut away
    E->home(false);
    E->paste();
    EXPECT_EQ(E->Text(), "一二z");  // nothing of a paste fits, and what stood after it stays
    E->SetMaxLength(3);
    EXPECT_EQ(E->Text(), "一二z");  // a new limit leaves the text as it is
}

// Both memos keep the byte limit for pasted and typed text, and an assigned text whole; a line
// break counts as CR LF.
template <class TMemo>
void CheckMemoByteLimit() {
    QWidget Window;
    auto* M = new TMemo(&Window);
    Window.show();
    M->setFocus();
    M->SetMaxLength(6);
    M->SetText("ab\r\n漢字x");
    EXPECT_EQ(M->Text(), "ab\r\n漢字x");
    M->moveCursor(QTextCursor::End);
    QTest::keyClicks(M, "y");
    EXPECT_EQ(M->Text(), "ab\r\n漢字x");
    M->clear();
    M->insertPlainText("x");
    QGuiApplication::clipboard()->setText(platform::FromCp932("一二三"));
    M->moveCursor(QTextCursor::Start);
    M->paste();
    EXPECT_EQ(M->Text(), "一二x");  // the pasted text is cut, what stood after it stays
    M->undo();
    EXPECT_EQ(M->Text(), "x");  // the paste and its cut are one undo step
    M->redo();
    EXPECT_EQ(M->Text(), "一二x");
    QTest::keyClick(M, Qt::Key_Return);
    EXPECT_EQ(M->Text(), "一二x");  // a line break needs two bytes
    M->moveCursor(QTextCursor::End);
    QTest::keyClicks(M, "yz");
    EXPECT_EQ(M->Text(), "一二xy");
    M->SetMaxLength(3);
    EXPECT_EQ(M->Text(), "一二xy");
    M->SetMaxLength(0);
    M->SetText("漢字漢字");
    EXPECT_EQ(M->Text(), "漢字漢字");
}

TEST(Xdb2Edits, ByteLimitOfTheMemos) {
    CheckMemoByteLimit<Txdb2Memo>();
    CheckMemoByteLimit<TxMEMO>();
}

// What a field takes where it is typed or pasted: no character that code page 932 cannot hold
// (it would be shown, then stored and printed as "?"), and in a one-line edit a line break of
// any form as one blank, which is what the edit shows for it and what the record gives back.
// A memo keeps its line breaks. A refusal beeps once, however many characters it refused. A
// value assigned to the field is shown as it is.
TEST(FieldInput, EditsAndMemosRefuseWhatCp932CannotHoldAndOneLineEditsTakeALineBreakAsABlank) {
    const struct {
        QString Pasted;
        const char* OneLine;
        const char* Memo;
        int Beeps;  // of each control
    } Cases[] = {
        {QString::fromUtf16(u"a\U0001F600b"), "ab", "ab", 1},
        {QString::fromUtf16(u"株\u00E9式"), "株式", "株式", 1},  // é: no CP932 character
        {QString::fromUtf16(u"\u00E9a\U0001F600b\u00E9"), "ab", "ab", 1},
        {"a\nb", "a b", "a\r\nb", 0},
        {"a\rb", "a b", "a\r\nb", 0},
        {"a\r\nb", "a b", "a\r\nb", 0},
        {QString::fromUtf16(u"a\u2029b"), "a b", "a\r\nb", 0},
        {"\n\r", "  ", "\r\n\r\n", 0},
    };
    platform::RecordingBeepSink Beeps;
    platform::ScopedBeepSink Scope(Beeps);
    QWidget Window;
    const std::vector<TByteEdit*> Edits = {new Txdb2LEdit(&Window), new Txdb2CEdit(&Window),  new Txdb2REdit(&Window),
                                           new TLeftEdit(&Window),  new TCenterEdit(&Window), new TRRightEdit(&Window)};
    auto* Memo = new Txdb2Memo(&Window);
    Window.show();
    for (const auto& C : Cases) {
        QGuiApplication::clipboard()->setText(C.Pasted);
        for (TByteEdit* E : Edits) {
            E->clear();
            Beeps.count = 0;
            E->paste();
            EXPECT_EQ(E->Text(), C.OneLine) << C.Pasted.toStdString();
            EXPECT_EQ(Beeps.count, C.Beeps) << C.Pasted.toStdString();
        }
        Memo->clear();
        Beeps.count = 0;
        Memo->paste();
        EXPECT_EQ(Memo->Text(), C.Memo) << C.Pasted.toStdString();
        EXPECT_EQ(Beeps.count, C.Beeps) << C.Pasted.toStdString();
    }
    // A stored value with a line break is shown whole, and typing leaves its break alone.
    TByteEdit* E = new Txdb2LEdit(&Window);
    E->SetText("a\r\nb");
    E->end(false);
    E->insert("c");
    EXPECT_EQ(E->Text(), "a\r\nbc");
}

// A typed character that code page 932 cannot hold beeps once and is dropped, whether it comes
// as a key or as an input method's commit, in a bound edit, a memo and a plain edit under the
// field-text rule (the profile fields, the in-place editors); the rest of a commit is taken.
// What the byte limit cuts away is no refused character: it is cut silently.
TEST(FieldInput, ATypedCharacterThatCp932CannotHoldBeepsOnce) {
    platform::RecordingBeepSink Beeps;
    platform::ScopedBeepSink Scope(Beeps);
    QWidget Window;
    auto* Edit = new Txdb2LEdit(&Window);
    auto* Memo = new Txdb2Memo(&Window);
    auto* Plain = new QLineEdit(&Window);
    UseFieldText(Plain);
    Window.show();
    const std::pair<const char*, QWidget*> Fields[] = {{"bound edit", Edit}, {"memo", Memo}, {"plain edit", Plain}};
    auto Text = [&](QWidget* W) {
        if (W == Memo) return Memo->Text();
        return platform::ToCp932(static_cast<QLineEdit*>(W)->text());
    };
    for (const auto& [Name, W] : Fields) {
        SCOPED_TRACE(Name);
        W->setFocus();
        Beeps.count = 0;
        QTest::keyClicks(W, "a");
        QTest::sendKeyEvent(QTest::Click, W, Qt::Key_unknown, QString::fromUtf16(u"\u00E9"), Qt::NoModifier);
        EXPECT_EQ(Text(W), "a");
        EXPECT_EQ(Beeps.count, 1);
        QInputMethodEvent Commit;
        Commit.setCommitString(QString::fromUtf16(u"\u00E9漢\U0001F600字\u00E9"));
        QApplication::sendEvent(W, &Commit);
        EXPECT_EQ(Text(W), "a漢字");
        EXPECT_EQ(Beeps.count, 2);
    }
    Edit->SetMaxLength(5);
    Edit->end(false);
    QTest::keyClicks(Edit, "bc");
    EXPECT_EQ(Edit->Text(), "a漢字");
    EXPECT_EQ(Beeps.count, 2);
}

TEST(Xdb2Edits, ConstructionValues) {
    QLineEdit Plain;
    Txdb2LEdit L;
    L.resize(100, 20);
    EXPECT_EQ(L.Frame.WidthEx, Plain.width());  // taken in the constructor
    EXPECT_EQ(L.Frame.HeightEx, Plain.height());
    EXPECT_TRUE(L.Frame.F_Ctl3D);
    EXPECT_TRUE(L.Frame.F_Frame);
    EXPECT_EQ(L.Frame.F_Color, 0xFFFFFFu);
    EXPECT_TRUE(L.Binding.F_Visible);
    EXPECT_EQ(L.Binding.LineLength, 0);

    Txdb2CEdit C;
    EXPECT_TRUE(C.Binding.F_Visible);
    EXPECT_EQ(C.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    Txdb2Memo M;
    EXPECT_TRUE(M.Frame.F_Ctl3D);
    Txdb2CheckBox B;
    EXPECT_EQ(B.WidthEx, QCheckBox().width());
    Txdb2Maru Maru;
    EXPECT_TRUE(Maru.Draw);
    EXPECT_FALSE(Maru.F_Visible);
}

TEST(Xdb2Edits, WindowCreationOfTheRightEdit) {
    QWidget Window;
    auto* R = new Txdb2REdit(&Window);
    EXPECT_FALSE(R->Binding.F_Visible);  // no window yet
    R->resize(90, 24);
    Window.show();
    EXPECT_EQ(R->Frame.WidthEx, 90);
    EXPECT_EQ(R->Frame.HeightEx, 24);
    EXPECT_TRUE(R->Binding.F_Visible);
    R->resize(50, 24);
    EXPECT_EQ(R->Frame.WidthEx, 90);  // only a new window records again
    QWidget Other;
    R->setParent(&Other);
    Other.show();
    R->show();
    EXPECT_EQ(R->Frame.WidthEx, 50);
}

TEST(Xdb2Edits, ShortSetEditsResetTheirGroupAtWindowCreation) {
    QWidget Window;
    auto* C = new TCenterEdit(&Window);
    C->Binding.GroupNo = 3;
    C->Binding.GroupSubNo = 2;
    C->Binding.NumPlus = false;
    EXPECT_EQ(C->Binding.GroupNo, 3);
    Window.show();
    EXPECT_EQ(C->Binding.GroupNo, 0);
    EXPECT_EQ(C->Binding.GroupSubNo, 0);
    EXPECT_TRUE(C->Binding.NumPlus);
    C->Binding.GroupNo = 4;  // a plain store once the window exists
    EXPECT_EQ(C->Binding.GroupNo, 4);
    EXPECT_EQ(C->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(Xdb2Edits, NumEditFrameDefaultsWithAParentAndSizeAtWindowCreation) {
    Txdb2NumEdit Loose;
    EXPECT_FALSE(Loose.Frame.F_Ctl3D);
    EXPECT_FALSE(Loose.Frame.F_Frame);
    EXPECT_EQ(Loose.Frame.F_Color, 0u);
    QWidget Window;
    Loose.setParent(&Window);
    EXPECT_TRUE(Loose.Frame.F_Ctl3D);
    EXPECT_TRUE(Loose.Frame.F_Frame);
    EXPECT_EQ(Loose.Frame.F_Color, 0xFFFFFFu);
    EXPECT_FALSE(Loose.Binding.F_Visible);
    EXPECT_EQ(Loose.Frame.WidthEx, 0);
    Loose.resize(80, Loose.height());
    Window.show();
    Loose.show();
    EXPECT_EQ(Loose.Frame.WidthEx, 80);
    EXPECT_EQ(Loose.Frame.HeightEx, Loose.height());
    Loose.setParent(nullptr);  // before Window deletes it

    Txdb2NumEdit Held(&Window);
    EXPECT_TRUE(Held.Frame.F_Frame);
}

TEST(ImeMode, HintsOfTheModes) {
    struct Case {
        TImeMode Mode;
        bool Enabled;
        Qt::InputMethodHints Hints;
    };
    const Case Cases[] = {
        {imDisable, false, Qt::ImhLatinOnly},
        {imClose, true, Qt::ImhPreferLatin | Qt::ImhNoPredictiveText},
        {imOpen, true, Qt::ImhNone},
        {imDontCare, true, Qt::ImhNone},
        {imSAlpha, true, Qt::ImhPreferLatin | Qt::ImhNoPredictiveText},
        {imAlpha, true, Qt::ImhPreferLatin},
        {imHira, true, Qt::ImhNone},
        {imKata, true, Qt::ImhNoPredictiveText},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Mode);
        const TImeHints H = ImeHintsOf(C.Mode);
        EXPECT_EQ(H.Enabled, C.Enabled);
        EXPECT_EQ(H.Hints, C.Hints);
        TLeftEdit E;
        ApplyImeMode(&E, C.Mode);
        EXPECT_EQ(E.testAttribute(Qt::WA_InputMethodEnabled), C.Enabled);
        EXPECT_EQ(E.inputMethodHints(), C.Hints);
    }
    TSaNumEdit N;
    N.SetImeMode(imDisable);
    EXPECT_FALSE(N.inputMethodQuery(Qt::ImEnabled).toBool());
}
