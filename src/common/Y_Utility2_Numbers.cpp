// Number conversion and rounding.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "common/Y_Utility2.h"

namespace {

// 2^63, one past the largest 64-bit value; as a power of two it is exact in a long double, so the
// bound tests in ClampTrunc64 are exact at the edge.
constexpr long double kTwo63 = 9223372036854775808.0L;

// Truncated toward zero and held within the 64-bit range; NaN gives 0. The conversion itself
// truncates, and from 2^63 on a long double holds no fraction, so the bounds hold for t as it
// stands.
std::int64_t ClampTrunc64(long double t) {
    if (std::isnan(t)) return 0;
    if (t >= kTwo63) return std::numeric_limits<std::int64_t>::max();
    // -2^63 itself is the 64-bit minimum and converts exactly, so only values below it are
    // clamped.
    if (t < -kTwo63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(t);
}

// Saturates a 64-bit value into 32 bits: 3000000000 gives 2147483647, -3000000000 gives
// -2147483648.
std::int32_t Clamp32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// -1 for any byte that is no hexadecimal digit of either case; TryStrToIntOf then fails the whole
// text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::int64_t RoundHalfAway(long double X) {
    if (std::isnan(X)) return 0;
    // Moving half a unit away from zero and then truncating rounds halves outward: 2.5 + 0.5 = 3.0
    // gives 3, -2.5 - 0.5 = -3.0 gives -3, and 2.4 + 0.5 = 2.9 gives 2.
    return ClampTrunc64(X >= 0 ? X + 0.5L : X - 0.5L);
}

std::int32_t RoundAway(long double X) {
    if (std::isnan(X)) return 0;
    const long double t = std::trunc(X);
    std::int64_t r = ClampTrunc64(t);
    // One step away from zero whenever a fraction was cut (2.1: t = 2, so 3; -2.1: t = -2, so -3).
    // The guards keep the step from overflowing when t was clamped to an end of the 64-bit range.
    if (X > t && r < std::numeric_limits<std::int64_t>::max()) ++r;
    if (X < t && r > std::numeric_limits<std::int64_t>::min()) --r;
    return Clamp32(r);
}

std::int64_t TruncToInt64(long double X) { return ClampTrunc64(X); }

std::int32_t Float2Int(double X) {
    // The lower bound holds for X itself, the upper one for the rounded value (2147483647.4
    // gives 2147483647, 2147483647.6 is out of range).
    const std::int64_t Rounded = RoundHalfAway(X);
    // -2147483646.6 passes and gives -2147483647, while -2147483647.0 itself fails the lower test.
    if (X > -2147483647.0 && Rounded <= 2147483647) return static_cast<std::int32_t>(Rounded);
    ShowInfo(CvtFloatToStr(X) + " は範囲外です。");
    return 0;
}

double Int2Float(std::int32_t N) { return static_cast<double>(N); }

namespace {

// The integer text rule of TryStrToInt for a signed type of any width: decimal values within
// its range, "$" hexadecimal values up to all bits set, wrapped into it.
template <class TInt>
bool TryStrToIntOf(std::string_view S, TInt& Value) {
    using TUnsigned = std::make_unsigned_t<TInt>;
    size_t i = 0;
    const size_t n = S.size();
    while (i < n && S[i] == ' ') ++i;
    bool negative = false;
    // The sign comes before the "$", so "-$FF" gives -255.
    if (i < n && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
    bool hex = false;
    if (i < n && S[i] == '$') {
        hex = true;
        ++i;
    }
    // A text of blanks only, a lone sign or a lone "$" fails here instead of reading as 0.
    if (i >= n) return false;
    const TUnsigned most = static_cast<TUnsigned>(std::numeric_limits<TInt>::max());
    // A negative decimal may reach one past the largest value, so "-2147483648" is taken while
    // "2147483648" fails. A "$" text may fill every bit: "$FFFFFFFF" is 4294967295 before it wraps
    // to -1.
    const TUnsigned limit = hex ? std::numeric_limits<TUnsigned>::max() : (negative ? most + 1 : most);
    const unsigned base = hex ? 16 : 10;
    // The digits are few in any valid text: stop as soon as the value leaves the range.
    TUnsigned v = 0;
    for (; i < n; ++i) {
        const int digit = hex ? HexDigit(S[i]) : (S[i] >= '0' && S[i] <= '9' ? S[i] - '0' : -1);
        // The test v > (limit - digit) / base is v * base + digit > limit without overflow. For a
        // positive 32-bit decimal with v = 214748364, digit 7 passes ((2147483647 - 7) / 10 =
        // 214748364) and digit 8 fails.
        if (digit < 0 || v > (limit - static_cast<TUnsigned>(digit)) / base) return false;
        v = static_cast<TUnsigned>(v * base + static_cast<TUnsigned>(digit));
    }
    // The negation wraps modulo the unsigned width, so "-2147483648" leaves the bits 80000000,
    // which become the 32-bit minimum.
    if (negative) v = static_cast<TUnsigned>(TUnsigned{0} - v);
    Value = static_cast<TInt>(v);
    return true;
}

}  // namespace

bool TryStrToInt(std::string_view S, std::int32_t& Value) { return TryStrToIntOf(S, Value); }
bool TryStrToInt64(std::string_view S, std::int64_t& Value) { return TryStrToIntOf(S, Value); }

bool TryStrToFloat(std::string_view S, double& Value) {
    size_t b = 0, e = S.size();
    while (b < e && S[b] == ' ') ++b;
    while (e > b && S[e - 1] == ' ') --e;
    // Only the blank byte is trimmed; a tab or line break around the number makes the text fail.
    const std::string_view t = S.substr(b, e - b);
    size_t i = 0;
    const size_t n = t.size();
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    const size_t intStart = i;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
    const size_t intEnd = i;
    size_t fracStart = i, fracEnd = i;
    if (i < n && t[i] == '.') {
        fracStart = ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
        fracEnd = i;
    }
    // A lone "." or sign fails, while ".5" and "5." are both taken.
    if (intEnd == intStart && fracEnd == fracStart) return false;  // no digit at all
    // The exponent is held within +-10^9: beyond that every value over- or underflows anyway.
    std::int64_t exponent = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
        if (i >= n || t[i] < '0' || t[i] > '9') return false;
        for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i)
            if (exponent < 1000000000) exponent = exponent * 10 + (t[i] - '0');
        if (expNegative) exponent = -exponent;
    }
    if (i != n) return false;

