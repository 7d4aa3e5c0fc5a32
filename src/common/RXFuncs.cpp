// Compare modes, Shift-JIS characters and the character folds.
#include "common/RXFuncs.h"

#include <cstring>

namespace {

// Process-wide compare state. Before the first SetCompareMode the stored mode reads 1 while
// matching is exact with both flags off.
unsigned char gCompareMode = 1;
// Set by modes 1 to 4 and read through BlankHalfChars; nothing in this file reads it.
bool gBlankHalfChars = false;
// Lets NextChar join a kana base byte with a following mark byte into one two-byte character, and
// lets PutChar shift the following bytes when a character changes width.
bool gKanaPairs = false;
// How far CompareChar folds before comparing: case from 1, width from 2, kana at 3; 0 and the -1
// of other modes both compare exactly.
int gFoldLevel = 0;

// Bytes NextChar accepts as the first byte of a kana pair.
inline bool IsKanaBase(unsigned char b) { return b == 0xB3 || (b >= 0xB6 && b <= 0xC4) || (b >= 0xCA && b <= 0xCE); }
// Bytes accepted as the second byte of such a pair.
inline bool IsKanaMark(unsigned char b) { return (b >= 0xA7 && b <= 0xAE) || b == 0xDE || b == 0xDF; }

// Width follows from Second alone, 0 meaning one byte; First is unused.
inline int WidthOf(unsigned char First, unsigned char Second) { return Second != 0 ? 2 : 1; }

// Row 81 symbols to their one-byte forms (0: unchanged).
// clang-format off
unsigned char Row81ToHalf(unsigned char t) {
    // Second bytes not listed, such as 0x4C, give 0, and FoldWidth then keeps the character at two
    // bytes.
    switch (t) {
    case 0x40: return 0x20; case 0x41: return 0xA4; case 0x42: return 0xA1; case 0x43: return 0x2C;
    case 0x44: return 0x2E; case 0x45: return 0xA5; case 0x46: return 0x3A; case 0x47: return 0x3B;
    case 0x48: return 0x3F; case 0x49: return 0x21; case 0x4A: return 0xDE; case 0x4B: return 0xDF;
    case 0x4D: return 0x60; case 0x4F: return 0x5E; case 0x50: return 0x7E; case 0x51: return 0x5F;
    case 0x5B: return 0xB0; case 0x5E: return 0x2F; case 0x62: return 0x7C; case 0x66: return 0x27;
    case 0x68: return 0x22; case 0x69: return 0x28; case 0x6A: return 0x29; case 0x6D: return 0x5B;
    case 0x6E: return 0x5D; case 0x6F: return 0x7B; case 0x70: return 0x7D; case 0x75: return 0xA2;
    case 0x76: return 0xA3; case 0x7B: return 0x2B; case 0x7C: return 0x2D; case 0x81: return 0x3D;
    case 0x83: return 0x3C; case 0x84: return 0x3E; case 0x8F: return 0x5C; case 0x90: return 0x24;
    case 0x93: return 0x25; case 0x94: return 0x23; case 0x95: return 0x26; case 0x96: return 0x2A;
    case 0x97: return 0x40;
    default: return 0;
    }
}
// clang-format on

// Full-width katakana 83 40 .. 83 96 to half-width: base byte and mark (0: none).
// A base of 0 means the katakana has no half-width form and stays.
struct HalfKana {
    // With mark 0 the result is one byte; with a mark it is a two-byte kana pair whose first byte
    // is no lead byte.
    unsigned char base, mark;
};
// clang-format off
constexpr HalfKana kKatakanaToHalf[0x57] = {
    {0xA7, 0}, {0xB1, 0}, {0xA8, 0}, {0xB2, 0}, {0xA9, 0}, {0xB3, 0}, {0xAA, 0}, {0xB4, 0},  // 40-47
    {0xAB, 0}, {0xB5, 0}, {0xB6, 0}, {0xB6, 0xDE}, {0xB7, 0}, {0xB7, 0xDE}, {0xB8, 0}, {0xB8, 0xDE},  // 48-4F
    {0xB9, 0}, {0xB9, 0xDE}, {0xBA, 0}, {0xBA, 0xDE}, {0xBB, 0}, {0xBB, 0xDE}, {0xBC, 0}, {0xBC, 0xDE},  // 50-57
    {0xBD, 0}, {0xBD, 0xDE}, {0xBE, 0}, {0xBE, 0xDE}, {0xBF, 0}, {0xBF, 0xDE}, {0xC0, 0}, {0xC0, 0xDE},  // 58-5F
    {0xC1, 0}, {0xC1, 0xDE}, {0xAF, 0}, {0xC2, 0}, {0xC2, 0xDE}, {0xC3, 0}, {0xC3, 0xDE}, {0xC4, 0},  // 60-67
    {0xC4, 0xDE}, {0xC5, 0}, {0xC6, 0}, {0xC7, 0}, {0xC8, 0}, {0xC9, 0}, {0xCA, 0}, {0xCA, 0xDE},  // 68-6F
    {0xCA, 0xDF}, {0xCB, 0}, {0xCB, 0xDE}, {0xCB, 0xDF}, {0xCC, 0}, {0xCC, 0xDE}, {0xCC, 0xDF}, {0xCD, 0},  // 70-77
    {0xCD, 0xDE}, {0xCD, 0xDF}, {0xCE, 0}, {0xCE, 0xDE}, {0xCE, 0xDF}, {0xCF, 0}, {0xD0, 0}, {0, 0},  // 78-7F
    {0xD1, 0}, {0xD2, 0}, {0xD3, 0}, {0xAC, 0}, {0xD4, 0}, {0xAD, 0}, {0xD5, 0}, {0xAE, 0},  // 80-87
    {0xD6, 0}, {0xD7, 0}, {0xD8, 0}, {0xD9, 0}, {0xDA, 0}, {0xDB, 0}, {0, 0}, {0xDC, 0},  // 88-8F
    {0, 0}, {0, 0}, {0xA6, 0}, {0xDD, 0}, {0xB3, 0xDE}, {0, 0}, {0, 0},  // 90-96
};
// clang-format on

}  // namespace

