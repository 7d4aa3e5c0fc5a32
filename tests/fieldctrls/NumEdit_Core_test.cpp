/*
 * Drives the numeric-edit core with no widget beneath it. Each test builds a Fixture, whose
 * callbacks stand in for measuring, beeping, focus moves and the clipboard. It then sets the
 * core's public fields and feeds it keys, text writes, mouse steps or popup clicks. Each check
 * looks at the value, the display string, the counters or the computed rectangles. The expected
 * geometry follows from the fixture's font of 7 pixels a byte and 13 high, in a 117 x 16 client
 * with a margin of 2 on each side. Free helpers such as TrimZeros, InsertCommas, ImeCharToKey and
 * CopyTextToBuffer are checked directly.
 */
#include "fieldctrls/NumEdit_Core.h"

#include <gtest/gtest.h>

namespace {

// A numeric edit with a font of 7 pixels a byte and 13 pixels high, in the 117 x 16 client of a
// 121 x 20 control; it counts beeps, changes and focus moves, and has its own clipboard.
struct Fixture {
    // A fresh core for each Fixture, so no selection, undo step or counter carries over between
    // table rows.
    TNumEditCore E;
    int Beeps = 0, Changes = 0, Next = 0, Previous = 0;
    // Not empty at the start, so ClipboardHasText reports text. Tests that need an empty clipboard
    // clear it, and the popup delete test checks that this value survives.
    std::string Clipboard = "keep";
    Fixture() {
        // The widths in these tests come out one pixel more than 7 per byte: 1,234 is 5 bytes, so
        // 35 + 1 = 36, and $ is 7 + 1 = 8.
        E.Measure = [](std::string_view S) { return 7 * static_cast<int>(S.size()); };
        E.ClientWidth = 117;
        E.ClientHeight = 16;
        E.TextHeight = 13;
        E.Beep = [this] { ++Beeps; };
        E.OnChange = [this] { ++Changes; };
        E.FocusNext = [this] { ++Next; };
        E.FocusPrevious = [this] { ++Previous; };
        // The clipboard counts as holding text only when the string is not empty, and the popup's
        // enabled flags react to that.
        E.ClipboardHasText = [this] { return !Clipboard.empty(); };
        E.ClipboardText = [this] { return Clipboard; };
        E.SetClipboardText = [this](const std::string& S) { Clipboard = S; };
    }
    // Sends each byte as its own KeyPress, so \r, \b and control codes in the string act as keys
    // too.
    void Type(std::string_view Keys) {
        for (char C : Keys) E.KeyPress(C);
    }
};

}  // namespace

TEST(NumEditCore, TypingKeepsAValidValue) {
    struct Case {
        const char* Keys;
        const char* Value;
        const char* Display;
        int Beeps;
    };
    const Case Cases[] = {
        {"1234567", "1234567", "1,234,567", 0},
        {"1234567890", "123456789", "123,456,789", 1},  // a tenth integer digit
        {".", "0.", "0.", 0},
        {"5--", "5", "5", 0},  // the minus toggles
        {"-5", "-5", "-5", 0},
        {"1.2345", "1.234", "1.234", 1},  // a fourth decimal
        {"1..", "1.", "1.", 1},
        {"007", "7", "7", 0},
        {"12a34", "1234", "1,234", 1},
        {"\r", "", "", 1},  // Enter without EnterFocusMove is refused
        {"\x01\x03\x16\x18", "", "", 0},
    };
    // The defaults allow 9 integer digits and 3 decimals. Each refused key beeps once and leaves
    // the value as it was, so the beep count equals the number of refused keys.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Keys);
        Fixture F;
        F.Type(C.Keys);
        EXPECT_EQ(F.E.Value(), C.Value);
        EXPECT_EQ(F.E.Display(), C.Display);
        EXPECT_EQ(F.Beeps, C.Beeps);
    }
}

