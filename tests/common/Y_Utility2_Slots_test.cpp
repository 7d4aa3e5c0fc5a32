/*
 * Checks the delimited-line splitter through its numbered wrappers. Each SplitToSlotN call cuts a
 * line at the first byte of the delimiter, minding double quotes and double-byte characters,
 * stores field k at FieldSlotN[k] and returns the field count. Entry 0 and every entry past the
 * last field read as empty. The tests also check that a split leaves the compare mode and the
 * other slots alone, that SplitToList hands back fields without changing a slot, and that
 * SlotField answers empty out of range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "platform/Cp932.h"

namespace {

// One table row: the line, the delimiter, and the fields expected in order; name labels the
// failure through SCOPED_TRACE.
struct SplitCase {
    const char* name;
    std::string line;
    std::string delim;
    std::vector<std::string> fields;
};

TEST(SplitDelimitedLine, CutsFieldsAndKeepsQuotedDelimiters) {
    const std::vector<SplitCase> cases = {
        {"empty field", "a,b,,c", ",", {"a", "b", "", "c"}},
        {"trailing delimiter", "a,b,", ",", {"a", "b", ""}},
        {"quoted comma, quotes removed", "a,\"b,c\",d", ",", {"a", "b,c", "d"}},
        {"doubled quotes give one", "a,\"x\"\"y\"\"z\"", ",", {"a", "x\"y\"z"}},
        {"quote inside a field", "a\"b,c\"d,e", ",", {"ab,cd", "e"}},
        {"unclosed quote runs to the end", "a,\"b,c", ",", {"a", "b,c"}},
        {"no delimiter, comma: unquoted", "\"ab\"", ",", {"ab"}},
        {"no delimiter, tab: quotes stay", "\"ab\"", "\t", {"\"ab\""}},
        {"tab inside quotes", "a\t\"b\tc\"\td", "\t", {"a", "\"b\tc\"", "d"}},
        {"trail byte equal to the back-quote",
         "a`\x81\x60"
         "b`c",
         "`",
         {"a",
          "\x81\x60"
          "b",
          "c"}},
        {"trail byte equal to the comma is no delimiter", "\x81,x,y", ",", {"\x81,x", "y"}},
        {"lead byte as the last byte", "a,\x82", ",", {"a", "\x82"}},
        {"double-byte text", "年次,有給,休暇", ",", {"年次", "有給", "休暇"}},
        {"blank delimiter", "a  b", " ", {"a", "", "b"}},
        {"quote as delimiter splits at every quote", "a\"b\"c", "\"", {"a", "b", "c"}},
        {"only the first byte of Delim counts", "a,b;c", ",;", {"a", "b;c"}},
        {"circumflex", "^x^", "^", {"", "x", ""}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = SplitToSlot1(c.line, c.delim);
        ASSERT_EQ(n, static_cast<int>(c.fields.size()));
        // Fields are 1-based in the slot, so expected field i is compared with entry i + 1.
        for (int i = 0; i < n; ++i) EXPECT_EQ(FieldSlot1[i + 1], c.fields[i]) << "field " << i + 1;
        EXPECT_EQ(FieldSlot1[0], "");
        EXPECT_EQ(FieldSlot1[n + 1], "");
        // Index 501 is always inside the slot: a line with no delimiter still gets 502 entries, so
        // entry 501 is the last one; "a,b,,c" with 3 delimiters gets 505.
        EXPECT_EQ(FieldSlot1[501], "");
    }
}

TEST(SplitDelimitedLine, SizesTheSlotFromTheDelimiterCount) {
    // D delimiters give D + 502 entries, quoted ones included.
    EXPECT_EQ(SplitToSlot2("a,\"b,c\",d", ","), 3);
    // The quoted comma in "b,c" counts as well, so 3 delimiters give 505 entries even though only
    // 2 of them split.
    EXPECT_EQ(FieldSlot2.size(), 3u + 502u);
    EXPECT_EQ(SplitToSlot2("", ","), 0);
    // An empty line returns 0 fields, yet the slot is expected to hold 1025 entries, all of them
    // blank past entry 0.
    EXPECT_EQ(FieldSlot2.size(), 1025u);
    for (size_t i = 1; i < FieldSlot2.size(); ++i) EXPECT_EQ(FieldSlot2[i], "") << i;
}

TEST(SplitDelimitedLine, EmptiesEntriesLeftFromTheLastSplit) {
    std::string twenty;
    for (int i = 1; i <= 20; ++i) twenty += (i > 1 ? "," : "") + std::to_string(i);
    ASSERT_EQ(SplitToSlot3(twenty, ","), 20);
    ASSERT_EQ(FieldSlot3[20], "20");
    ASSERT_EQ(SplitToSlot3("x", ","), 1);
    EXPECT_EQ(FieldSlot3[1], "x");
    // A 1-field split right after a 20-field split must blank entries 2 to 20 as well, not just
    // write entry 1.
    for (int i = 2; i <= 501; ++i) EXPECT_EQ(FieldSlot3[i], "") << i;

    ASSERT_EQ(SplitToSlot3(twenty, ","), 20);
    ASSERT_EQ(SplitToSlot3("", ","), 0);
    for (int i = 1; i <= 1024; ++i) EXPECT_EQ(FieldSlot3[i], "") << i;
}

TEST(SplitDelimitedLine, LeavesTheCompareModeAndOtherSlotsAlone) {
    const unsigned char before = SetCompareMode(3);
    SplitToSlot4("a,b", ",");
    SplitToSlot4("", ",");
    // SetCompareMode returns the previous mode, so getting 3 back proves that neither split
    // changed it.
    EXPECT_EQ(SetCompareMode(before), 3);

    SplitToSlot5("keep,this", ",");
    // Slot 50 has no storage, so FieldSlotOf(50) is null, the call only counts fields, and slot 5
    // keeps "keep".
    EXPECT_EQ(SplitDelimitedLine("a,b,c", ",", 50), 3);  // no slot 50: only the count
    EXPECT_EQ(FieldSlot5[1], "keep");
    EXPECT_EQ(FieldSlotOf(50), nullptr);
}

TEST(SplitDelimitedLine, EveryWrapperFillsItsOwnSlot) {
    int (*const wrappers[])(std::string_view, std::string_view) = {
        SplitToSlot0, SplitToSlot1, SplitToSlot2, SplitToSlot3, SplitToSlot4, SplitToSlot5,
        SplitToSlot6, SplitToSlot7, SplitToSlot8, SplitToSlot9, SplitToSlot99};
    const int numbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99};
    // Each text has no comma, so each wrapper writes one field; a wrapper that fills the wrong
    // slot would leave some slot's field 1 unmatched.
    for (int k = 0; k < 11; ++k) wrappers[k]("slot" + std::to_string(numbers[k]), ",");
    for (int k = 0; k < 11; ++k) EXPECT_EQ((*FieldSlotOf(numbers[k]))[1], "slot" + std::to_string(numbers[k]));
}

TEST(SplitDelimitedLine, AllByteValuesInOneLine) {
    // No byte is left free for a placeholder: the split still protects the quoted comma.
    std::string line = "a,\"b,c\",";
    for (int b = 1; b < 256; ++b)
        if (b != '"' && b != ',' && !platform::IsCp932LeadByte(static_cast<unsigned char>(b)))
            line.push_back(static_cast<char>(b));
    // Every lead byte appears here after a whole double-byte character and is followed by "x", so
    // the tail holds no comma and the line splits into exactly 3 fields.
    for (int b = 0x81; b <= 0xFC; ++b) line += std::string("\x82\xA0") + static_cast<char>(b) + "x";
    ASSERT_EQ(SplitToSlot6(line, ","), 3);
    EXPECT_EQ(FieldSlot6[2], "b,c");
}

TEST(SplitToList, GivesTheFieldsAndLeavesTheSlotAsItWas) {
    SplitToSlot9("mine,kept", ",");
    EXPECT_EQ(SplitToList("a,\"b,c\",", ",", 9), (std::vector<std::string>{"a", "b,c", ""}));
    EXPECT_EQ(SplitToList("x`y", "`", 9), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(SplitToList("", ",", 9), std::vector<std::string>{});
    EXPECT_EQ(SplitToList("a,b", ",", 50), std::vector<std::string>{});  // no such slot
    // SplitToList read slot 9's fields without touching its stored fields, so the earlier split is
    // still there.
    EXPECT_EQ(SlotField(FieldSlot9, 1), "mine");
    EXPECT_EQ(SlotField(FieldSlot9, 2), "kept");
    EXPECT_EQ(SlotField(FieldSlot9, 3), "");
}

TEST(SlotField, AnswersEmptyPastTheEnd) {
    SplitToSlot7("a,b", ",");
    EXPECT_EQ(SlotField(FieldSlot7, 2), "b");
    // An index past the end or a negative one reads as empty instead of failing.
    EXPECT_EQ(SlotField(FieldSlot7, 100000), "");
    EXPECT_EQ(SlotField(FieldSlot7, -1), "");
}

}  // namespace
