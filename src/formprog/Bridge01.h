// The form-kind table and the dispatch of a page to its form engine (unit Bridge01).
#pragma once

#include <array>
#include <string>
#include <string_view>

// One entry of the form-kind table: code, name, three attributes, default paper size.
using TFormEntry = std::array<std::string, 6>;
// Indexed [kind 9..9][number 99..99].
extern TFormEntry Form_Table[1][1];
// The entry of a kind and number; nullptr outside the table.
TFormEntry* Form_Entry(int Kind, int Number);

void Init_FormTable();
void Set_FormEntry(std::string_view Code, std::string_view Name, std::string_view Attr3, std::string_view Attr5,
                   std::string_view Attr4);
// "9-99" -> "9 99".
std::string Split_FormCode(std::string_view Code);
// Runs the page through the engine of the kind; Answer "EXEC" or "NOT_EXEC".
void Exec_Form(int Kind, int Number, std::string& Answer);