TEST(NumEditCore, RefusalsBeepOnlyWithErrorBeepAndReadOnlyIsSilent) {
    Fixture F;
    F.E.ErrorBeep = false;
    F.Type("x");
    EXPECT_EQ(F.Beeps, 0);
    Fixture R;
    R.E.SetText("12");
    R.E.ReadOnly = true;
    // While ReadOnly is set, every typed character, the backspace included, is dropped without a
    // beep.
    R.Type("34x-.\b");
    // KeyDown returns whether it handled the key: select all and copy still run, while Back and
    // Ctrl+X are left unhandled.
    EXPECT_TRUE(R.E.KeyDown(TNumKey::A, TNumShift::Ctrl));
    EXPECT_TRUE(R.E.KeyDown(TNumKey::C, TNumShift::Ctrl));
    EXPECT_FALSE(R.E.KeyDown(TNumKey::Back, TNumShift::None));
    EXPECT_FALSE(R.E.KeyDown(TNumKey::X, TNumShift::Ctrl));
    R.E.DeleteBack();
    EXPECT_EQ(R.E.Value(), "12");
    EXPECT_EQ(R.Clipboard, "12");  // select all and copy still work
    EXPECT_EQ(R.Beeps + R.Changes, 0);
    const auto On = R.E.PopupEnabled();
    // For a read-only edit with a selection and text on the clipboard, only item 3, the copy just
    // used, stays enabled.
    EXPECT_EQ(On, (std::array<bool, 8>{false, false, false, true, false, false, false, false}));
}

TEST(NumEditCore, FilterTextEndsAtTheFirstCharacterThatIsNoPartOfANumber) {
    struct Case {
        const char* Text;
        int DecimalLength;
        bool Minus;
        const char* Value;
    };
    const Case Cases[] = {
        {"１２３，４５６．７８９０", 3, true, "123456.789"},  // full-width, comma dropped, decimals cut
        {"12a34", 3, true, "12"},
        {"1234567890", 3, true, ""},  // ten integer digits
        {"123456789", 3, true, "123456789"},
        {"12.5", 0, true, "12"},
        {"1,2,3", 3, true, "123"},
        {"-12-3", 3, true, "-12"},
        {"－７", 3, true, "-7"},
        {"-5", 3, false, ""},
        {",-5", 3, true, ""},  // the minus only as the very first character
        {"1..2", 3, true, "1."},
        {"12\t34", 3, true, "12"},
        {"\r\n5", 3, true, ""},
        {"12\x82", 3, true, "12"},  // a lead byte at the end
        {"1\x82\x20"
         "5",
         3, true, "1"},  // a lead byte with no trail byte
        {"1\x80"
         "5",
         3, true, "1"},               // a stray byte
        {"１２漢３", 3, true, "12"},  // another double-byte character
        {"１\x82", 3, true, "1"},
        {"ｱ1", 3, true, ""},  // a half-width kana stays and stops the scan
    };
    // FilterText keeps the leading run that forms a number, drops commas, maps full-width digits
    // and signs, and cuts decimals past DecimalLength. It gives an empty string when the run has
    // more integer digits than allowed or starts with a minus that is not permitted.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        Fixture F;
        F.E.DecimalLength = C.DecimalLength;
        F.E.Minus = C.Minus;
        EXPECT_EQ(F.E.FilterText(C.Text), C.Value);
    }
}

TEST(NumEditCore, TextWriteFiltersAndTrimsWithoutChangeOrUndo) {
    Fixture F;
    // Full-width digits are mapped, the leading zeros trimmed and the decimal kept.
    F.E.SetText("００７．５");
    EXPECT_EQ(F.E.Value(), "7.5");
    // -.5 gains a zero before the point. Neither SetText call fires OnChange or leaves an undo
    // step.
    F.E.SetText("-.5");
    EXPECT_EQ(F.E.Value(), "-0.5");
    EXPECT_EQ(F.Changes, 0);
    EXPECT_FALSE(F.E.HasUndo());
}

