// Text helpers of the interpreter's units.
#include "formprog/FP_Text.h"

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"

TFields Split_Fields(std::string_view Line, char Delim) {
    const char D[2] = {Delim, 0};
    const int Count = SplitToSlot1(Line, std::string_view(D, 1));
    TFields F;
    F.reserve(Count + 1);
    F.emplace_back();
    for (int i = 1; i <= Count; ++i) F.push_back(SlotField(FieldSlot1, i));
    return F;
}

TFields Split_Padded(std::string_view Line, int Count) {
    std::string L(Line);
    L.append(static_cast<std::size_t>(Count), ',');
    return Split_Fields(L);
}

void Set_Fld(TFields& F, int N, std::string Value) {
    if (N < 1) return;
    if (static_cast<int>(F.size()) <= N) F.resize(N + 1);
    F[N] = std::move(Value);
}

std::string Join_Quoted(const TFields& F, int Count) {
    std::string S;
    for (int i = 1; i <= Count; ++i) {
        if (i > 1) S += ',';
        S += QuoteCsvField(Fld(F, i));
    }
    return S;
}

std::string Join_Plain(const TFields& F, int Count) {
    std::string S;
    for (int i = 1; i <= Count; ++i) {
        if (i > 1) S += ',';
        S += Fld(F, i);
    }
    return S;
}

std::string Upper_Ascii(std::string_view S) {
    std::string U(S);
    for (std::size_t i = 0; i < U.size(); ++i) {
        const auto b = static_cast<unsigned char>(U[i]);
        if (IsLeadByte(b)) {
            ++i;
            continue;
        }
        if (b >= 'a' && b <= 'z') U[i] = static_cast<char>(b - 32);
    }
    return U;
}

std::vector<std::string> Split_Lines(std::string_view Text) {
    std::vector<std::string> Lines;
    const char* P = Text.data();
    int Len = static_cast<int>(Text.size());
    int Start = 0, LineLen = 0;
    while (NextLine(P, Len, Start, LineLen)) {
        std::string_view L(P + Start, static_cast<std::size_t>(LineLen));
        if (L.size() >= 2 && L.substr(L.size() - 2) == "\r\n") L.remove_suffix(2);
        else if (!L.empty() && (L.back() == '\r' || L.back() == '\n')) L.remove_suffix(1);
        Lines.emplace_back(L);
        P += Start + LineLen;
        Len -= Start + LineLen;
        if (LineLen <= 0) break;
    }
    return Lines;
}

std::string Trim_Ctl(std::string_view S) {
    std::size_t a = 0, b = S.size();
    while (a < b && static_cast<unsigned char>(S[a]) <= 0x20) ++a;
    while (b > a && static_cast<unsigned char>(S[b - 1]) <= 0x20) --b;
    return std::string(S.substr(a, b - a));
}
