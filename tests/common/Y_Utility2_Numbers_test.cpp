/*
 * Tests the numeric helpers: rounding of long doubles into 64- or 32-bit integers, Float2Int with
 * its out-of-range message, parsing of 32- and 64-bit integer text, float text, and the general
 * format of CvtFloatToStr. Each test loops over a case table, and SCOPED_TRACE or a streamed value
 * names the failing case. The Float2Int cases install a fresh RecordingMessageSink through
 * ScopedMessageSink, so each case sees only the messages it caused itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/Y_Utility2.h"
#include "platform/Messages.h"

namespace {

// The 64-bit saturation ends, expected from RoundHalfAway and TruncToInt64 when the value lies
// beyond their range.
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
const long double kNaN = std::numeric_limits<long double>::quiet_NaN();
const long double kInf = std::numeric_limits<long double>::infinity();

// The columns differ in how they treat a fraction: 2.1 gives 2 rounded half away, 3 rounded away
// and 2 truncated, and -2.1 gives -2, -3 and -2. Only RoundAway returns 32 bits.
TEST(Rounding, HalvesAndFractionsGoAwayFromZero) {
    struct Case {
        long double x;
        std::int64_t halfAway;
        std::int32_t away;
        std::int64_t trunc;
    };
    const std::vector<Case> cases = {
        {0.5L, 1, 1, 0},
        {-0.5L, -1, -1, 0},
        {0.49L, 0, 1, 0},
        {2.5L, 3, 3, 2},
        {-2.5L, -3, -3, -2},
        {2.1L, 2, 3, 2},
        {-2.1L, -2, -3, -2},
        {2.0L, 2, 2, 2},
        {-0.0L, 0, 0, 0},
        {0.0001L, 0, 1, 0},
        {-0.0001L, 0, -1, 0},
        // the largest double below one half stays below one half in extended precision
        {0.49999999999999994L, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        EXPECT_EQ(RoundHalfAway(c.x), c.halfAway);
        EXPECT_EQ(RoundAway(c.x), c.away);
        EXPECT_EQ(TruncToInt64(c.x), c.trunc);
    }
}

// NaN gives 0 from all three, and every value beyond the range clamps to the nearest end of the
// result type: 64 bits for RoundHalfAway and TruncToInt64, 32 bits for RoundAway.
TEST(Rounding, OutOfRangeValuesSaturateAndNaNGivesZero) {
    EXPECT_EQ(RoundHalfAway(kNaN), 0);
    EXPECT_EQ(RoundAway(kNaN), 0);
    EXPECT_EQ(TruncToInt64(kNaN), 0);
    EXPECT_EQ(RoundHalfAway(1e30L), kMax64);
    EXPECT_EQ(RoundHalfAway(-1e30L), kMin64);
    EXPECT_EQ(RoundHalfAway(kInf), kMax64);
    EXPECT_EQ(TruncToInt64(-kInf), kMin64);
    // Whether this literal is exact in long double or rounds up to 2^63, the expected result is
    // the largest int64.
    EXPECT_EQ(TruncToInt64(9223372036854775807.0L), kMax64);
    EXPECT_EQ(RoundAway(1e12L), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RoundAway(-1e12L), std::numeric_limits<std::int32_t>::min());
    // -2^63 is exactly the lowest int64, so the result is that value itself and not a clamp.
    EXPECT_EQ(RoundHalfAway(-9223372036854775808.0L), kMin64);
}

// The cases mark the edges: 2147483647.4 passes and 2147483647.6 is refused at the top, and
// -2147483646.6 passes as -2147483647 while -2147483647.0 is refused. Halves round away from zero
// (1.5 gives 2). A refused value yields 0 and one Information message that writes the value as
// CvtFloatToStr would (1E20, NAN, INF).
TEST(Float2Int, RoundsInsideTheRangeAndReportsOutside) {
    struct Case {
        double x;
        std::int32_t result;
        const char* message;  // nullptr: no message
    };
    const std::vector<Case> cases = {
        {2147483647.4, 2147483647, nullptr},
        {2147483647.6, 0, "2147483647.6 は範囲外です。"},
        {-2147483647.0, 0, "-2147483647 は範囲外です。"},
        {-2147483646.6, -2147483647, nullptr},
        {1.5, 2, nullptr},
        {1e20, 0, "1E20 は範囲外です。"},
        {std::nan(""), 0, "NAN は範囲外です。"},
        {HUGE_VAL, 0, "INF は範囲外です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        platform::RecordingMessageSink sink;
        platform::ScopedMessageSink installed(sink);
        EXPECT_EQ(Float2Int(c.x), c.result);
        if (c.message) {
            ASSERT_EQ(sink.entries.size(), 1u);
            EXPECT_EQ(sink.entries[0].text, c.message);
            EXPECT_EQ(sink.entries[0].kind, platform::MessageKind::Information);
        } else {
            EXPECT_TRUE(sink.entries.empty());
        }
    }
    // Int2Float turns an int32 into the same value as a double.
    EXPECT_EQ(Int2Float(-7), -7.0);
}

// Str2Int yields 0 for any text that fails, IsIntegerText tells which texts pass, and CvtStrToInt
// throws EConvertError instead. Per the cases, blanks may lead but not trail, a sign may precede a
// $ hex form, hex wraps within 32 bits ($FFFFFFFF gives -1), leading zeros never overflow, and
// full-width digits fail.
TEST(IntegerText, StandardValueParse) {
    struct Case {
        std::string text;
        bool ok;
        std::int32_t value;
    };
    const std::vector<Case> cases = {
        {"12", true, 12},
        {" 12", true, 12},
        {"12 ", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"12a", false, 0},
        {"+7", true, 7},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999999", false, 0},
        {"$FF", true, 255},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"$100000000", false, 0},
        {"$", false, 0},
        {"1.5", false, 0},
        {"０", false, 0},
        {"00000000000000000000000042", true, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIntegerText(c.text), c.ok);
        EXPECT_EQ(Str2Int(c.text), c.value);
        if (c.ok) {
            EXPECT_EQ(CvtStrToInt(c.text), c.value);
        } else {
            EXPECT_THROW(CvtStrToInt(c.text), EConvertError);
        }
    }
    EXPECT_EQ(CvtIntToStr(-42), "-42");
    EXPECT_EQ(CvtIntToStr(0), "0");
}

// The same rule within 64 bits: the amounts and totals of the forms.
TEST(IntegerText, SixtyFourBitTextsFollowTheSameRule) {
    const struct {
        const char* Text;
        bool Ok;
        std::int64_t Value;
    } Cases[] = {
        {" 12", true, 12},
        {"12 ", false, 0},
        {"-", false, 0},
        {"2147483648", true, 2147483648LL},
        {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
        {"99999999999999999999", false, 0},
        {"-$10", true, -16},
        {"$FFFFFFFFFFFFFFFF", true, -1},
        {"$10000000000000000", false, 0},
        {"1,000", false, 0},
    };
    // The same rule in 64 bits: $FFFFFFFFFFFFFFFF gives -1, and a grouping comma fails.
    for (const auto& C : Cases) {
        std::int64_t V = 0;
        EXPECT_EQ(TryStrToInt64(C.Text, V), C.Ok) << C.Text;
        // V is only checked on success, because the failing cases expect nothing of V.
        if (C.Ok) {
            EXPECT_EQ(V, C.Value) << C.Text;
        }
        EXPECT_EQ(IsInteger64Text(C.Text), C.Ok) << C.Text;
    }
}

// A million leading zeros still give 5, while a 1 followed by a million zeros overflows, so
// Str2Int yields 0.
TEST(IntegerText, LongDigitStringsEndQuickly) {
    const std::string zeros(1000000, '0');
    EXPECT_EQ(Str2Int(zeros + "5"), 5);
    EXPECT_EQ(Str2Int("1" + zeros), 0);
}

// Unlike integers, blanks may also trail. At least one digit is needed, an exponent needs digits
// after E, the words NAN and INF fail, overflow fails, and underflow passes as 0.0. Str2Float
// gives 0 on failure, which the exact EXPECT_EQ relies on.
TEST(FloatText, ParsesTheSystemsFloatForm) {
    struct Case {
        std::string text;
        bool ok;
        double value;
    };
    const std::vector<Case> cases = {
        {"1.5", true, 1.5},
        {" 1.5 ", true, 1.5},
        {"-2", true, -2.0},
        {"+.5", true, 0.5},
        {"3.", true, 3.0},
        {"1e3", true, 1000.0},
        {"1.5E-2", true, 0.015},
        {"2E+2", true, 200.0},
        {"", false, 0},
        {".", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1,5", false, 0},
        {"1.5x", false, 0},
        {"NAN", false, 0},
        {"INF", false, 0},
        {"1e309", false, 0},
        {"-1e999999999999999999999999", false, 0},
        {"1e-400", true, 0.0},
        {"0.000001e-999999999999999", true, 0.0},
        {"0e99999999999", true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsFloatText(c.text), c.ok);
        EXPECT_EQ(Str2Float(c.text), c.value);
        if (!c.ok) {
            EXPECT_THROW(CvtStrToFloat(c.text), EConvertError);
        }
    }
}

// As an integer part, 200000 ones are about 1.1e199999 and fail; after "0." they give 0.111…; 300
// ones times 1e-299 give 1.111…; a 1 behind 100000 zeros underflows to 0.
TEST(FloatText, VeryLongDigitStrings) {
    const std::string digits(200000, '1');
    EXPECT_FALSE(IsFloatText(digits));  // 1.1e199999: beyond the double range
    EXPECT_DOUBLE_EQ(Str2Float("0." + digits), 0.1111111111111111);
    EXPECT_DOUBLE_EQ(Str2Float(digits.substr(0, 300) + "e-299"), 1.1111111111111111);
    EXPECT_EQ(Str2Float("0." + std::string(100000, '0') + "1"), 0.0);
}

TEST(CvtFloatToStr, GeneralFormatOfFifteenDigits) {
    struct Case {
        double x;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2147483647.6, "2147483647.6"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {0.00001, "0.00001"},
        {0.0000015, "1.5E-6"},
        {-1.5e-7, "-1.5E-7"},
        {999999999999999.9, "1E15"},
        {100.0, "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(CvtFloatToStr(c.x), c.text) << c.x;
    EXPECT_EQ(CvtFloatToStr(-HUGE_VAL), "-INF");
}

}  // namespace