// A value assigned to the edit (a stored number shown) is kept whole, however many digits it
// has: the lengths bound only what is typed. Nothing more is typed into a value past them, but
// it may be shortened, and then it takes digits again up to the lengths.
TEST(NumEditCore, AnAssignedNumberIsKeptWholeTheLengthsBoundOnlyWhatIsTyped) {
    struct Case {
        const char* Text;
        int IntegerLength, DecimalLength;
        const char* Value;
        const char* Display;
    };
    const Case Cases[] = {
        {"1234567890", 9, 3, "1234567890", "1,234,567,890"},
        {"1,234,567", 2, 0, "1234567", "1,234,567"},  // a comma field's caption
        {"-123.4567", 2, 3, "-123.4567", "-123.4567"},
        {"12.5", 9, 0, "12.5", "12.5"},  // decimals where none are typed
        {"１２３４５", 2, 0, "12345", "12,345"},
        {"12345a6", 2, 0, "12345", "12,345"},  // what is no number's text still ends it
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        Fixture F;
        F.E.IntegerLength = C.IntegerLength;
        F.E.DecimalLength = C.DecimalLength;
        F.E.SetText(C.Text);
        EXPECT_EQ(F.E.Value(), C.Value);
        EXPECT_EQ(F.E.Display(), C.Display);
        // Typing 7 is refused with one beep and no change, because the assigned value already
        // meets or passes the lengths in force. For 12.5 with DecimalLength 0, the 7 would be a
        // decimal where none are allowed.
        F.Type("7");
        EXPECT_EQ(F.E.Value(), C.Value);
        EXPECT_EQ(F.Beeps, 1);
        EXPECT_EQ(F.Changes, 0);
    }
    Fixture F;
    F.E.IntegerLength = 2;
    // With IntegerLength 2, 1234 is kept. One DeleteBack gives 123, still past the limit, so the 4
    // is refused.
    F.E.SetText("1234");
    F.E.DeleteBack();
    EXPECT_EQ(F.E.Value(), "123");
    F.Type("4");
    EXPECT_EQ(F.E.Value(), "123");
    F.E.DeleteBack();
    F.E.DeleteBack();
    // After two more deletes only 1 is left. The 4 brings it to 14, the limit, and the 5 is
    // refused, which makes the second beep.
    F.Type("45");
    EXPECT_EQ(F.E.Value(), "14");
    EXPECT_EQ(F.Beeps, 2);
    // A paste is typed text: one past the lengths still leaves nothing.
    F.Clipboard = "567";
    // Select all, then paste 567: that is three integer digits against a limit of 2.
    F.E.SelectAll();
    F.E.PasteFromClipboard();
    EXPECT_EQ(F.E.Value(), "");
}

TEST(NumEditCore, TrimZerosAndCommas) {
    const std::pair<const char*, const char*> Trims[] = {
        {"007", "7"}, {"000", "0"}, {".5", "0.5"}, {"-00.5", "-0.5"}, {"", ""}, {"-", "-"}, {"10.0", "10.0"},
    };
    // TrimZeros drops leading zeros but keeps one when it stands alone or before the point. It
    // adds a zero before a bare point, keeps a lone minus, and leaves trailing decimals such as
    // 10.0 as they are.
    for (const auto& [In, Out] : Trims) EXPECT_EQ(TrimZeros(In), Out) << In;
    const std::pair<const char*, const char*> Commas[] = {
        {"", ""}, {"123", "123"}, {"1234", "1,234"}, {"123456", "123,456"}, {"1234567", "1,234,567"},
    };
    // InsertCommas groups the integer digits in threes, counting from the right.
    for (const auto& [In, Out] : Commas) EXPECT_EQ(InsertCommas(In), Out) << In;
}

