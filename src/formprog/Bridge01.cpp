// The form-kind table.
#include "formprog/Bridge01.h"

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formprog/U_9_99.h"

// The table has exactly one entry, for kind 9 and number 99.
TFormEntry Form_Table[1][1];

TFormEntry* Form_Entry(int Kind, int Number) {
    // The only pair in range, 9 and 99, maps to [0][0].
    if (Kind != 9 || Number != 99) return nullptr;
    return &Form_Table[Kind - 9][Number - 99];
}

// Every slot is cleared first, then slots 3, 4 and 5 get their defaults. Set_FormEntry later
// overwrites slots 0 to 4, so slot 5 keeps "A4".
void Init_FormTable() {
    for (auto& Row : Form_Table)
        for (auto& E : Row) {
            for (auto& S : E) S.clear();
            E[3] = "1";
            E[4] = "S";
            E[5] = "A4";
        }
    // The parameters put Attr5 before Attr4, so "S" goes to slot 4 and "1" to slot 3.
    Set_FormEntry("9-99", "汎用帳票", "H", "S", "1");
}

void Set_FormEntry(std::string_view Code, std::string_view Name, std::string_view Attr3, std::string_view Attr5,
                   std::string_view Attr4) {
    // For example, "9-99" becomes "9 99", so the entry is kind 9, number 99.
    const std::string KN = Split_FormCode(Code);
    // Codes outside the table's range have no entry to go to and are not stored.
    TFormEntry* E = Form_Entry(Str2Int(GetWord(KN, 1)), Str2Int(GetWord(KN, 2)));
    if (!E) return;
    (*E)[0] = std::string(Code);
    (*E)[1] = std::string(Name);
    (*E)[2] = std::string(Attr3);
    (*E)[3] = std::string(Attr4);
    (*E)[4] = std::string(Attr5);
}

std::string Split_FormCode(std::string_view Code) {
    // Dashes become blanks and only the first two words are kept, so "9-99-1" also gives "9 99".
    const std::string S = ReplaceAll(std::string(Code), "-", " ");
    return GetWord(S, 1) + " " + GetWord(S, 2);
}

void Exec_Form(int Kind, int Number, std::string& Answer) {
    Answer = "EXEC";
    // The product is taken in long long so it cannot overflow int. For (9, 99) it is 9 * 1000 + 99
    // = 9099. Answer stays "EXEC" only on this branch.
    if (static_cast<long long>(Kind) * 1000 + Number == 9099)
        Exec_9_99();
    else
        Answer = "NOT_EXEC";
}