// Stores the whole byte but chooses the flags from its low seven bits, so 0x82 acts as mode 2
// while 0x82 is what the next call returns. Returning the previous mode lets a caller restore it
// with a second call.
unsigned char SetCompareMode(unsigned char Mode) {
    unsigned char old = gCompareMode;
    gCompareMode = Mode;
    switch (Mode & 0x7F) {
    case 1:
        gBlankHalfChars = true;
        gKanaPairs = false;
        gFoldLevel = 0;
        break;
    case 2:
        gBlankHalfChars = true;
        gKanaPairs = false;
        gFoldLevel = 1;
        break;
    case 3:
        gBlankHalfChars = true;
        gKanaPairs = true;
        gFoldLevel = 2;
        break;
    case 4:
        gBlankHalfChars = true;
        gKanaPairs = true;
        gFoldLevel = 3;
        break;
    // Mode 0 and low-bit values above 4 land here: both flags off and no folding.
    default:
        gBlankHalfChars = false;
        gKanaPairs = false;
        gFoldLevel = -1;
        break;
    }
    return old;
}

// Read-only views of the flags that SetCompareMode sets.
bool BlankHalfChars() { return gBlankHalfChars; }
bool KanaPairs() { return gKanaPairs; }
int FoldLevel() { return gFoldLevel; }

// Reads one character at P into First and Second and answers its width in bytes. A lead byte takes
// the next byte as its second whatever that byte is. With no bytes left it answers a blank of
// width 0, which loops such as IndexOfChar never reach because they test the length first.
int NextChar(const char* P, int Len, unsigned char& First, unsigned char& Second) {
    if (Len <= 0) {
        First = 0x20;
        Second = 0;
        return 0;
    }
    const auto b = static_cast<unsigned char>(P[0]);
    First = b;
    if (Len >= 2) {
        const auto n = static_cast<unsigned char>(P[1]);
        // E.g. with kana pairs on, B6 DE reads as First 0xB6, Second 0xDE, width 2; with them off,
        // 0xB6 alone with width 1.
        if (platform::IsCp932LeadByte(b) || (gKanaPairs && IsKanaBase(b) && IsKanaMark(n))) {
            Second = n;
            return 2;
        }
    }
    // A lead byte in the last position is a character of one byte: nothing follows it.
    Second = 0;
    return 1;
}

// Folds one character in place and answers its width, which folding never changes.
int FoldCase(unsigned char& First, unsigned char& Second) {
    if (!platform::IsCp932LeadByte(First)) {
        // Only a single byte is raised, so a kana pair (Second not 0) is left alone.
        if (Second == 0 && First >= 'a' && First <= 'z') First = static_cast<unsigned char>(First - 0x20);
        return WidthOf(First, Second);
    }
    // Each lead-byte range moves by a fixed offset onto its counterpart. Row 84 is split because
    // second byte 0x7F is skipped: 70..7E minus 0x30 gives 40..4E and 80..91 minus 0x31 gives
    // 4F..60, one unbroken run.
    if (First == 0x82 && Second >= 0x81 && Second <= 0x9A)
        Second = static_cast<unsigned char>(Second - 0x21);
    else if (First == 0x83 && Second >= 0xBF && Second <= 0xD6)
        Second = static_cast<unsigned char>(Second - 0x20);
    else if (First == 0x84 && Second >= 0x70 && Second <= 0x7E)
        Second = static_cast<unsigned char>(Second - 0x30);
    else if (First == 0x84 && Second >= 0x80 && Second <= 0x91)
        Second = static_cast<unsigned char>(Second - 0x31);
    return WidthOf(First, Second);
}