TEST(NumEditCore, FormatValueAndMasks) {
    struct Case {
        const char* Value;
        bool Comma, DecimalFixed, IntegerFixed;
        int DecimalLength, IntegerLength;
        const char* Shown;
        const char* Mask;
    };
    const Case Cases[] = {
        {"1234567.5", true, false, false, 3, 9, "1,234,567.5", "1,234,567.5"},
        {"12", true, true, false, 2, 9, "12.00", "12.00"},
        {"", true, true, false, 2, 9, "0.00", "0.00"},
        {"", true, false, false, 3, 9, "", ""},
        {"1234", false, false, false, 3, 9, "1234", "1234"},
        {"", true, false, true, 3, 4, "0", "-0,000"},
        {"-5", true, false, true, 3, 4, "-5", "-0,000"},
        {"12", true, true, false, 0, 9, "12", "12."},
        // An assigned value past the places is shown whole, and the places reserved cover it.
        {"12.3456", true, true, false, 2, 9, "12.3456", "12.0000"},
        {"12.5", true, true, false, 0, 9, "12.5", "12.0"},
        {"-123456", true, false, true, 3, 4, "-123,456", "-000,000"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Value);
        Fixture F;
        F.E.Comma = C.Comma;
        F.E.DecimalFixed = C.DecimalFixed;
        F.E.IntegerFixed = C.IntegerFixed;
        F.E.DecimalLength = C.DecimalLength;
        F.E.IntegerLength = C.IntegerLength;
        F.E.SetText(C.Value);
        // FormatValue pads the decimals when DecimalFixed is set, and an empty value then shows as
        // zero. The mask is the pattern whose width the value's places reserve: with IntegerFixed
        // and IntegerLength 4 it is -0,000.
        EXPECT_EQ(F.E.FormatValue(F.E.Value()), C.Shown);
        EXPECT_EQ(F.E.CurrentMask(), C.Mask);
    }
    Fixture F;
    F.E.IntegerLength = 4;
    F.E.DecimalLength = 2;
    // The widest integer part over 4 digits, with minus and commas, followed by 2 padded decimals.
    EXPECT_EQ(F.E.FullMask(), "-0,000.00");
    F.E.LeftMark = "$";
    // The left mark is added only to a value that is not empty.
    EXPECT_EQ(F.E.FormatDisplay(""), "");
    EXPECT_EQ(F.E.FormatDisplay("5"), "$5");
}

TEST(NumEditCore, RectanglesAndCaretForTheThreeAlignments) {
    // The value 1234 shows as 1,234 (36 pixels) between the marks "$" (8) and "円" (15).
    struct Case {
        TAlignment Align;
        int LeftMark, Mask, Value, RightMark, CaretX;
    };
    const Case Cases[] = {
        {taLeftJustify, 2, 10, 10, 46, 45},
        {taRightJustify, 55, 63, 63, 99, 98},
        {taCenter, 29, 37, 37, 72, 72},  // C = 58, S = 29: the right mark starts one pixel inside the mask
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Align);
        Fixture F;
        F.E.Alignment = C.Align;
        F.E.LeftMark = "$";
        F.E.RightMark = "円";
        F.E.SetText("1234");
        // Left: the left mark starts at the margin 2, the mask and value at 2 + 8 = 10, the right
        // mark at 10 + 36 = 46, and the caret one pixel before it at 45. Right: the right mark
        // ends at 99 + 15 = 114, two short of the 117 client, and the rest follow back from there:
        // 99 - 36 = 63, then 63 - 8 = 55.
        EXPECT_EQ(F.E.LeftMarkRect(), (TNumRect{C.LeftMark, 2, 8, 13}));
        EXPECT_EQ(F.E.MaskRect(), (TNumRect{C.Mask, 2, 36, 13}));
        EXPECT_EQ(F.E.ValueRect(), (TNumRect{C.Value, 2, 36, 13}));
        EXPECT_EQ(F.E.RightMarkRect(), (TNumRect{C.RightMark, 2, 15, 13}));
        int X = 0, Y = 0;
        F.E.CaretPos(X, Y);
        EXPECT_EQ(X, C.CaretX);
        EXPECT_EQ(Y, 2);  // 2 + (16 - 13 - 4) / 2, the half rounded toward zero
    }
}

TEST(NumEditCore, MarksAreOnlyMeasuredWithAValueAndTheCaretStopsBeforePaddedDecimals) {
    Fixture F;
    F.E.LeftMark = "$";
    // With no value the left mark gets no width at all.
    EXPECT_EQ(F.E.LeftMarkRect().Width, 0);
    F.E.DecimalFixed = true;
    F.E.DecimalLength = 2;
    F.E.SetText("12");
    EXPECT_EQ(F.E.LeftMarkRect().Width, 8);
    // Right justified by default: 12.00 is 5 bytes, 36 wide, and ends at 78 + 36 = 114.
    EXPECT_EQ(F.E.ValueRect(), (TNumRect{78, 2, 36, 13}));  // 12.00
    int X = 0, Y = 0;
    F.E.CaretPos(X, Y);
    EXPECT_EQ(X, 78 + 15 - 1);  // after "12"
    // IntegerFixed reserves the places of -0,000: the value stands at the right of them.
    Fixture I;
    I.E.Alignment = taLeftJustify;
    I.E.IntegerFixed = true;
    I.E.IntegerLength = 4;
    I.E.SetText("5");
    // -0,000 is 6 bytes, so 6 * 7 + 1 = 43. The value 5 is 8 wide, so it starts at 2 + 43 - 8 =
    // 37.
    EXPECT_EQ(I.E.MaskRect().Width, 43);
    EXPECT_EQ(I.E.ValueRect().Left, 2 + 43 - 8);
}

