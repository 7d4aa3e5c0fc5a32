// Binding the values of the print data file to the data drawing lines.
#include <algorithm>

#include "common/DateFormat.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formprog/FP_Text.h"
#include "formprog/U_9_99.h"
#include "platform/Files.h"
#include "platform/Cp932.h"

namespace {

// The field line of the current section.
const TFields& Section_Fields() {
    // Any section word not listed here, including "NORMAL" and "CHILD", falls through to
    // Record_Fields.
    if (PageRun.Cur_Section == "HEADER") return PageRun.Header_Fields;
    if (PageRun.Cur_Section == "FOOTER") return PageRun.Footer_Fields;
    if (PageRun.Cur_Section == "FATHER") return PageRun.Father_Fields;
    if (PageRun.Cur_Section == "MOTHER") return PageRun.Mother_Fields;
    return PageRun.Record_Fields;
}

// Builds the page text for a form word. For example, with PageField_No 3 and PageField_Total 12,
// "1/100頁" gives "3 / 12頁". With a total of -9999 the total part is dropped and it gives "3頁". An
// unknown form word is returned unchanged.
std::string Page_Value(const std::string& Form) {
    const std::string N = std::to_string(PrintRun.PageField_No);
    const bool Total = PrintRun.PageField_Total != -9999;
    const std::string T = std::to_string(PrintRun.PageField_Total);
    if (Form == "1") return N;
    if (Form == "1/100") return Total ? N + " / " + T : N;
    if (Form == "1頁") return N + "頁";
    if (Form == "1/100頁") return Total ? N + " / " + T + "頁" : N + "頁";
    return Form;
}

}  // namespace

void Set_SelData(TFields& F, std::string_view Value) {
    // Field 30 keeps its command word and gains the value, so "SEL" with value "A" becomes
    // "SEL;A".
    Set_Fld(F, 30, Fld(F, 30) + ";" + std::string(Value));
    const std::string& F6 = Fld(F, 6);
    // A field 6 of the form "`@…`" (at least three bytes) is blanked so that only the chosen value
    // remains.
    if (F6.size() >= 3 && F6.rfind("`@", 0) == 0 && F6.back() == '`') Set_Fld(F, 6, std::string());
}

void Bind_DataValue(TFields& F) {
    // These are copies taken before any Set_Fld. The branches below test the original fields 26,
    // 29 and 30 even after field 6 or 30 has been rewritten.
    const std::string F26 = Fld(F, 26), F29 = Fld(F, 29), F30 = Fld(F, 30);
    const bool Sel = F30 == "SEL" || F30 == "RETEN";
    // Without data all binding is skipped, but the CHILD guide handling and FieldNo_View below
    // still apply.
    if (Have_Data()) {
        if (F26 == "IMAGE") {
            // Field 29 must be an integer column of Record_Fields. Field 6 becomes the data file's
            // folder, "/" and that column. Otherwise field 6 is left as it was.
            if (IsIntegerText(F29) && !PrintRun.DataFile.empty())
                Set_Fld(F, 6,
                        platform::FolderOfPath(platform::NormalizeSeparators(PrintRun.DataFile)) + "/" +
                            Fld(PageRun.Record_Fields, Str2Int(F29)));
        } else if (F30.rfind("DATE", 0) == 0) {
            // The date format is field 1 of field 6 with each "^" turned into a double quote.
            // Date_Clock, when set, replaces the real time.
            const std::string Form = ReplaceAll(Fld(Split_Fields(Fld(F, 6)), 1), "^", "\"");
            Set_Fld(F, 6, Format_DateTime(Form, PageRun.Date_Clock ? PageRun.Date_Clock() : std::time(nullptr)));
        } else if (F30 == "PAGE") {
            const TFields P = Split_Fields(Fld(F, 6));
            std::string V = Page_Value(Fld(P, 1));
            // A second field of "(" or "-" wraps the page text. For example, page "3" becomes "( 3
            // )".
            if (Fld(P, 2) == "(")
                V = TrimControls("( " + V + " )");
            else if (Fld(P, 2) == "-")
                V = TrimControls("- " + V + " -");
            Set_Fld(F, 6, PrintRun.NoPage_Flag ? std::string() : V);
        } else if ((F30.rfind("YYMMDD", 0) == 0 || F30.rfind("HHMMSS", 0) == 0) && F29.find(',') != std::string::npos) {
            Set_Fld(F, 6, std::string());
        } else if (!F29.empty()) {
            // The first byte of field 29 picks the source. A leading \x01 means a literal value, a
            // leading or trailing \x02 means an MRT3 cell, and anything else is a field number.
            const char Lead = F29[0];
            const bool Trail02 = Lead != '\x02' && F29.back() == '\x02';
            if (Lead == '\x01' || (Lead == '\x02' && Sel)) {
                const std::string Rest = F29.substr(1);
                if (Sel)
                    Set_SelData(F, Fld(Split_Fields(Rest, '`'), 2));
                else
                    Set_Fld(F, 6, Rest);
            } else if (Lead == '\x02' || Trail02) {
                // Only the trailing-\x02 form reaches this branch with Sel, because a leading \x02
                // with Sel was taken above.
                if (Sel) {
                    Set_SelData(F, Fld(Split_Fields(F29.substr(0, F29.size() - 1), '`'), 2));
                } else if (PrintRun.BasicInfo2.RecordType == "MRT3") {
                    // "\x02row column", or "column row\x02" as a pagination written the other
                    // way round leaves it.
                    const std::string Rest = Lead == '\x02' ? F29.substr(1) : F29.substr(0, F29.size() - 1);
                    // The word order depends on the marker's side. Both "\x02" + "5 2" and "2 5" +
                    // "\x02" give row 5, column 2.
                    const int Row = Str2Int(GetWord(Rest, Lead == '\x02' ? 1 : 2));
                    const int Col = Str2Int(GetWord(Rest, Lead == '\x02' ? 2 : 1));
                    if (Row < 0) ShowInfo(F29);
                    Set_Fld(F, 6, Get_MRT3_DATA(PrintRun.MRT3_ListNo, Row, Col));
                }
            } else {
                const int n = Str2Int(F29);
                // A field number of 0 or less leaves field 6 unchanged.
                if (n > 0) {
                    if (Sel)
                        Set_SelData(F, Fld(Section_Fields(), n));
                    else
                        Set_Fld(F, 6, Fld(Section_Fields(), n));
                }
            }
        }
    }
    // In CHILD, a field 6 holding "`\x01" is blanked and its Y (field 3) is appended to
    // Guide_Rows, space-separated. Guide_Offset is taken from every CHILD line.
    if (PageRun.Cur_Section == "CHILD") {
        if (Fld(F, 6).find("`\x01") != std::string::npos) {
            Set_Fld(F, 6, std::string());
            PageRun.Guide_Rows += " " + Fld(F, 3);
        }
        PageRun.Guide_Offset = Str2Float(Fld(F, 25));
    }
    // This replaces any bound value with "@" plus the original field 29.
    if (PrintRun.FieldNo_View) Set_Fld(F, 6, "@" + F29);
}
