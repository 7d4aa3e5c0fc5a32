/*
 * Builds a private program folder and sets the program's global state so a data-entry window can
 * be opened and driven in a test. The constructor clears the shared state and remembered record
 * keys, sends messages into Sink, and points the program folder at a temporary directory. It then
 * either copies the real layouts and print forms or writes three small sheets with blank pictures,
 * and registers three job tables and their column lists. Calendar and time dialogs are replaced by
 * hooks that count calls and return set answers. Open, Rows, Field, EditOf, TypeInto and
 * ClickLabel work on that state, so the fixture must be built first.
 */
#include "EntryFixture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "formbind/Xdb2Funcs.h"
#include "platform/Cp932.h"

// Copies the literal's bytes into a std::string with no conversion, unlike TypeInto, which passes
// its text through FromCp932.
std::string J(const char* S) { return S; }

namespace {

// The fixture's layouts: few fields of each kind, in a file order that is not the tab order.
const char* Columns =
    "Name\tClass\tFieldName\tKind\tType\tLength\tLines\tReadOnly\tVisible\tGroup\tSubGroup\tNumPlus\tTaborder\t"
    "Items\tTrueValue\tCaption\tLeft\tTop\tWidth\tHeight\n";
// Rows follow the 20 columns of the header. Only the first four rows are editable; the profile and
// date rows carry ReadOnly 1.
const char* Sheet1 =
    "xdb2Label1\tLabel\t備考\tasMemo\ttyAlpha\t64\t5\t0\t1\t0\t0\t1\t0\t\t\t\t10\t80\t100\t20\n"
    "xdb2Label2\tLabel\t事由\tasMemo\ttyAlpha\t64\t5\t0\t1\t0\t0\t1\t0\t\t\t\t10\t55\t100\t20\n"
    "xdb2Label3\tLabel\t期間\tasSaNum\tTyAll\t2\t1\t0\t1\t0\t0\t1\t0\t\t\t\t10\t45\t20\t6\n"
    "xdb2Label4\tLabel\t申請番号\tasLeftEdit\ttyNum\t12\t1\t0\t1\t0\t0\t1\t0\t\t\t\t10\t10\t40\t6\n"
    "xdb2Label5\tLabel\t所属組織名\tasMemo\ttyAlpha\t32\t2\t1\t1\t0\t0\t1\t0\t\t\t\t120\t10\t60\t12\n"
    "xdb2Label6\tLabel\t社員番号\tasLeftEdit\ttyNum\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t120\t25\t40\t6\n"
    "xdb2Label7\tLabel\t氏名\tasLeftEdit\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t120\t35\t40\t6\n"
    "Y_Start_Year\tLabel\t開始年\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t10\t20\t10\t6\n"
    "Y_Start_Month\tLabel\t開始月\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t25\t20\t10\t6\n"
    "Y_Start_Day\tLabel\t開始日\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t40\t20\t10\t6\n"
    "Y_End_Year\tLabel\t終了年\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t10\t30\t10\t6\n"
    "Y_End_Month\tLabel\t終了月\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t25\t30\t10\t6\n"
    "Y_End_Day\tLabel\t終了日\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t40\t30\t10\t6\n";
// Sheet 2 rows. 前受金額 and xdb2CheckBox3 have Visible 0. Check box rows put their true value and
// caption in the 15th and 16th columns.
const char* Sheet2 =
    "xdb2Label20\tLabel\t出張先\tasMemo\ttyAlpha\t32\t2\t0\t1\t0\t0\t1\t0\t\t\t\t10\t80\t80\t12\n"
    "xdb2Label21\tLabel\t申請番号\tasLeftEdit\ttyNum\t12\t1\t0\t1\t0\t0\t1\t0\t\t\t\t10\t10\t40\t6\n"
    "xdb2Label22\tLabel\t連絡先電話\tasLeftEdit\ttyTel\t13\t1\t0\t1\t0\t0\t1\t0\t\t\t\t10\t60\t40\t6\n"
    "xdb2Label23\tLabel\t期間\tasCenterEdit\ttyAlpha\t3\t1\t0\t1\t0\t0\t1\t0\t\t\t\t60\t60\t20\t6\n"
    "xdb2Label24\tLabel\t前受金額\tasSaNum\ttyComma\t8\t1\t0\t0\t0\t0\t1\t0\t\t\t\t100\t60\t30\t6\n"
    "xdb2Label25\tLabel\t所属組織名\tasMemo\ttyAlpha\t32\t2\t1\t1\t0\t0\t1\t0\t\t\t\t120\t10\t60\t12\n"
    "xdb2Label26\tLabel\t社員番号\tasLeftEdit\ttyNum\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t120\t25\t40\t6\n"
    "xdb2Label27\tLabel\t氏名\tasLeftEdit\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t120\t35\t40\t6\n"
    "S_Start_Year\tLabel\t開始年\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t10\t20\t10\t6\n"
    "S_Start_Month\tLabel\t開始月\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t25\t20\t10\t6\n"
    "S_Start_Day\tLabel\t開始日\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t40\t20\t10\t6\n"
    "S_Start_Hour\tLabel\t開始時\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t55\t20\t10\t6\n"
    "S_Start_Minute\tLabel\t開始分\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t70\t20\t10\t6\n"
    "S_End_Year\tLabel\t終了年\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t10\t30\t10\t6\n"
    "S_End_Month\tLabel\t終了月\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t25\t30\t10\t6\n"
    "S_End_Day\tLabel\t終了日\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t40\t30\t10\t6\n"
    "S_End_Hour\tLabel\t終了時\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t55\t30\t10\t6\n"
    "S_End_Minute\tLabel\t終了分\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t70\t30\t10\t6\n"
    "xdb2CheckBox1\tCheckBox\t直行\tasPanel\ttyAlpha\t0\t1\t0\t1\t0\t0\t1\t0\t\t直行\t直行\t90\t20\t20\t6\n"
    "xdb2CheckBox3\tCheckBox\t前受金有無\tasPanel\ttyAlpha\t0\t1\t0\t0\t0\t0\t1\t0\t\t有\t前受金有無\t140\t60\t20\t6\n";
// Group and SubGroup: 交通費1 and 交通費2 are in group 1, 手当金額1 in 2, 宿泊費1 in 3, and その他費用計 with the
// three subtotals in 5. 総合計 is in 6, 前受金 and 請求金額 in 7, and 払戻金額 in none. 前受金 alone has NumPlus 0.
const char* Sheet3 =
    "xdb2S_MMDD1\tLabel\t年月a1\tasPanel\ttyAlpha\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t5\t10\t15\t6\n"
    "xdb2Label40\tLabel\t手段1\tasComboBox\ttyAlpha\t16\t1\t0\t1\t0\t0\t1\t0\t,鉄道,船\t\t\t25\t10\t20\t6\n"
    "xdb2Label41\tLabel\t交通費1\tasSaNum\ttyComma\t8\t1\t0\t1\t1\t1\t1\t0\t\t\t\t50\t10\t30\t6\n"
    "xdb2Label42\tLabel\t交通費2\tasSaNum\ttyComma\t8\t1\t0\t1\t1\t1\t1\t0\t\t\t\t50\t20\t30\t6\n"
    "xdb2Label43\tLabel\t手当金額1\tasSaNum\ttyComma\t8\t1\t0\t1\t2\t1\t1\t0\t\t\t\t50\t30\t30\t6\n"
    "xdb2Label44\tLabel\t宿泊費1\tasSaNum\ttyComma\t8\t1\t0\t1\t3\t1\t1\t0\t\t\t\t50\t40\t30\t6\n"
    "xdb2Label45\tLabel\tその他費用計\tasSaNum\ttyComma\t8\t1\t0\t1\t5\t1\t1\t0\t\t\t\t50\t50\t30\t6\n"
    "xdb2Label46\tLabel\t交通費計\tasLeftEdit\ttyComma\t16\t1\t1\t1\t5\t1\t1\t0\t\t\t\t100\t10\t30\t6\n"
    "xdb2Label47\tLabel\t手当計\tasLeftEdit\ttyAlpha\t16\t1\t1\t1\t5\t1\t1\t0\t\t\t\t100\t30\t30\t6\n"
    "xdb2Label48\tLabel\t宿泊費計\tasLeftEdit\ttyAlpha\t16\t1\t1\t1\t5\t1\t1\t0\t\t\t\t100\t40\t30\t6\n"
    "xdb2Label49\tLabel\t総合計\tasLeftEdit\ttyAlpha\t16\t1\t1\t1\t6\t1\t1\t0\t\t\t\t100\t60\t30\t6\n"
    "xdb2Label50\tLabel\t前受金\tasLeftEdit\ttyNum\t16\t1\t1\t1\t7\t1\t0\t0\t\t\t\t100\t70\t30\t6\n"
    "xdb2Label51\tLabel\t請求金額\tasLeftEdit\ttyComma\t16\t1\t1\t1\t7\t1\t1\t0\t\t\t\t100\t80\t30\t6\n"
    "xdb2Label52\tLabel\t払戻金額\tasLeftEdit\ttyComma\t16\t1\t1\t1\t0\t0\t1\t0\t\t\t\t100\t90\t30\t6\n"
    "xdb2CheckBox5\tCheckBox\t残業有無\tasPanel\ttyAlpha\t0\t1\t0\t1\t0\t0\t1\t0\t\t有\t残業有無\t140\t10\t20\t6\n";

// Space-separated columns of job 1: 19 names, of which the first three are the key and time
// columns.
const char* List1 =
    "SEQID 作成日 更新日時 申請年 申請月 申請日 申請番号 所属組織名 社員番号 氏名 開始年 開始月 開始日 終了年 "
    "終了月 終了日 期間 事由 備考";
// 38 columns of job 2. The 20 items of Sheet2 and the 15 of Sheet3 bind the 35 columns after the
// first three, each exactly once.
const char* List2 =
    "SEQID 作成日 更新日時 申請番号 所属組織名 社員番号 氏名 開始年 開始月 開始日 開始時 開始分 直行 終了年 終了月 "
    "終了日 終了時 終了分 期間 出張先 連絡先電話 前受金有無 前受金額 年月a1 手段1 交通費1 交通費2 交通費計 残業有無 "
    "手当金額1 手当計 宿泊費1 宿泊費計 その他費用計 総合計 前受金 請求金額 払戻金額";
// Job 3 gets a table and a column list but no sheet of its own.
const char* List3 = "SEQID 作成日 更新日時 年 月度";

// Writes the bytes exactly as given, with no text conversion; the file is closed when F goes out
// of scope.
void WriteBytes(const QString& Path, const std::string& Bytes) {
    QFile F(Path);
    F.open(QIODevice::WriteOnly);
    F.write(Bytes.data(), static_cast<qint64>(Bytes.size()));
}

}  // namespace

