// Number text: blanks, a currency sign, a sign, thousands commas, a point and an exponent.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

#include "common/RXFiles.h"

namespace {

// Nineteen decimal digits never exceed 2^64 - 1 (9,999,999,999,999,999,999 is below
// 18,446,744,073,709,551,615), so NumberTextToInt64 can build the magnitude unchecked and leave
// the signed range to SignedFrom; leading zeros count toward the limit.
constexpr int kMaxIntDigits = 19;
// Money keeps at most 17 integer digits and then appends two hundredths digits, so its magnitude
// again has at most 19 digits and fits in 64 unsigned bits.
constexpr int kMaxMoneyDigits = 17;

// Unsigned magnitude with a sign to Int64; false when it does not fit.
bool SignedFrom(std::uint64_t mag, bool negative, std::int64_t& out) {
    // A negative value may reach 2^63 because -2^63 is the smallest Int64; e.g. magnitude
    // 9223372036854775808 with a minus sign gives that minimum, while without one it fails.
    if (negative) {
        if (mag > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) return false;
        // The subtraction wraps in unsigned arithmetic, so no signed value is negated.
        out = static_cast<std::int64_t>(0 - mag);
    } else {
        if (mag > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(mag);
    }
    return true;
}

locale_t CLocale() {
    // One locale object is made on first use and kept for the process; strtod_l with it reads '.'
    // as the point whatever the global locale is.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Hundredths as the nearest double: the decimal value read in one correctly rounded step (a
// division of the converted count would round twice beyond 2^53).
double HundredthsToDouble(std::int64_t v) {
    // E.g. 12345 becomes "12345e-2", read as 123.45; -5 becomes "-5e-2", read as -0.05.
    const std::string text = std::to_string(v) + "e-2";
    return strtod_l(text.c_str(), nullptr, CLocale());
}

// SignPos is 1-based with 0 for no sign, so the sign character sits at SignPos - 1; an exponent
// sign is kept apart in ExpSignPos and never makes the value negative.
bool IsNegative(const TValDesc& d) { return d.SignPos > 0 && d.Text[static_cast<size_t>(d.SignPos - 1)] == '-'; }

// A double rounded to the nearest Int64 (ties to even); false for NaN and values out of range.
bool RoundToInt64(double v, std::int64_t& out) {
    if (!std::isfinite(v)) return false;
    // nearbyint follows the current rounding mode, which is to nearest with ties to even unless
    // the program changes it.
    const double r = std::nearbyint(v);
    // 2^63 is exact as a double; every double below it converts without overflow.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return false;
    out = static_cast<std::int64_t>(r);
    return true;
}

// Kinds: 0 empty, 1 integer, 2 decimal, 3 money, 4 not a number. The order of the tests decides
// mixed cases: a bad character wins over everything, and a currency sign wins over a point, so
// "$1.50" is money, not decimal.
int OwnKind(const TValDesc& d) {
    if (d.Text.empty()) return 0;
    if (d.BadPos > 0) return 4;
    if (d.CurrencyPos > 0) return 3;
    if (d.PointPos > 0) return 2;
    return 1;
}

}  // namespace

// Walks the text once, recording 1-based positions (0 for not seen) of the currency sign, sign,
// point, exponent mark, exponent sign, the first digit of each part and the latest comma. Each
// character is accepted only by what came before it; the first that is not sets BadPos and ends
// the scan. E.g. "-1,234.5" gives SignPos 1, IntDigitPos 2, CommaPos 3, PointPos 7, FracDigitPos
// 8.
bool ScanNumberText(TValDesc& Desc) {
    const std::string& t = Desc.Text;
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        const int pos = i + 1;
        Desc.ScanPos = pos;
        const char c = t[static_cast<size_t>(i)];
        bool ok = false;
        if (c == ' ') {
            // A blank is accepted only before the sign and before any digit, comma or point; since
            // ClassifyNumberText trims the ends, this admits gaps such as "$ 5".
            ok = !Desc.SignPos && !Desc.CommaPos && !Desc.IntDigitPos && !Desc.PointPos;
        } else if (c == '$' || c == '\\') {
            ok = !Desc.CurrencyPos && !Desc.SignPos && !Desc.CommaPos && !Desc.IntDigitPos && !Desc.PointPos;
            if (ok) Desc.CurrencyPos = pos;
        } else if (c == '+' || c == '-') {
            // After the exponent mark a sign belongs to the exponent, and only one exponent sign
            // is taken.
            if (!Desc.ExpMarkPos) {
                ok = !Desc.SignPos && !Desc.PointPos && !Desc.IntDigitPos;
                if (ok) Desc.SignPos = pos;
            } else {
                ok = !Desc.ExpSignPos;
                if (ok) Desc.ExpSignPos = pos;
            }
        } else if (c == ',') {
            // A comma needs a digit before it and may not follow another comma directly, so "1,,2"
            // fails at the second comma; the size of digit groups is not checked.
            ok = Desc.IntDigitPos && !Desc.PointPos && !Desc.ExpMarkPos && Desc.CommaPos != pos - 1;
            if (ok) Desc.CommaPos = pos;
        } else if (c == '.') {
            ok = !Desc.PointPos && !Desc.ExpMarkPos;
            if (ok) Desc.PointPos = pos;
        } else if (c == 'E' || c == 'e') {
            // An exponent needs a point before it and no currency sign, so "1.5e3" and "1.e3" are
            // decimals while "1e3" is rejected.
            ok = Desc.PointPos && !Desc.ExpMarkPos && !Desc.CurrencyPos;
            if (ok) Desc.ExpMarkPos = pos;
        } else if (c >= '0' && c <= '9') {
            ok = true;
            if (Desc.ExpMarkPos) {
                if (!Desc.ExpDigitPos) Desc.ExpDigitPos = pos;
            } else if (Desc.PointPos) {
                if (!Desc.FracDigitPos) Desc.FracDigitPos = pos;
            } else if (!Desc.IntDigitPos) {
                Desc.IntDigitPos = pos;
            }
        }
        if (!ok) {
            Desc.BadPos = pos;
            return false;
        }
    }
    return true;
}

int ClassifyNumberText(std::string_view Text, TValDesc& Desc) {
    // Desc is reset first, so positions from an earlier call never carry over. Only ' ' is
    // trimmed, not tabs.
    Desc = TValDesc();
    size_t b = 0, e = Text.size();
    while (b < e && Text[b] == ' ') ++b;
    while (e > b && Text[e - 1] == ' ') --e;
    Desc.Text.assign(Text.substr(b, e - b));
    if (Desc.Text.empty()) return 0;
    // A failed scan has set BadPos, which OwnKind would also report as 4.
    if (!ScanNumberText(Desc)) return 4;
    return OwnKind(Desc);
}

std::int64_t NumberTextToInt64(const TValDesc& Desc) {
    // Digits run from the first integer digit, skipping commas and stopping at the point or any
    // other non-digit, so any fraction is dropped.
    if (!Desc.IntDigitPos) return 0;
    std::uint64_t mag = 0;
    int digits = 0;
    for (size_t i = static_cast<size_t>(Desc.IntDigitPos - 1); i < Desc.Text.size(); ++i) {
        const char c = Desc.Text[i];
        if (c == ',') continue;
        if (c < '0' || c > '9') break;
        // More than 19 digits gives 0 rather than a wrapped value.
        if (++digits > kMaxIntDigits) return 0;
        mag = mag * 10 + static_cast<std::uint64_t>(c - '0');  // 19 digits fit in 64 unsigned bits
    }
    std::int64_t out = 0;
    // Beyond the 64-bit range the text counts as no number, as over-long digit runs do.
    return SignedFrom(mag, IsNegative(Desc), out) ? out : 0;
}

std::int64_t NumberTextToMoney(const TValDesc& Desc) {
    std::uint64_t mag = 0;
    int digits = 0;
    const size_t n = Desc.Text.size();
    // Integer digits are read only up to the point.
    const size_t stop = Desc.PointPos ? static_cast<size_t>(Desc.PointPos - 1) : n;
    if (Desc.IntDigitPos) {
        for (size_t i = static_cast<size_t>(Desc.IntDigitPos - 1); i < stop; ++i) {
            const char c = Desc.Text[i];
            if (c == ',') continue;
            if (c < '0' || c > '9') break;
            // More than 17 integer digits gives 0.
            if (++digits > kMaxMoneyDigits) return 0;
            mag = mag * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    // Exactly two places after the point: missing ones count 0, further ones are cut.
    for (size_t k = 1; k <= 2; ++k) {
        int d = 0;
        if (Desc.PointPos) {
            const size_t i = static_cast<size_t>(Desc.PointPos - 1) + k;
            if (i < n && Desc.Text[i] >= '0' && Desc.Text[i] <= '9') d = Desc.Text[i] - '0';
        }
        // E.g. "$1,234.5" gives 1234, then 12345, then 123450 hundredths; "$.5" gives 50.
        mag = mag * 10 + static_cast<std::uint64_t>(d);
    }
    std::int64_t out = 0;
    return SignedFrom(mag, IsNegative(Desc), out) ? out : 0;
}

double NumberTextToDouble(const TValDesc& Desc) {
    // Text with no digit on either side of the point, such as ".", is 0.
    if (!Desc.IntDigitPos && !Desc.FracDigitPos) return 0;
    // The value is rounded once from the decimal text, so a huge exponent or a very long digit
    // run cannot hang or lose more than the last bit: at most kMaxSig significant digits are
    // kept (more cannot change a double), integer digits cut off move into the exponent.
    constexpr int kMaxSig = 800;
    const std::string& t = Desc.Text;
    const size_t n = t.size();
    const size_t point = Desc.PointPos ? static_cast<size_t>(Desc.PointPos - 1) : n;
    const size_t expMark = Desc.ExpMarkPos ? static_cast<size_t>(Desc.ExpMarkPos - 1) : n;
    std::string num;
    num.reserve(kMaxSig + 32);
    int sig = 0;
    long long exponent = 0;
    // Leading zeros of the integer part are dropped and not counted; once 800 integer digits are
    // kept, each further one adds one to the exponent instead.
    bool leading = true;
    for (size_t i = Desc.IntDigitPos ? static_cast<size_t>(Desc.IntDigitPos - 1) : point; i < point && i < expMark;
         ++i) {
        const char c = t[i];
        if (c < '0' || c > '9') continue;  // commas
        if (leading && c == '0') continue;
        leading = false;
        if (sig < kMaxSig) {
            num.push_back(c);
            ++sig;
        } else {
            ++exponent;
        }
    }
    // With no significant integer digit the mantissa starts "0.", so fraction digits keep their
    // place.
    if (num.empty()) num.push_back('0');
    num.push_back('.');
    for (size_t i = point + 1; i < expMark && i < n; ++i) {
        const char c = t[i];
        if (c < '0' || c > '9') break;
        if (sig < kMaxSig) {
            num.push_back(c);
            // Fraction zeros before the first significant digit are kept (they fix the scale) but
            // not counted in sig; after 800 significant digits further fraction digits are
            // dropped.
            if (!(leading && c == '0')) {
                leading = false;
                ++sig;
            }
        }
    }
    if (Desc.ExpDigitPos) {
        long long e = 0;
        for (size_t i = static_cast<size_t>(Desc.ExpDigitPos - 1); i < n; ++i) {
            const char c = t[i];
            if (c < '0' || c > '9') continue;
            // The exponent stops growing past 10^8, which keeps the long long from overflowing on
            // very long digit runs.
            if (e < 100000000) e = e * 10 + (c - '0');
        }
        const bool negExp = Desc.ExpSignPos && t[static_cast<size_t>(Desc.ExpSignPos - 1)] == '-';
        exponent += negExp ? -e : e;
    }
    // Clamped to at most six digits so the built string stays short; strtod_l gives infinity or
    // zero for values beyond the double range.
    if (exponent > 999999) exponent = 999999;
    if (exponent < -999999) exponent = -999999;
    num.push_back('e');
    num.append(std::to_string(exponent));
    // E.g. "-1,234.5e-3" builds "1234.5e-3", read as 1.2345 and negated to -1.2345.
    double v = strtod_l(num.c_str(), nullptr, CLocale());
    return IsNegative(Desc) ? -v : v;
}

// Desc must come from ClassifyNumberText, since the kind is read back from its positions. For kind
// 4 the value is the length of the trimmed text; for kind 0 it stays 0.
int NumberTextValue(const TValDesc& Desc, TNumberValue& Value) {
    const int kind = OwnKind(Desc);
    Value.AsInt64 = 0;
    switch (kind) {
    case 1: Value.AsInt64 = NumberTextToInt64(Desc); break;
    case 2: Value.AsDouble = NumberTextToDouble(Desc); break;
    case 3: Value.AsInt64 = NumberTextToMoney(Desc); break;
    case 4: Value.AsInt64 = static_cast<std::int64_t>(Desc.Text.size()); break;
    default: break;
    }
    return kind;
}

// Converts between integer (1), decimal (2) and money in hundredths (3); answers false, with
// Out.AsInt64 0, for an unknown kind or a result outside Int64.
bool ConvertNumberKind(TNumberValue Value, int FromKind, int ToKind, TNumberValue& Out) {
    Out.AsInt64 = 0;
    if (FromKind < 1 || FromKind > 3) return false;
    switch (ToKind) {
    case 1:
        if (FromKind == 1) {
            Out.AsInt64 = Value.AsInt64;
        } else if (FromKind == 3) {
            // Hundredths to units, to the nearest with ties to even.
            const std::int64_t v = Value.AsInt64;
            // C++ division truncates toward zero and the remainder takes the sign of v, so the two
            // branches mirror each other. E.g. 250 gives 2, 350 gives 4, -250 gives -2, -351 gives
            // -4.
            std::int64_t q = v / 100, r = v % 100;
            if (r > 50 || (r == 50 && (q & 1)))
                ++q;
            else if (r < -50 || (r == -50 && (q & 1)))
                --q;
            Out.AsInt64 = q;
        } else {
            std::int64_t r;
            if (!RoundToInt64(Value.AsDouble, r)) return false;
            Out.AsInt64 = r;
        }
        return true;
    case 2:
        // Int64 values beyond 2^53 round to the nearest double.
        if (FromKind == 1)
            Out.AsDouble = static_cast<double>(Value.AsInt64);
        else if (FromKind == 3)
            Out.AsDouble = HundredthsToDouble(Value.AsInt64);
        else
            Out.AsDouble = Value.AsDouble;
        return true;
    case 3:
        if (FromKind == 3) {
            Out.AsInt64 = Value.AsInt64;
        } else if (FromKind == 1) {
            std::int64_t r;
            // Fails for magnitudes above the Int64 maximum divided by 100, about 9.2e16.
            if (__builtin_mul_overflow(Value.AsInt64, std::int64_t{100}, &r)) return false;
            Out.AsInt64 = r;
        } else {
            std::int64_t r;
            // The product is rounded once as a double before it is rounded to a whole count of
            // hundredths.
            if (!RoundToInt64(Value.AsDouble * 100.0, r)) return false;
            Out.AsInt64 = r;
        }
        return true;
    default: return false;
    }
}

int ParseNumberText(std::string_view Text, int Kind, TNumberValue& Value) {
    TValDesc desc;
    const int kind = ClassifyNumberText(Text, desc);
    Value.AsInt64 = 0;
    // Kind 4 asks only for a length: -1 for empty input, else the trimmed length, so all-blank
    // input gives 0; the text's own kind is still returned.
    if (Kind == 4) {
        Value.AsInt64 = Text.empty() ? -1 : static_cast<std::int64_t>(desc.Text.size());
        return kind;
    }
    // The text's own kind is returned in every case; Value stays 0 when the text is empty or no
    // number, or the requested kind is unknown.
    if (kind == 0 || kind == 4 || Kind < 1 || Kind > 3) return kind;
    TNumberValue own;
    NumberTextValue(desc, own);
    // A failed conversion leaves Value 0, as ConvertNumberKind clears it first. E.g. "$12.34"
    // asked as kind 1 gives 1234 hundredths, rounded to 12, and the call returns 3.
    ConvertNumberKind(own, kind, Kind, Value);
    return kind;
}