TEST(NumEditCore, VerticalPlacement) {
    struct Case {
        TVertAlignment Align;
        int ClientHeight, Top;
    };
    const Case Cases[] = {
        {taTopJustify, 24, 2}, {taBottomJustify, 24, 9}, {taVCenter, 24, 5}, {taVCenter, 14, 1}, {taVCenter, 12, 0},
    };
    for (const Case& C : Cases) {
        Fixture F;
        F.E.VertAlignment = C.Align;
        F.E.ClientHeight = C.ClientHeight;
        // With a client 24 high and text 13 high: top gives the margin 2, bottom gives 24 - 13 - 2
        // = 9, and centre gives 2 + (24 - 13 - 4) / 2 = 5. For 14 the half is (14 - 17) / 2 = -1,
        // giving 1; for 12 it is (12 - 17) / 2 = -2, giving 0.
        EXPECT_EQ(F.E.ValueRect().Top, C.Top) << C.ClientHeight;
    }
    Fixture F;
    // 13 pixels of text, plus 2 above and 2 below.
    EXPECT_EQ(F.E.AutoClientHeight(), 17);
    F.E.IntegerLength = 2;
    F.E.DecimalLength = 1;
    F.E.RightMark = "%";
    EXPECT_EQ(F.E.AutoClientWidth(), 36 + 8 + 4 + 2);  // "-00.0" + "%" + margins + 2
}

TEST(NumEditCore, InputThatNoLongerFitsIsRefusedWithORInputStop) {
    Fixture F;
    F.E.Options |= eoORInputStop;
    F.E.ClientWidth = 4 + 4 + 36;  // room for the display text "1,234" (36 pixels) only
    // The 5 would make 12,345: 6 bytes, 43 pixels, wider than the 36 left, so it is refused with a
    // beep.
    F.Type("12345");
    EXPECT_EQ(F.E.Value(), "1234");
    EXPECT_EQ(F.Beeps, 1);
    // A minus would make -1,234, also 43 pixels, so it is refused as well.
    F.Type("-");
    EXPECT_EQ(F.E.Value(), "1234");
    F.E.Options &= ~eoORInputStop;
    // Without the option the width no longer limits input.
    F.Type("5");
    EXPECT_EQ(F.E.Value(), "12345");
}

TEST(NumEditCore, DeleteBackAndSelection) {
    Fixture F;
    F.Type("1.5");
    F.Changes = 0;
    F.E.DeleteBack();
    EXPECT_EQ(F.E.Value(), "1");  // the point left at the end goes too
    EXPECT_EQ(F.Changes, 1);
    F.E.SelectAll();
    F.E.DeleteBack();  // a selection is emptied without OnChange
    EXPECT_EQ(F.E.Value(), "");
    EXPECT_EQ(F.Changes, 1);
    // DeleteBack on an empty value changes nothing and fires nothing.
    F.E.DeleteBack();
    EXPECT_EQ(F.Changes, 1);
    F.Type("12");
    F.E.SelectAll();
    F.Type("7");  // a digit replaces the selected value
    EXPECT_EQ(F.E.Value(), "7");
    EXPECT_FALSE(F.E.Selected());
}