// Global state and remembered record keys are reset before anything is set, so earlier tests leave
// nothing behind. Real copies every file of the source layout folder and every .fmd print form;
// otherwise three small sheets are written.
TEntryProgram::TEntryProgram(bool Real) {
    Reset_VelboState();
    ForgetJobRecordKeys();
    // Lives as long as the fixture, so every message the windows show during a test lands in Sink
    // for checking.
    FSinkScope = std::make_unique<platform::ScopedMessageSink>(Sink);
    // Path() joins names onto this Cp932 form of the temporary directory.
    VelboState.ExeDir = platform::ToCp932(Dir.path());
    // Both branches below write into this folder, so it is created first.
    QDir(Dir.path()).mkdir("layout");
    if (Real) {
        const QString Forms = QStringLiteral(VP_SOURCE_DIR "/forms");
        for (const QString& Name : QDir(Forms + "/layout").entryList(QDir::Files))
            QFile::copy(Forms + "/layout/" + Name, Dir.path() + "/layout/" + Name);
        for (const QString& Name : QDir(Forms).entryList({"*.fmd"}, QDir::Files))
            QFile::copy(Forms + "/" + Name, Dir.path() + "/" + Name);
    } else {
        const char* Sheets[] = {Sheet1, Sheet2, Sheet3};
        for (int S = 1; S <= 3; ++S) {
            // Each sheet gets p1.png to p3.png, a white 800 by 600 picture.
            const QString Png = QString("p%1.png").arg(S);
            QImage Image(800, 600, QImage::Format_RGB32);
            Image.fill(Qt::white);
            Image.save(Dir.path() + "/layout/" + Png);
            // Each file is the PICTURE line for its picture, then the column header, then that
            // sheet's rows.
            const std::string Text =
                "PICTURE\t" + Png.toStdString() + "\t0\t0\t200\t150\t800\n" + std::string(Columns) + Sheets[S - 1];
            WriteBytes(Dir.path() + QString("/layout/TabSheet%1.txt").arg(S), Text);
        }
    }
    // Slot 0 is empty so that a job number indexes these arrays directly, for jobs 1 to 3.
    const char* Files[] = {"", "年次有給休暇届.XDB", "出張報告書.XDB", "私有車両.XDB"};
    const char* Tables[] = {"", "休暇届", "出張報告", "私有車両"};
    const char* Lists[] = {"", List1, List2, List3};
    for (std::size_t Job = 1; Job <= 3; ++Job) {
        // Each job's table file lies in the temporary folder, with its table name and its job
        // number as text.
        VelboState.JobTables[Job] = {VelboState.ExeDir + "/" + J(Files[Job]), J(Tables[Job]), std::to_string(Job)};
        VelboState.FieldList[Job] = J(Lists[Job]);
    }
    VelboState.ProfileCompany = J("ベルボ商事");
    // The department holds a literal backslash and r between its two parts, not a carriage return.
    VelboState.ProfileDepartment = J("営業部\\r第一課");
    VelboState.ProfileUserID = "7";
    VelboState.ProfileUserName = J("山田太郎");
    // Replaces the calendar window: each call is counted and CalendarAnswer is handed back through
    // DialogResultText. The hook captures this, so it must not outlive the fixture.
    xdb2_CalendarWindow = [this](const TCalendarRequest&) {
        ++CalendarCalls;
        VelboState.DialogResultText = CalendarAnswer;
    };
    // Replaces the time picker: records the hour and minute it was preset with, counts the call
    // and answers TimeAnswer through DialogResultText.
    TSubForm1::TimePicker = [this](QWidget*, int, int, std::string_view Hour, std::string_view Minute) {
        ++TimeCalls;
        TimeHourPreset = Hour;
        TimeMinutePreset = Minute;
        VelboState.DialogResultText = TimeAnswer;
    };
}

