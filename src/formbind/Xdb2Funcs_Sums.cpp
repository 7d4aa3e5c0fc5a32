// The group sums: the integer values shown by the field controls of one group and sub-group
// added up. Each value must be a whole 64-bit integer once its commas are gone, and the sum is
// kept in 64 bits: a total is itself a value of the totals after it (総合計 of 交通費計 and the
// others, 請求金額 of 総合計), so every step of the chain reads what the one before it showed.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "common/Y_Utility2.h"
#include "fieldctrls/Xdb2Edits.h"
#include "formbind/Xdb2Funcs.h"

namespace {

constexpr int AnyGroup = -9999;

template <class... Fs>
struct TOverloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
TOverloaded(Fs...) -> TOverloaded<Fs...>;

bool InGroup(int GroupNo, int SubNo, int G, int S) {
    G = std::abs(G), S = std::abs(S);
    return (GroupNo == AnyGroup || G == GroupNo) && (SubNo == AnyGroup || S == SubNo);
}

std::optional<std::int64_t> SignedValueOf(bool NumPlus, std::string_view Text, int Absolute) {
    std::int64_t V = 0;
    if (!TryStrToInt64(ReplaceAll(Text, ",", ""), V)) return std::nullopt;
    if (NumPlus || Absolute) return V;
    if (V == std::numeric_limits<std::int64_t>::min()) return std::nullopt;  // no 64-bit negation
    return -V;
}

}  // namespace

std::string xdb2_SignedValue(bool NumPlus, std::string_view Text, int Absolute) {
    const std::string D = ReplaceAll(Text, ",", "");
    const std::optional<std::int64_t> V = SignedValueOf(NumPlus, D, Absolute);
    if (!V) return {};
    return NumPlus ? D : CvtIntToStr(*V);
}

// The bound edits carry no NumPlus: they count with the sign of the label visited last before
// them in component order (True before the first label).
std::string xdb2_GroupSum(TXdb2Form& Form, int GroupNo, int SubNo, int Absolute) {
    std::int64_t Sum = 0;
    bool Counted = false;
    bool Overflow = false;
    bool Sign = true;
    auto Count = [&](int G, int S, auto&& TextOf) {
        if (!InGroup(GroupNo, SubNo, G, S)) return;
        if (const auto V = SignedValueOf(Sign, TextOf(), Absolute)) {
            Overflow = Overflow || __builtin_add_overflow(Sum, *V, &Sum);
            Counted = true;
        }
    };
    auto CountEdit = [&](auto* E) { Count(E->Binding.GroupNo, E->Binding.GroupSubNo, [&] { return E->Text(); }); };
    Form.ForEachOf<Txdb2Label, Txdb2LEdit, Txdb2CEdit, Txdb2REdit, Txdb2NumEdit>(
        TOverloaded{[&](Txdb2Label* L) {
                        Sign = L->NumPlus;
                        Count(L->GroupNo, L->GroupSubNo, [&]() -> const std::string& { return L->Caption(); });
                    },
                    [&](Txdb2LEdit* E) { CountEdit(E); }, [&](Txdb2CEdit* E) { CountEdit(E); },
                    [&](Txdb2REdit* E) { CountEdit(E); }, [&](Txdb2NumEdit* E) { CountEdit(E); }});
    // Beyond 64 bits there is no sum to show (only values no amount field takes get there).
    return Counted && !Overflow ? CvtIntToStr(Sum) : std::string();
}