TEST(NumEditCore, PopupDeleteThenUndoTogglesAndTheMenuFollowsTheState) {
    Fixture F;
    F.Type("123");
    F.E.SelectAll();
    EXPECT_EQ(F.E.PopupEnabled(), (std::array<bool, 8>{true, false, true, true, true, true, false, false}));
    F.E.PopupClick(5);
    EXPECT_EQ(F.E.Value(), "");
    EXPECT_EQ(F.Clipboard, "keep");
    // Item 0 undoes the delete and selects the restored value; a second click undoes that undo.
    F.E.PopupClick(0);
    EXPECT_EQ(F.E.Value(), "123");
    EXPECT_TRUE(F.E.Selected());
    F.E.PopupClick(0);
    EXPECT_EQ(F.E.Value(), "");
    F.E.ClearSelection();
    F.Clipboard.clear();
    // With no selection and an empty clipboard, only item 0, the undo, stays enabled.
    EXPECT_EQ(F.E.PopupEnabled(), (std::array<bool, 8>{true, false, false, false, false, false, false, false}));
    F.E.SetText("9");
    // Item 7 is enabled once there is a value and nothing is selected, and clicking it selects the
    // value.
    EXPECT_TRUE(F.E.PopupEnabled()[7]);
    F.E.PopupClick(7);
    EXPECT_TRUE(F.E.Selected());
}

TEST(NumEditCore, ClipboardCommands) {
    Fixture F;
    F.E.LeftMark = "$";
    F.Type("1234");
    F.E.SelectAll();
    F.E.CopyToClipboard();
    EXPECT_EQ(F.Clipboard, "1234");
    // With ImageCopy the copy takes the display form, mark and commas included, rather than the
    // bare value.
    F.E.ImageCopy = true;
    F.E.CopyToClipboard();
    EXPECT_EQ(F.Clipboard, "$1,234");
    F.Changes = 0;
    F.E.CutToClipboard();
    EXPECT_EQ(F.E.Value(), "");
    EXPECT_EQ(F.Changes, 1);
    F.E.CutToClipboard();  // nothing selected: nothing happens
    EXPECT_EQ(F.Changes, 1);
}

TEST(NumEditCore, PasteLeavesAValidValue) {
    struct Case {
        const char* Value;
        bool Selected;
        const char* Clip;
        const char* Result;
    };
    const Case Cases[] = {
        {"12", false, "3\r\n4", "123"},  {"12", false, "\t5", "12"},    {"12", true, "4\t5", "4"},
        {"12", true, "\r\n", ""},        {"1234", false, "567890", ""},  // ten integer digits
        {"1", false, ".23456", "1.234"}, {"", true, "$1,234円", ""},    {"", false, "００４５", "45"},
        {"5", false, "１\x82", "51"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Clip);
        Fixture F;
        // Without a selection, the filtered clipboard text is appended to the value; with one, it
        // replaces the value. Each paste fires one OnChange, even when the value ends up unchanged
        // or empty, and leaves one undo step back to the start. For example, 1234 + 567890 has ten
        // integer digits, so the result is empty.
        F.E.SetText(C.Value);
        if (C.Selected) F.E.SelectAll();
        F.Clipboard = C.Clip;
        EXPECT_TRUE(F.E.KeyDown(TNumKey::V, TNumShift::Ctrl));
        EXPECT_EQ(F.E.Value(), C.Result);
        EXPECT_EQ(F.Changes, 1);
        F.E.Undo();
        EXPECT_EQ(F.E.Value(), C.Value);
    }
}

TEST(NumEditCore, KeysFocusMovesAndLeaving) {
    Fixture F;
    F.E.SetText("5");
    EXPECT_TRUE(F.E.KeyDown(TNumKey::Left, TNumShift::Shift));
    EXPECT_TRUE(F.E.Selected());
    EXPECT_TRUE(F.E.KeyDown(TNumKey::Home, TNumShift::None));
    EXPECT_FALSE(F.E.Selected());
    // A modifier combination the core does not handle makes KeyDown return false.
    EXPECT_FALSE(F.E.KeyDown(TNumKey::Left, TNumShift::Other));
    // Up counts as handled even when it moves no focus.
    EXPECT_TRUE(F.E.KeyDown(TNumKey::Up, TNumShift::None));
    EXPECT_EQ(F.Previous, 0);  // without ArrowFocusMove
    F.E.ArrowFocusMove = true;
    F.E.KeyDown(TNumKey::Up, TNumShift::None);
    F.E.KeyDown(TNumKey::Down, TNumShift::None);
    // Clearing eoArrowDown stops Down from moving focus, so Next counts only the first Down.
    F.E.Options &= ~eoArrowDown;
    F.E.KeyDown(TNumKey::Down, TNumShift::None);
    EXPECT_EQ(F.Previous, 1);
    EXPECT_EQ(F.Next, 1);
    F.E.EnterFocusMove = true;
    // With EnterFocusMove set, Enter moves on instead of being refused with a beep.
    F.Type("\r");
    EXPECT_EQ(F.Next, 2);
    EXPECT_EQ(F.Beeps, 0);

    Fixture M;
    M.Type("-");
    // Entering the control selects its contents.
    M.E.Enter();
    EXPECT_TRUE(M.E.Selected());
    // On leaving, a lone minus is cleared unless eoMinusOnly is set, and the clear fires no
    // OnChange.
    M.E.Exit();
    EXPECT_EQ(M.E.Value(), "");
    EXPECT_FALSE(M.E.Selected());
    EXPECT_EQ(M.Changes, 1);  // the typed "-" only
    M.E.Options |= eoMinusOnly;
    M.Type("-");
    M.E.Exit();
    EXPECT_EQ(M.E.Value(), "-");
}