// Both hooks capture this, so they are cleared here to keep a later test from calling into a
// destroyed fixture.
TEntryProgram::~TEntryProgram() {
    xdb2_CalendarWindow = nullptr;
    TSubForm1::TimePicker = nullptr;
}

std::string TEntryProgram::Path(const std::string& Name) const { return VelboState.ExeDir + "/" + Name; }

// Open calls this before it constructs the window, so the window is created with this job's
// number, table path and table name set.
void TEntryProgram::SetJob(int Job) {
    VelboState.CurrentJobNo = Job;
    VelboState.CurrentXdbPath = VelboState.JobTables[static_cast<std::size_t>(Job)].Path;
    VelboState.CurrentTableName = VelboState.JobTables[static_cast<std::size_t>(Job)].Name;
}

// Two event passes, so that events posted while the first pass runs are also handled before the
// window is handed back.
std::unique_ptr<TSubForm1> TEntryProgram::Open(int Job) {
    SetJob(Job);
    auto W = std::make_unique<TSubForm1>();
    W->show();
    QApplication::processEvents();
    QApplication::processEvents();
    return W;
}

// Returns every line of the job's table after its first, split at CRLF. Start + 2 < size stops at
// a final CRLF, so "H\r\nA\r\nB\r\n" gives A and B and no empty row; text without any CRLF gives
// no rows.
std::vector<std::string> TEntryProgram::Rows(int Job) const {
    std::string Text;
    ReadTextFile(VelboState.JobTables[static_cast<std::size_t>(Job)].Path, Text);
    std::vector<std::string> Lines;
    std::size_t Start = Text.find("\r\n");
    while (Start != std::string::npos && Start + 2 < Text.size()) {
        const std::size_t End = Text.find("\r\n", Start + 2);
        Lines.push_back(Text.substr(Start + 2, End == std::string::npos ? std::string::npos : End - Start - 2));
        Start = End;
    }
    return Lines;
}

// Looks up the window's label bound to the field name, with the name's bytes passed unchanged.
Txdb2Label* Field(TSubForm1& W, const char* Name) { return W.FieldLabel(J(Name)); }

QWidget* EditOf(TSubForm1& W, const char* Name) { return W.FieldEditOf(Field(W, Name)); }

// Focus is set first so the key clicks go to this edit. The text is converted from Cp932 before it
// is typed.
void TypeInto(QWidget* Edit, const char* Text) {
    Edit->setFocus();
    QTest::keyClicks(Edit, platform::FromCp932(Text));
}

// Presses and then releases the left button at the label's centre, in the label's own coordinates.
void ClickLabel(Txdb2Label* L) {
    const QPoint P = L->rect().center();
    QTest::mousePress(L, Qt::LeftButton, {}, P);
    QTest::mouseRelease(L, Qt::LeftButton, {}, P);
}
