// The design data of the data-entry window, as it lies in the source tree's forms folder: the three
// layout files, their pictures, the two jobs' print forms and the sample record of job 2. The
// labels must be the window's fields (kinds, types, sizes, groups), cover each job's columns once,
// and lie on the boxes where the job's print form draws the same values.
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "common/RXFiles.h"
#include "common/Y_Utility2.h"
#include "formfill/Layouts.h"
#include "formfill/MainU_Start.h"
#include "platform/Files.h"

namespace {

// Every path these tests read is joined onto this folder, which the build supplies as
// VP_FORMS_DIR.
const std::string Forms = VP_FORMS_DIR;

// The columns of the two jobs' tables, as the program keeps them; the first three (key,
// creation and update time) are no field of the window.
std::vector<std::string> JobColumns(int Job) { return SplitToList(Velbo_JobFieldList(Job), " ", 0); }

// A job as these tests see it: its print form file in the forms folder, its table columns in the
// program's order, and the layout sheets whose items belong to it.
struct TJob {
    std::string Form;
    std::vector<std::string> Columns;
    // Sheet numbers N of layout/TabSheetN.txt: job 1 owns sheet 1 and job 2 owns sheets 2 and 3.
    std::vector<int> Tabs;
};

// Built once on first use. Index 0 is job 1 and index 1 is job 2, which later tests reach as
// Jobs()[1].
const std::vector<TJob>& Jobs() {
    static const std::vector<TJob> J = {{"年次有給休暇届.fmd", JobColumns(1), {1}},
                                        {"旅費精算書.fmd", JobColumns(2), {2, 3}}};
    return J;
}

// Reads sheet N on the first request and keeps it in a static map for the rest of the run, so each
// file is read at most once. A failed read counts as a non-fatal failure carrying ReadLayout's
// message. The entry that operator[] already created is still kept and returned; later calls
// neither retry the read nor report it again.
const TLayout& Tab(int N) {
    static std::map<int, TLayout> Tabs;
    if (!Tabs.count(N)) {
        std::string Error;
        const bool Read = ReadLayout(Forms + "/layout/TabSheet" + std::to_string(N) + ".txt", Tabs[N], Error);
        EXPECT_TRUE(Read) << "TabSheet" << N << ": " << Error;
    }
    return Tabs[N];
}

// Gives the index of Field in the job's column list (the first match on a repeat), or -1 when it
// is absent. Indexes 0 to 2 are the key and time columns, so a window field must be at index 3 or
// later.
int Column(const TJob& Job, const std::string& Field) {
    for (std::size_t i = 0; i < Job.Columns.size(); ++i)
        if (Job.Columns[i] == Field) return static_cast<int>(i);
    return -1;
}

// A print box's rectangle. It is compared directly with a layout item's Left, Top, Width and
// Height, so it must use the same units.
struct TBox {
    double Left, Top, Width, Height;
};

// The boxes of the form's data values by the field number that each prints.
std::multimap<int, TBox> DataBoxes(const std::string& Form) {
    std::vector<std::string> Lines;
    EXPECT_TRUE(ReadTextLines(Forms + "/" + Form, Lines)) << Form;
    std::multimap<int, TBox> Boxes;
    for (const std::string& Line : Lines) {
        // rfind at position 0 matches only when the line begins with the tag, which makes this a
        // prefix test.
        if (Line.rfind("Prt_Data_in_Rect,", 0) != 0) continue;
        const std::vector<std::string> F = SplitToList(Line, ",", 1);
        // Lines too short to carry index 28 are skipped rather than read out of range.
        if (F.size() < 29) continue;
        // Fields 1 to 4 are the rectangle and field 28 is the field number, which is the column
        // index + 1: the column at index 3 prints as field 4. The multimap keeps a field that is
        // printed in several boxes.
        Boxes.insert({Str2Int(F[28]), {Str2Float(F[1]), Str2Float(F[2]), Str2Float(F[3]), Str2Float(F[4])}});
    }
    return Boxes;
}

// Labels and check boxes are counted per sheet, and component names must be unique across all
// three sheets. Only labels add to the kind and read-only tallies, so the 16 + 28 + 119 = 163
// labels plus the one seeded outside the tabs make the 164 expected below.
TEST(DesignData, TheWindowHasItsLabelsOfEachKind) {
    std::map<TAso_Compo, int> Kinds = {{asLeftEdit, 1}};  // the window's own label outside the tabs
    int ReadOnly = 0;
    const int Labels[] = {16, 28, 119}, CheckBoxes[] = {0, 4, 1};
    std::set<std::string> Names;
    for (int N = 1; N <= 3; ++N) {
        int L = 0, C = 0;
        for (const TLayoutItem& I : Tab(N).Items) {
            // insert reports false for a name already seen, on this sheet or an earlier one.
            EXPECT_TRUE(Names.insert(I.Name).second) << "two components named " << I.Name;
            if (I.Class == "CheckBox") {
                ++C;
                continue;
            }
            ++L;
            ++Kinds[I.Kind];
            // Summed as 0 or 1, giving the number of read-only labels over all sheets.
            ReadOnly += I.ReadOnly;
        }
        EXPECT_EQ(L, Labels[N - 1]) << "labels on tab " << N;
        EXPECT_EQ(C, CheckBoxes[N - 1]) << "check boxes on tab " << N;
    }
    // 18 + 25 + 7 + 34 + 24 + 56 = 164, so every counted label has one of these six kinds.
    const std::map<TAso_Compo, int> Expected = {{asLeftEdit, 18}, {asCenterEdit, 25}, {asMemo, 7},
                                                {asSaNum, 34},    {asComboBox, 24},   {asPanel, 56}};
    EXPECT_EQ(Kinds, Expected);
    EXPECT_EQ(ReadOnly, 38);
}

// Every item on a job's sheets, check boxes included, must bind to a column at index 3 or later,
// and each such column must be bound exactly once. When this passes, job 1 has 16 items and so 19
// columns, and job 2 has 28 + 4 + 119 + 1 = 152 items and so 155 columns.
TEST(DesignData, EachJobsTabsHoldEveryColumnOnce) {
    for (const TJob& Job : Jobs()) {
        std::map<std::string, int> Seen;
        for (int N : Job.Tabs)
            for (const TLayoutItem& I : Tab(N).Items) {
                EXPECT_GE(Column(Job, I.FieldName), 3) << I.Name << " is bound to " << I.FieldName;
                ++Seen[I.FieldName];
            }
        // Seen[...] inserts a zero count for a column that no item binds, and that zero fails
        // here.
        for (std::size_t i = 3; i < Job.Columns.size(); ++i)
            EXPECT_EQ(Seen[Job.Columns[i]], 1) << Job.Form << ": " << Job.Columns[i];
        // The loop above has inserted every column from index 3, so the map can only be larger
        // when some item binds a name outside them, key and time columns included.
        EXPECT_EQ(Seen.size(), Job.Columns.size() - 3);
    }
}

// One field, or Count numbered fields (Field + 1 .. Field + Count), and what each must be. Name ""
// is a plain label "xdb2LabelN"; with Count another name is Name + the number.
struct TFieldCase {
    // The sheet to search, 1 to 3.
    int Tab;
    std::string Field;
    // 0 checks the bare Field; otherwise the fields Field1 to FieldCount are checked, each with
    // the same expectations.
    int Count;
    std::string Name;
    TAso_Compo Kind;
    TFieldType Type;
    bool ReadOnly;
    // Group is the label's total group, 0 for none. SubGroup is expected to be 1 exactly when
    // Group is nonzero.
    int Length, Lines, Group;
    // Only 前受金 sets this false, so GroupSum in the sample test subtracts it.
    bool NumPlus = true;
};

// Built once by an immediately invoked lambda: the listed cases, then the profile and date labels
// of sheets 1 and 2. Expanded by Count, they name 16 labels on sheet 1, 28 on sheet 2 and 119 on
// sheet 3.
const std::vector<TFieldCase>& FieldCases() {
    static const std::vector<TFieldCase> Cases = [] {
        std::vector<TFieldCase> C = {
            {1, "申請番号", 0, "", asLeftEdit, tyNum, false, 12, 1, 0},
            {1, "期間", 0, "", asSaNum, TyAll, false, 2, 1, 0},
            {1, "事由", 0, "", asMemo, tyAlpha, false, 64, 5, 0},
            {1, "備考", 0, "", asMemo, tyAlpha, false, 64, 5, 0},
            {2, "申請番号", 0, "", asLeftEdit, tyNum, false, 12, 1, 0},
            {2, "連絡先部課", 0, "", asLeftEdit, tyAlpha, false, 36, 1, 0},
            {2, "連絡先相手", 0, "", asLeftEdit, tyAlpha, false, 16, 1, 0},
            {2, "連絡先電話", 0, "", asLeftEdit, tyTel, false, 13, 1, 0},
            {2, "連絡先内線", 0, "", asLeftEdit, tyTel, false, 13, 1, 0},
            {2, "期間", 0, "", asCenterEdit, tyNum, false, 3, 1, 0},
            {2, "前受金額", 0, "", asSaNum, tyComma, false, 8, 1, 0},
            {2, "出張先", 0, "", asMemo, tyAlpha, false, 32, 2, 0},
            {2, "出張目的", 0, "", asMemo, tyAlpha, false, 32, 2, 0},
            {2, "開始時", 0, "S_Start_Hour", asPanel, tyAlpha, true, 16, 1, 0},
            {2, "開始分", 0, "S_Start_Minute", asPanel, tyAlpha, true, 16, 1, 0},
            {2, "終了時", 0, "S_End_Hour", asPanel, tyAlpha, true, 16, 1, 0},
            {2, "終了分", 0, "S_End_Minute", asPanel, tyAlpha, true, 16, 1, 0},
            {3, "年月a", 17, "xdb2S_MMDD", asPanel, tyAlpha, false, 16, 1, 0},
            {3, "年月b", 7, "xdb2S2MMDD", asPanel, tyAlpha, false, 16, 1, 0},
            {3, "年月c", 7, "xdb2S3MMDD", asPanel, tyAlpha, false, 16, 1, 0},
            {3, "明細", 17, "", asCenterEdit, tyAlpha, false, 24, 1, 0},
            {3, "宿泊場所", 7, "", asCenterEdit, tyAlpha, false, 16, 1, 0},
            {3, "手段", 17, "", asComboBox, tyAlpha, false, 16, 1, 0},
            {3, "休日残業", 7, "", asComboBox, tyAlpha, false, 16, 1, 0},
            {3, "交通費", 17, "", asSaNum, tyComma, false, 8, 1, 1},
            {3, "手当金額", 7, "", asSaNum, tyComma, false, 8, 1, 2},
            {3, "宿泊費", 7, "", asSaNum, tyComma, false, 8, 1, 3},
            {3, "その他費用計", 0, "その他費用計", asSaNum, tyComma, false, 8, 1, 5},
            {3, "その他", 0, "", asMemo, tyAlpha, false, 32, 2, 0},
            {3, "交通費計", 0, "交通費計", asLeftEdit, tyComma, true, 16, 1, 5},
            {3, "手当計", 0, "手当計", asLeftEdit, tyAlpha, true, 16, 1, 5},
            {3, "宿泊費計", 0, "宿泊費計", asLeftEdit, tyAlpha, true, 16, 1, 5},
            {3, "総合計", 0, "総合計", asLeftEdit, tyAlpha, true, 16, 1, 6},
            {3, "前受金", 0, "前受金", asLeftEdit, tyNum, true, 16, 1, 7, false},
            {3, "請求金額", 0, "請求金額", asLeftEdit, tyComma, true, 16, 1, 7},
            {3, "払戻金額", 0, "払戻金額", asLeftEdit, tyComma, true, 16, 1, 0},
        };
        for (int T = 1; T <= 2; ++T) {  // the profile fields and the date triples of tabs 1 and 2
            C.push_back({T, "所属組織名", 0, "", asMemo, tyAlpha, true, 32, 2, 0});
            C.push_back({T, "社員番号", 0, "", asLeftEdit, tyNum, true, 16, 1, 0});
            C.push_back({T, "氏名", 0, "", asLeftEdit, tyAlpha, true, 16, 1, 0});
            // Sheet 1 names its date panels with Y_ and sheet 2 with S_. Sheet 1 skips 期限, so it
            // has 9 date panels against sheet 2's 12.
            const std::string Prefix = T == 1 ? "Y_" : "S_";
            for (std::string D : {"申請", "開始", "終了", "期限"}) {
                if (T == 1 && D == "期限") continue;
                // The date kind picks the middle part of the name, which is empty for 申請. On sheet
                // 2, 開始 with 年 gives the field 開始年 and the name S_Start_Year.
                const std::string Part = D == "申請" ? "" : D == "開始" ? "Start_" : D == "終了" ? "End_" : "Kigen_";
                for (auto [Unit, Name] : {std::pair{"年", "Year"}, {"月", "Month"}, {"日", "Day"}})
                    C.push_back({T, D + Unit, 0, Prefix + Part + Name, asPanel, tyAlpha, true, 16, 1, 0});
            }
        }
        return C;
    }();
    return Cases;
}

// Returns the first item of sheet N bound to Field, or null. The pointer points into Tab's static
// map, which never erases entries or moves its nodes, so it stays valid.
const TLayoutItem* Find(int N, const std::string& Field) {
    for (const TLayoutItem& I : Tab(N).Items)
        if (I.FieldName == Field) return &I;
    return nullptr;
}

TEST(DesignData, EveryLabelIsTheFieldItsTableSays) {
    int Checked = 0;
    for (const TFieldCase& C : FieldCases())
        for (int N = C.Count ? 1 : 0; N <= C.Count; ++N) {
            const std::string Field = C.Field + (N ? std::to_string(N) : "");
            SCOPED_TRACE("tab " + std::to_string(C.Tab) + " " + Field);
            const TLayoutItem* I = Find(C.Tab, Field);
            // An ASSERT ends the whole test here, so a missing field also skips the count check
            // below.
            ASSERT_NE(I, nullptr);
            ++Checked;
            EXPECT_EQ(I->Class, "Label");
            if (C.Name.empty()) {
                // 9 is the length of the prefix xdb2Label.
                EXPECT_EQ(I->Name.substr(0, 9), "xdb2Label") << I->Name;
            } else {
                EXPECT_EQ(I->Name, C.Name + (N ? std::to_string(N) : ""));
            }
            EXPECT_EQ(I->Kind, C.Kind);
            EXPECT_EQ(I->Type, C.Type);
            EXPECT_EQ(I->ReadOnly, C.ReadOnly);
            EXPECT_EQ(I->Length, C.Length);
            EXPECT_EQ(I->Lines, C.Lines);
            EXPECT_EQ(I->Group, C.Group);
            EXPECT_EQ(I->SubGroup, C.Group ? 1 : 0);
            EXPECT_EQ(I->NumPlus, C.NumPlus);
            // Of all these labels, only 前受金額 is hidden.
            EXPECT_EQ(I->Visible, Field != "前受金額");
            // Each numbered 手段 field carries the first choice list and each 休日残業 field the second;
            // every other label has an empty list.
            EXPECT_EQ(I->Items, Field.rfind("手段", 0) == 0       ? ",鉄道,船,航空機,バス等,その他"
                                : Field.rfind("休日残業", 0) == 0 ? ",休日,残業"
                                                                  : "");
        }
    // 163 = 16 + 28 + 119, so every label on the three sheets is one of the cases above.
    EXPECT_EQ(Checked, 163);

    // The five check boxes: four on sheet 2 and one on sheet 3, matching the counts above. Only
    // 前受金有無 is hidden.
    const struct {
        int Tab;
        std::string Field, Name, TrueValue;
        bool Visible;
    } Boxes[] = {{2, "直行", "xdb2CheckBox1", "直行", true},
                 {2, "直帰", "xdb2CheckBox2", "直帰", true},
                 {2, "前受金有無", "xdb2CheckBox3", "有", false},
                 {2, "報告書有無", "xdb2CheckBox4", "有", true},
                 {3, "残業有無", "xdb2CheckBox5", "有", true}};
    for (const auto& B : Boxes) {
        const TLayoutItem* I = Find(B.Tab, B.Field);
        ASSERT_NE(I, nullptr) << B.Field;
        EXPECT_EQ(I->Class, "CheckBox");
        EXPECT_EQ(I->Name, B.Name);
        EXPECT_EQ(I->TrueValue, B.TrueValue);
        EXPECT_EQ(I->Visible, B.Visible) << B.Field;
        EXPECT_FALSE(I->Caption.empty()) << B.Field;
    }
}

// The tab stops follow the job's order: the editable fields with an edit and the check boxes.
TEST(DesignData, TabOrdersRunInTheJobsOrder) {
    // Sheet 1's stops are checked against an explicit list, sorted by tab order because the file
    // order can differ.
    std::vector<std::pair<int, std::string>> Stops;
    for (const TLayoutItem& I : Tab(1).Items)
        if (I.Taborder) Stops.push_back({I.Taborder, I.FieldName});
    std::sort(Stops.begin(), Stops.end());
    const std::vector<std::pair<int, std::string>> Expected = {{1, "申請番号"}, {2, "期間"}, {3, "事由"}, {4, "備考"}};
    EXPECT_EQ(Stops, Expected);

    const TJob& Job2 = Jobs()[1];
    std::vector<std::pair<int, int>> Orders;  // tab order, column
    for (int N : Job2.Tabs)
        for (const TLayoutItem& I : Tab(N).Items) {
            // An item must be a stop exactly when it is a check box or an editable label whose
            // kind takes typed input; combo boxes, panels and list boxes never are.
            const bool Stop = I.Class == "CheckBox" ||
                              (!I.ReadOnly && I.Kind != asComboBox && I.Kind != asPanel && I.Kind != asListBox);
            EXPECT_EQ(I.Taborder > 0, Stop) << I.FieldName;
            // Pairs of tab order and column index, so that after sorting by tab order the columns
            // can be checked to rise.
            if (I.Taborder) Orders.push_back({I.Taborder, Column(Job2, I.FieldName)});
        }
    std::sort(Orders.begin(), Orders.end());
    // Sheets 2 and 3 share one numbering that must run 1, 2, 3 and on without gap or repeat. Each
    // stop's column must come after the previous stop's.
    for (std::size_t k = 0; k < Orders.size(); ++k) {
        EXPECT_EQ(Orders[k].first, static_cast<int>(k + 1));
        if (k) {
            EXPECT_LT(Orders[k - 1].second, Orders[k].second);
        }
    }
}

// For each job, every column after the first three must be printed by at least one box. Each item
// must match one of its field's boxes to within 0.01 on all four values and lie inside its sheet's
// picture.
TEST(DesignData, EveryBoxLiesOnTheDataBoxOfItsFieldAndOnThePicture) {
    for (const TJob& Job : Jobs()) {
        const std::multimap<int, TBox> Boxes = DataBoxes(Job.Form);
        ASSERT_FALSE(Boxes.empty()) << Job.Form;
        for (std::size_t i = 3; i < Job.Columns.size(); ++i)
            EXPECT_TRUE(Boxes.count(static_cast<int>(i) + 1)) << Job.Form << " prints no " << Job.Columns[i];
        for (int N : Job.Tabs) {
            const TLayoutPicture& P = Tab(N).Picture;
            for (const TLayoutItem& I : Tab(N).Items) {
                bool OnBox = false;
                // Boxes are keyed by column index + 1, so an item bound to index 3 is looked up
                // under 4.
                const auto [From, To] = Boxes.equal_range(Column(Job, I.FieldName) + 1);
                for (auto B = From; B != To; ++B)
                    OnBox |= std::abs(B->second.Left - I.Left) < 0.01 && std::abs(B->second.Top - I.Top) < 0.01 &&
                             std::abs(B->second.Width - I.Width) < 0.01 && std::abs(B->second.Height - I.Height) < 0.01;
                EXPECT_TRUE(OnBox) << "tab " << N << " " << I.Name << " " << I.FieldName;
                // The item needs a positive size, and its whole rectangle must lie within the
                // picture's LeftMm, TopMm, WidthMm and HeightMm bounds.
                EXPECT_TRUE(I.Width > 0 && I.Height > 0 && I.Left >= P.LeftMm && I.Top >= P.TopMm &&
                            I.Left + I.Width <= P.LeftMm + P.WidthMm && I.Top + I.Height <= P.TopMm + P.HeightMm)
                    << "tab " << N << " " << I.Name << " lies off the picture";
            }
        }
    }
}

// Each sheet's picture file must exist beside the layouts. Its pixel width must equal WidthPx, and
// its pixel height must equal HeightMm times the layout's Scale(), rounded to the nearest integer.
TEST(DesignData, PicturesHaveTheSizeTheirLayoutSays) {
    for (int N = 1; N <= 3; ++N) {
        const TLayoutPicture& P = Tab(N).Picture;
        const std::string Path = Forms + "/layout/" + P.File;
        ASSERT_TRUE(platform::FileExists(Path)) << Path;
        const QSize Size = QImageReader(QString::fromStdString(platform::ToOsPath(Path))).size();
        EXPECT_EQ(Size.width(), P.WidthPx) << P.File;
        EXPECT_EQ(Size.height(), std::lround(P.HeightMm * P.Scale())) << P.File;
    }
}

// The sample record of job 2 holds a value for every column after the key, and its totals are the
// sums of their groups as the window's labels say them.
TEST(DesignData, TheSampleRecordsTotalsFollowTheGroups) {
    std::vector<std::string> Lines;
    ASSERT_TRUE(ReadTextLines(Forms + "/sample/旅費精算書.niv", Lines));
    // Six lines: the first names the print form and the sixth holds the record.
    ASSERT_EQ(Lines.size(), 6u);
    EXPECT_EQ(Lines[0], "旅費精算書.fmd");
    const std::vector<std::string> Record = SplitToList(Lines[5], ",", 1);
    const TJob& Job = Jobs()[1];
    ASSERT_EQ(Record.size(), Job.Columns.size());  // the company and columns 1 to 154
    // Reads a column as a whole number. Commas are removed first, so 1,234,567 reads as 1234567,
    // and an empty value counts as 0. A non-numeric value makes std::stol throw, which gtest
    // reports as a failure.
    auto Value = [&](const std::string& Field) {
        std::string V = Record[static_cast<std::size_t>(Column(Job, Field))];
        V.erase(std::remove(V.begin(), V.end(), ','), V.end());
        return V.empty() ? 0 : std::stol(V);
    };
    // Adds up the values of every label in Group over sheets 2 and 3, subtracting those with
    // NumPlus false. Check boxes are left out.
    auto GroupSum = [&](int Group) {
        long Sum = 0;
        for (int N : Job.Tabs)
            for (const TLayoutItem& I : Tab(N).Items)
                if (I.Group == Group && I.Class == "Label") Sum += (I.NumPlus ? 1 : -1) * Value(I.FieldName);
        return Sum;
    };
    // A positive total keeps the checks below from passing with every amount empty.
    EXPECT_GT(Value("交通費計"), 0);
    EXPECT_EQ(Value("交通費計"), GroupSum(1));
    EXPECT_EQ(Value("手当計"), GroupSum(2));
    EXPECT_EQ(Value("宿泊費計"), GroupSum(3));
    // Group 5 holds その他費用計 and the three subtotals; group 6 holds only 総合計, which 請求金額 must
    // repeat.
    EXPECT_EQ(Value("総合計"), GroupSum(5));
    // 前受金 is a term of group 7, not a group total, so it is checked against 前受金額 directly.
    EXPECT_EQ(Value("前受金"), Value("前受金額"));
    EXPECT_EQ(Value("請求金額"), GroupSum(6));
    // Group 7 is 請求金額 less 前受金: with 請求金額 at 50,000 and 前受金 at 30,000, 払戻金額 must be 20,000.
    EXPECT_EQ(Value("払戻金額"), GroupSum(7));
}

}  // namespace