// Turns a double-byte character into its one-byte form where one exists, else leaves it and
// answers 2; katakana may become a base byte plus a mark, still width 2.
int FoldWidth(unsigned char& First, unsigned char& Second) {
    if (!platform::IsCp932LeadByte(First) || Second == 0) return WidthOf(First, Second);
    if (First == 0x81) {
        if (unsigned char h = Row81ToHalf(Second)) {
            First = h;
            Second = 0;
            return 1;
        }
    } else if (First == 0x82) {
        // 4F..58 minus 0x1F gives 0x30..0x39, and 60..79 gives 0x41..0x5A.
        if ((Second >= 0x4F && Second <= 0x58) || (Second >= 0x60 && Second <= 0x79)) {
            First = static_cast<unsigned char>(Second - 0x1F);
            Second = 0;
            return 1;
        }
        // 81..9A minus 0x20 gives 0x61..0x7A, which FoldCase then raises to 0x41..0x5A.
        if (Second >= 0x81 && Second <= 0x9A) {
            First = static_cast<unsigned char>(Second - 0x20);
            Second = 0;
            return 1;
        }
    } else if (First == 0x83 && Second >= 0x40 && Second <= 0x96) {
        // Second is at most 0x96 here, so the index stays within the 0x57 entries.
        const HalfKana& k = kKatakanaToHalf[Second - 0x40];
        if (k.base != 0) {
            First = k.base;
            Second = k.mark;
            return WidthOf(First, Second);
        }
    }
    return 2;
}

// Maps variant characters onto one representative so they compare equal; row 82 is first moved
// into row 83 and then falls through into the row-83 folds.
int FoldKana(unsigned char& First, unsigned char& Second) {
    if (!platform::IsCp932LeadByte(First)) {
        static constexpr unsigned char kHalf[0x11] = {0x20, '.',  '[',  ']',  ',',  '/',  0xB5, 0xB1, 0xB2,
                                                      0xB3, 0xB4, 0xB5, 0xD4, 0xD5, 0xD6, 0xC2, '-'};
        // 0xA0..0xB0 are 17 bytes, one per table entry.
        if (First >= 0xA0 && First <= 0xB0) First = kHalf[First - 0xA0];
        return WidthOf(First, Second);
    }
    // A lead byte read without a second byte stays as it is, width 1.
    if (Second == 0) return 1;
    if (First == 0x81) {
        switch (Second) {
        case 0x41: Second = 0x43; break;
        case 0x42: Second = 0x44; break;
        case 0x45: Second = 0x5E; break;
        case 0x5B: Second = 0x7C; break;
        case 0x75: Second = 0x6D; break;
        case 0x76: Second = 0x6E; break;
        default: break;
        }
        return 2;
    }
    if (First == 0x82) {
        // Two offsets because row 83 skips 0x7F: 9F..DD minus 0x5F gives 40..7E, DE..F1 minus 0x5E
        // gives 80..93; e.g. 82 DE becomes 83 80.
        if (Second >= 0x9F && Second <= 0xDD) {
            First = 0x83;
            Second = static_cast<unsigned char>(Second - 0x5F);
        } else if (Second >= 0xDE && Second <= 0xF1) {
            First = 0x83;
            Second = static_cast<unsigned char>(Second - 0x5E);
        } else {
            return 2;
        }
    }
    if (First == 0x83) {
        switch (Second) {
        case 0x40:
        case 0x42:
        case 0x44:
        case 0x46:
        case 0x48:  // small a i u e o
        case 0x62:
        case 0x83:
        case 0x85:
        case 0x87:
        case 0x8E:  // small tsu ya yu yo wa
            Second = static_cast<unsigned char>(Second + 1);
            break;
        case 0x95: Second = 0x4A; break;  // small ka
        case 0x96: Second = 0x50; break;  // small ke
        case 0x90: Second = 0x43; break;  // wi -> i
        case 0x91: Second = 0x47; break;  // we -> e
        case 0x92: Second = 0x49; break;  // wo -> o
        case 0x94: Second = 0x75; break;  // vu -> bu
        default: break;
        }
    }
    return 2;
}

