// Shift-JIS characters, words, search and editing (unit RXFuncs).
//
// All texts are code-page-932 byte strings. Buffer routines take a pointer and a byte length
// and answer 0-based offsets (-1: not found); string routines answer 1-based positions (0: not
// found). Every routine steps whole characters and never reads past the given length: a lead
// byte in the last position is a character of its own with Second = 0.
//
// Matching follows the process-wide compare mode set by SetCompareMode:
//   1 exact, 2 letters regardless of case, 3 also full-width = half-width (kana pairs on,
//   81 40 separates words), 4 also hiragana = katakana and small kana = ordinary kana,
//   0 and every other value exact without half-character blanking.
#pragma once

#include "platform/Cp932.h"  // the lead-byte test, platform::IsCp932LeadByte

#include <string>
#include <string_view>

// ---------------------------------------------------------------- compare mode, characters

// Stores the mode byte, sets the flags from it and answers the previous mode byte
// (1 before the first call, although matching is then exact as in mode 0).
unsigned char SetCompareMode(unsigned char Mode);

// The flags of the current mode, for routines elsewhere that act on them.
bool BlankHalfChars();  // a double-byte character cut in half by an edit becomes a blank
bool KanaPairs();       // a voiceable half-width kana + voicing mark is one character
int FoldLevel();        // -1..3: >= 1 case, >= 2 width, >= 3 kana

// Width (1 or 2) of the character at P within Len bytes; 0 for Len <= 0 (First = blank).
int NextChar(const char* P, int Len, unsigned char& First, unsigned char& Second);

// 0 when equal after the folds of the current mode, nonzero otherwise.
int CompareChar(unsigned char First1, unsigned char Second1, unsigned char First2, unsigned char Second2);

// 0-based character index in Set of the first character equal to (First, Second); -1 if none.
int IndexOfChar(const char* Set, int SetLen, unsigned char First, unsigned char Second);

// The character at a 0-based character index of Set and its width; a blank of width 1 past
// the end; Index < 0 answers 0 and leaves First and Second alone.
int CharAtIndex(const char* Set, int SetLen, unsigned char& First, unsigned char& Second, int Index);

// Writes (First, Second) over the character of width OldWidth at P; RestLen = bytes from P to
// the end of the text. Under KanaPairs the rest may move by one byte (the buffer must have one
// spare byte after the text for growth). Answers the width written.
int PutChar(char* P, int RestLen, unsigned char First, unsigned char Second, int OldWidth);

// Class of the byte at a 0-based index: 0 single, 1 lead, 2 trail. Reads P[0..Index] only.
int ByteClassAt(const char* P, int Index);

// Folds of one character in place; each answers the character's width afterwards.
int FoldCase(unsigned char& First, unsigned char& Second);
int FoldWidth(unsigned char& First, unsigned char& Second);
int FoldKana(unsigned char& First, unsigned char& Second);

// FoldCase on every character of a buffer; a lead byte in the last position becomes a blank.
void FoldCaseBuffer(char* Buf, int Len);

// ---------------------------------------------------------------- words and search: buffers

bool NextWord(const char* P, int Len, int& Start, int& WordLen);
int WordBounds(const char* P, int Len, int N, int& Start, int& WordLen);

// The bounds of item N (1-based) of a buffer whose items Next (NextWord, NextLine) finds one
// after another: answers N, or 0 with empty bounds when there are fewer; N <= 0 answers the
// number of items with the bounds of the last.
template <class NextItem>
int ItemBounds(const char* P, int Len, int N, int& Start, int& ItemLen, NextItem Next) {
    int pos = 0, count = 0, lastStart = 0, lastLen = 0;
    int s = 0, l = 0;
    while (pos < Len && Next(P + pos, Len - pos, s, l)) {
        ++count;
        lastStart = pos + s;
        lastLen = l;
        if (N > 0 && count == N) {
            Start = lastStart;
            ItemLen = lastLen;
            return N;
        }
        pos = lastStart + l;
    }
    if (N > 0) {
        Start = 0;
        ItemLen = 0;
        return 0;
    }
    Start = lastStart;
    ItemLen = lastLen;
    return count;
}
int WordsWidth(const char* P, int Len, int MaxWidth, int& Count);
int MatchPrefix(const char* Pat, const char* Buf, int PatLen, int BufLen);
int FindInBuffer(const char* Pat, const char* Buf, int PatLen, int BufLen);
int FindInBufferOutsideQuotes(const char* Pat, const char* Buf, int PatLen, int BufLen, char QuoteChar);
int MatchWordSeq(const char* A, const char* B, int LenA, int LenB);

// ---------------------------------------------------------------- words and search: strings

std::string GetWord(std::string_view S, int N);
int WordCount(std::string_view S);
int FindWordSeq(std::string_view S, std::string_view Phrase);
std::string DeleteWords(std::string_view S, int N, int Count);
std::string RespaceWords(std::string_view S, int Gap, char FillChar);
int PosFrom(std::string_view Sub, std::string_view S, int Start);
int LastPos(std::string_view Sub, std::string_view S, int Limit);
int PosOutsideQuotes(std::string_view Sub, std::string_view S, int Start, char QuoteChar);
bool IsAbbreviation(std::string_view Word, std::string_view Abbrev, int MinLen);

// ---------------------------------------------------------------- editing

// Cuts S at DelimChar into Outputs[0..N-1], the rest after the N-th delimiter into Outputs[N]
// (Outputs holds N + 1 strings). Answers the number of fields found (N + 1 with a rest).
int SplitIntoFields(std::string_view S, char DelimChar, std::string* Outputs, int N);
std::string DeleteChars(std::string_view S, int Pos, int Count);
int OverwriteAt(std::string_view Text, std::string& Line, int Col, int GrowStep);
int OverwriteBytesAt(const char* P, int Len, std::string& Line, int Col, int GrowStep);
std::string QuoteText(std::string_view S, char QuoteChar);
std::string UnquoteText(std::string_view S, char QuoteChar);
std::string TranslateChars(std::string_view S, std::string_view ToSet, std::string_view FromSet);
std::string TranslateInQuotes(std::string_view S, char QuoteChar, std::string_view ToSet, std::string_view FromSet);
std::string ReverseChars(std::string_view S);