    std::string text;
    text.reserve(n + 24);
    // The number is rebuilt for std::from_chars, which takes no leading "+": the sign only as "-",
    // a missing integer part as "0", and the exponent always given, so " +.5E3 " becomes "0.5e3".
    if (negative) text.push_back('-');
    if (intEnd > intStart)
        text.append(t.substr(intStart, intEnd - intStart));
    else
        text.push_back('0');
    if (fracEnd > fracStart) {
        text.push_back('.');
        text.append(t.substr(fracStart, fracEnd - fracStart));
    }
    text.push_back('e');
    text.append(std::to_string(exponent));
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Decide between overflow (fails) and underflow (0) by the decimal magnitude of the
        // first significant digit.
        std::int64_t magnitude = exponent;
        size_t k = intStart;
        while (k < intEnd && t[k] == '0') ++k;
        if (k < intEnd) {
            magnitude += static_cast<std::int64_t>(intEnd - k);
        } else {
            size_t z = fracStart;
            while (z < fracEnd && t[z] == '0') ++z;
            magnitude -= static_cast<std::int64_t>(z - fracStart);
        }
        // The magnitude is the exponent plus the count of integer digits from the first nonzero
        // one, or minus the zeros leading the fraction. "1e400" gives 401 and fails. "0.001e-330"
        // gives -330 - 2 = -332 and reads as 0.
        if (magnitude > 0) return false;
        // The sign is kept on the zero.
        Value = negative ? -0.0 : 0.0;
        return true;
    }
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return false;
    Value = v;
    return true;
}

std::int32_t Str2Int(std::string_view S) {
    std::int32_t v = 0;
    return TryStrToInt(S, v) ? v : 0;
}

double Str2Float(std::string_view S) {
    double v = 0;
    return TryStrToFloat(S, v) ? v : 0.0;
}

std::int32_t CvtStrToInt(std::string_view S) {
    std::int32_t v = 0;
    if (!TryStrToInt(S, v)) throw EConvertError("'" + std::string(S) + "' is not a valid integer value");
    return v;
}

std::string CvtIntToStr(std::int64_t N) { return std::to_string(N); }

double CvtStrToFloat(std::string_view S) {
    double v = 0;
    if (!TryStrToFloat(S, v)) throw EConvertError("'" + std::string(S) + "' is not a valid floating point value");
    return v;
}

std::string CvtFloatToStr(double X) {
    if (std::isnan(X)) return "NAN";
    if (std::isinf(X)) return X > 0 ? "INF" : "-INF";
    // Negative zero compares equal to 0 and is also written as "0".
    if (X == 0) return "0";
    char buf[40];
    // 0.1 is printed as "1.00000000000000e-01", which leaves the digits "1" once the point and the
    // trailing zeros are dropped, and the exponent -1.
    std::snprintf(buf, sizeof buf, "%.14e", X);  // d.dddddddddddddde[+-]xx: 15 significant digits
    std::string s(buf);
    const size_t ePos = s.find('e');
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    const bool negative = s[0] == '-';
    std::string digits;
    for (size_t k = negative ? 1 : 0; k < ePos; ++k)
        if (s[k] != '.') digits.push_back(s[k]);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // 1E15 gives exponent 15 and the form "1E15", while 123456789012345 (exponent 14) stays plain.
    // 0.00001 (exponent -5) stays plain, while 0.000001 becomes "1E-6".
    if (exponent >= 15 || exponent < -5) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        out.push_back('E');
        out.append(std::to_string(exponent));
    } else if (exponent >= 0) {
        // 1234.5 has the digits "12345" and exponent 3, so four integer digits give "1234.5". 1500
        // has the digits "15", padded with two zeros to "1500".
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out.append(digits);
            out.append(intDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, intDigits);
            out.push_back('.');
            out.append(digits, intDigits, std::string::npos);
        }
    } else {
        out.append("0.");
        // 0.0123 has exponent -2, so one zero follows "0." before the digits "123".
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(digits);
    }
    return out;
}

bool IsIntegerText(std::string_view S) {
    std::int32_t v = 0;
    return TryStrToInt(S, v);
}

bool IsInteger64Text(std::string_view S) {
    std::int64_t v = 0;
    return TryStrToInt64(S, v);
}

bool IsFloatText(std::string_view S) {
    double v = 0;
    return TryStrToFloat(S, v);
}