// Answers 0 when the characters match under the current fold level and 1 otherwise, with no
// ordering. Kana folds run first, then width, then case, so each step feeds the next: at level 2,
// 82 81 becomes 0x61 by width and 0x41 by case, equal to a plain 'A'. The parameters are copies,
// so the callers' characters stay unchanged.
int CompareChar(unsigned char First1, unsigned char Second1, unsigned char First2, unsigned char Second2) {
    if (gFoldLevel >= 1) {
        if (gFoldLevel >= 3) {
            FoldKana(First1, Second1);
            FoldKana(First2, Second2);
        }
        if (gFoldLevel >= 2) {
            FoldWidth(First1, Second1);
            FoldWidth(First2, Second2);
        }
        FoldCase(First1, Second1);
        FoldCase(First2, Second2);
    }
    return (First1 == First2 && Second1 == Second2) ? 0 : 1;
}

// Answers the character index, not the byte offset, of the first character of Set that CompareChar
// finds equal to First and Second, or -1 when none is.
int IndexOfChar(const char* Set, int SetLen, unsigned char First, unsigned char Second) {
    int index = 0;
    for (int i = 0; i < SetLen; ++index) {
        unsigned char f, s;
        int w = NextChar(Set + i, SetLen - i, f, s);
        if (CompareChar(f, s, First, Second) == 0) return index;
        i += w;
    }
    return -1;
}

// Fills First and Second with character number Index of Set and answers its width; past the end it
// gives a blank of width 1, and for a negative Index it answers 0 and leaves First and Second
// untouched.
int CharAtIndex(const char* Set, int SetLen, unsigned char& First, unsigned char& Second, int Index) {
    if (Index < 0) return 0;
    int i = 0;
    for (int n = 0; i < SetLen; ++n) {
        unsigned char f, s;
        int w = NextChar(Set + i, SetLen - i, f, s);
        if (n == Index) {
            First = f;
            Second = s;
            return w;
        }
        i += w;
    }
    First = 0x20;
    Second = 0;
    return 1;
}

// Writes a character over an old one of OldWidth bytes at P and answers how many bytes it now
// takes, so the caller can step past it; RestLen counts the bytes from P to the end of the text.
int PutChar(char* P, int RestLen, unsigned char First, unsigned char Second, int OldWidth) {
    int newWidth = WidthOf(First, Second);
    // A lead byte without its second byte would pair with whatever follows it: write a blank.
    if (newWidth == 1 && platform::IsCp932LeadByte(First)) First = 0x20;
    // Growing from one byte to two: with kana pairs the following bytes move up one place; without
    // them the byte becomes a blank and the width stays 1.
    if (newWidth == 2 && OldWidth == 1) {
        if (gKanaPairs) {
            if (RestLen > 1) std::memmove(P + 2, P + 1, static_cast<size_t>(RestLen - 1));
            P[0] = static_cast<char>(First);
            P[1] = static_cast<char>(Second);
            return 2;
        }
        // Without kana pairs (also in mode 0) the one byte cannot hold the character.
        P[0] = ' ';
        return 1;
    }
    // Shrinking from two bytes to one: with kana pairs the following bytes move down; without them
    // the second byte becomes a blank and the width stays 2.
    if (newWidth == 1 && OldWidth == 2) {
        if (gKanaPairs) {
            if (RestLen > 2) std::memmove(P + 1, P + 2, static_cast<size_t>(RestLen - 2));
            P[0] = static_cast<char>(First);
            return 1;
        }
        P[0] = static_cast<char>(First);
        P[1] = ' ';
        return 2;
    }
    P[0] = static_cast<char>(First);
    if (newWidth == 2) P[1] = static_cast<char>(Second);
    return newWidth;
}

// Answers 0 for a single byte, 1 for the first byte of a double-byte character and 2 for its
// second, without scanning from the start of P. Bytes with lead-byte values just before Index are
// counted back; an odd run means the last of them pairs with the byte at Index. E.g. for 81 81 41,
// Index 1 gives 2 and Index 2 gives 0. Kana pairs are not considered.
int ByteClassAt(const char* P, int Index) {
    if (Index < 0) return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(P);
    int run = 0;
    for (int j = Index - 1; j >= 0 && platform::IsCp932LeadByte(u[j]); --j) ++run;
    if (run & 1) return 2;
    return platform::IsCp932LeadByte(u[Index]) ? 1 : 0;
}

// Folds case in place over Len bytes; widths never change, so the text keeps its length. A lone
// lead byte at the end is blanked, as in PutChar.
void FoldCaseBuffer(char* Buf, int Len) {
    for (int i = 0; i < Len;) {
        unsigned char f, s;
        int w = NextChar(Buf + i, Len - i, f, s);
        if (w == 1 && platform::IsCp932LeadByte(f)) {
            Buf[i] = ' ';
        } else {
            FoldCase(f, s);
            Buf[i] = static_cast<char>(f);
            if (w == 2) Buf[i + 1] = static_cast<char>(s);
        }
        i += w;
    }
}
