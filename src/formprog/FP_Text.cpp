// Text helpers of the interpreter's units.
#include "formprog/FP_Text.h"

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
    if (Count <= 0) return Split_Fields(L);
    // One comma split: when it cuts a field of its own (the last one, empty), each further
    // comma adds one empty field, so they are added without being split.
    L.push_back(',');
    TFields F = Split_Fields(L);
    if (F.back().empty()) {
        F.resize(F.size() + static_cast<std::size_t>(Count) - 1);
        return F;
    }
    // The line ends inside a quoted run or on a lead byte: the commas join its last field.
    L.append(static_cast<std::size_t>(Count) - 1, ',');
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