TEST(NumEditCore, MouseSelection) {
    Fixture F;
    F.E.SetText("12");
    // The mouse calls judge x positions against LastValueRect, filled here from the computed
    // rectangle before any mouse step.
    F.E.LastValueRect = F.E.ValueRect();
    F.E.DblClick();
    F.E.MouseDown(true);  // the press of the double click keeps the selection
    EXPECT_TRUE(F.E.Selected());
    F.E.MouseDown(true);
    EXPECT_FALSE(F.E.Selected());
    // A drag with the button down, left of the value, selects nothing. At the value's left edge it
    // selects, but only while the button is held.
    F.E.MouseMove(true, F.E.LastValueRect.Left - 1);
    EXPECT_FALSE(F.E.Selected());
    F.E.MouseMove(false, F.E.LastValueRect.Left);
    EXPECT_FALSE(F.E.Selected());
    F.E.MouseMove(true, F.E.LastValueRect.Left);
    EXPECT_TRUE(F.E.Selected());
}

TEST(NumEditCore, LimitWritesFilterTheValueAgain) {
    Fixture F;
    F.E.SetText("-1.234");
    F.E.SetDecimalLength(1);
    EXPECT_EQ(F.E.Value(), "-1.2");
    // A negative length is ignored.
    F.E.SetDecimalLength(-1);
    EXPECT_EQ(F.E.DecimalLength, 1);
    // Forbidding the minus drops a negative value entirely. Cutting IntegerLength below the three
    // digits of 123 empties it too, and none of these limit writes fires OnChange.
    F.E.SetMinus(false);
    EXPECT_EQ(F.E.Value(), "");
    F.E.SetText("123");
    F.E.SetIntegerLength(2);
    EXPECT_EQ(F.E.Value(), "");
    EXPECT_EQ(F.Changes, 0);
}

TEST(NumEditCore, ImeCharacters) {
    // ImeCharToKey maps a double-byte character code to the key it stands for, or to 0 when it
    // stands for none.
    EXPECT_EQ(ImeCharToKey(0x824F), '0');
    EXPECT_EQ(ImeCharToKey(0x8258), '9');
    EXPECT_EQ(ImeCharToKey(0x817C), '-');
    EXPECT_EQ(ImeCharToKey(0x8144), '.');
    EXPECT_EQ(ImeCharToKey(0x8259), 0);
    EXPECT_EQ(ImeCharToKey(0x8143), 0);
}

TEST(NumEditCore, TextIntoABufferKeepsRoomForTheTerminatingZero) {
    struct Case {
        int Size;
        int Copied;
        const char* Buffer;  // the bytes before the zero
    };
    const Case Cases[] = {{10, 6, "1234.5"}, {7, 6, "1234.5"}, {6, 5, "1234."}, {1, 0, ""}, {0, 0, "#"}, {-1, 0, "#"}};
    // The buffer is reset to # for each row. A size of 7 fits the six bytes plus the zero, 6 keeps
    // five, 1 keeps only the zero, and a size of 0 or below writes nothing.
    for (const Case& C : Cases) {
        char Buffer[12] = "#";
        EXPECT_EQ(CopyTextToBuffer("1234.5", Buffer, C.Size), C.Copied) << C.Size;
        EXPECT_STREQ(Buffer, C.Buffer) << C.Size;
    }
}
