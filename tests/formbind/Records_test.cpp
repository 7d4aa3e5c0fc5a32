// Saving and opening records against real table files: new records and saves over a record,
// their keys and times, the refusals and failures that must leave the file and the key as they
// were, the record list's answers, clearing, the snapshot and the duplicate-name check.
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <ctime>
#include <functional>
#include <set>
#include <filesystem>
#include <regex>

#include "../common/ChildProcess.h"
#include "../common/ScratchFolder.h"
#include "TestForm.h"
#include "common/DateFormat.h"
#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "fieldctrls/Xdb2Edits.h"
#include "fieldctrls/Xdb2Label.h"
#include "formbind/Xdb2Funcs.h"
#include "platform/Cp932.h"
#include "platform/FileLock.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "textdb/xdb_Lib.h"

namespace {

const std::string Job1Columns =
    "SEQID 作成日 更新日時 申請年 申請月 申請日 申請番号 所属組織名 社員番号 氏名 開始年 "
    "開始月 開始日 終了年 終了月 終了日 期間 事由 備考";

std::string Joined(const std::vector<std::string>& Cells, char Delim) {
    std::string Line;
    for (size_t I = 0; I < Cells.size(); ++I) Line += (I ? std::string(1, Delim) : "") + Cells[I];
    return Line;
}

std::vector<std::string> Words(const std::string& S) {
    std::vector<std::string> W;
    for (int I = 1; I <= WordCount(S); ++I) W.push_back(GetWord(S, I));
    return W;
}

std::string Read(const std::string& Path) {
    std::string Text;
    return ReadTextFile(Path, Text) < 0 ? std::string("<none>") : Text;
}

std::string KeyAt(std::time_t T) { return Format_DateTime("yyyy/mm/dd-hh:nn:ss", T); }
std::string TimeAt(std::time_t T) { return Format_DateTime("yyyy/mm/dd hh:nn:ss", T); }

// The data rows of a table file as its cells, read the way the slots read them.
std::vector<std::vector<std::string>> Rows(const std::string& Path) {
    TXDBTable T("check");
    T.FilePath = Path;
    T.FileMode = amRdOnly;
    std::vector<std::vector<std::string>> Out;
    if (T.Open() < 0) return Out;
    T.SetLabelLines(1);
    for (int R = 0; R < T.RowCount(); ++R) {
        Out.emplace_back();
        for (int C = 0; C < T.ColCount(); ++C) Out.back().push_back(T.GetCell(C, R));
    }
    return Out;
}

class Records : public ::testing::Test {
protected:
    ScratchFolder Folder{"formbind-records"};
    platform::RecordingMessageSink Sink;
    platform::ScopedMessageSink Scoped{Sink};
    QWidget Window;
    TXdb2Form Form{&Window};
    std::vector<Txdb2Label*> Labels;  // columns 3 to 18
    std::string Table;
    char Delim = ',';

    void SetUp() override {
        Reset_VelboState();
        Table = Folder / "job1.XDB";
        VelboState.JobTables[1] = {Table, "休暇届", "1"};
        for (int C = 3; C <= 18; ++C) {
            auto* L = Form.Add(new Txdb2Label(&Window));
            L->FieldName = GetWord(Job1Columns, C + 1);
            L->FDBSource = "休暇届";
            Labels.push_back(L);
        }
    }
    void TearDown() override { xdb_Free("ALLRESET"); }

    // A table of job 1 holding the given rows (each a full row of 19 cells, as written).
    void MakeTable(char D, const std::vector<std::vector<std::string>>& Data = {}) {
        Delim = D;
        std::string Text = Joined(Words(Job1Columns), D) + "\r\n";
        for (const auto& R : Data) Text += Joined(R, D) + "\r\n";
        ASSERT_GT(WriteTextFile(Table, Text), 0);
    }
    static std::vector<std::string> Row(const std::string& Key, const std::string& Made, const std::string& Updated,
                                        const std::string& Name = "") {
        std::vector<std::string> R = {Key, Made, Updated};
        R.resize(19);
        R[9] = Name;
        return R;
    }
    std::string Save(std::string_view Key) { return xdb2_SaveRecord(Form, 1, Table, 0, "休暇届", Key, "-更新日時"); }
    Txdb2Label* Label(const std::string& Name) {
        for (Txdb2Label* L : Labels)
            if (L->FieldName == Name) return L;
        return nullptr;
    }
    bool SlotFree() const { return WordCount(TableSlots.xdb_UsedSlots) == 0; }
};

bool LooksLikeKey(const std::string& K) {
    return std::regex_match(K, std::regex("[0-9]{4}/[0-9]{2}/[0-9]{2}-[0-9]{2}:[0-9]{2}:[0-9]{2}"));
}

TEST_F(Records, NewRecordGoesInFrontWithItsKeyAndTwiceTheSameTime) {
    for (const char D : {',', '\t'}) {
        MakeTable(D, {Row("2020/01/01-10:00:00", "2020/01/01 10:00:00", "2020/01/01 10:00:00", "古い")});
        Sink.Clear();
        Label("氏名")->SetCaption("山田花子");
        Label("期間")->SetCaption("3");
        const std::string Key = Save("");
        EXPECT_TRUE(LooksLikeKey(Key)) << Key;
        EXPECT_EQ(Sink.Texts(), std::vector<std::string>{"新規保存しました。"});
        const auto R = Rows(Table);
        ASSERT_EQ(R.size(), 2u);
        ASSERT_EQ(R[0].size(), 19u);
        EXPECT_EQ(R[0][0], Key);
        EXPECT_EQ(R[0][1], ReplaceAll(Key, "-", " "));
        EXPECT_EQ(R[0][2], R[0][1]);
        EXPECT_EQ(R[0][9], "山田花子");
        EXPECT_EQ(R[0][16], "3");
        EXPECT_EQ(R[1][9], "古い");
        EXPECT_TRUE(SlotFree());
        // Every row is written with its 18 delimiters.
        const std::string Text = Read(Table);
        EXPECT_EQ(std::count(Text.begin(), Text.end(), D), 3 * 18);
    }
}

TEST_F(Records, SaveOverARecordKeepsItsCreationTimeAndGivesItANewKey) {
    const std::string Old = "2020/01/01-10:00:00";
    MakeTable(',', {Row("2019/05/05-05:05:05", "2019/05/05 05:05:05", "2019/05/05 05:05:05", "他人"),
                    Row(Old, "2020/01/01 09:00:00", "2020/01/01 10:00:00", "前の名前")});
    Label("氏名")->SetCaption("新しい名前");
    const std::time_t Before = std::time(nullptr);
    const std::string Key = Save(Old);
    EXPECT_NE(Key, Old);
    EXPECT_GE(Key, KeyAt(Before));
    EXPECT_TRUE(Sink.Texts().empty());
    const auto R = Rows(Table);
    ASSERT_EQ(R.size(), 2u);
    EXPECT_EQ(R[0][0], Key);  // newest update first
    EXPECT_EQ(R[0][1], "2020/01/01 09:00:00");
    EXPECT_EQ(R[0][2], ReplaceAll(Key, "-", " "));
    EXPECT_EQ(R[0][9], "新しい名前");
    EXPECT_EQ(R[1][9], "他人");
    for (const auto& Cells : R) EXPECT_NE(Cells[0], Old);
}

TEST_F(Records, SaveOverAKeyThatIsGoneChangesNoRow) {
    MakeTable('\t', {Row("2020/01/01-10:00:00", "2020/01/01 10:00:00", "2020/01/01 10:00:00", "残る")});
    const auto Before = Rows(Table);
    Label("氏名")->SetCaption("どこにも");
    EXPECT_EQ(Save("2021/02/02-02:02:02"), "2021/02/02-02:02:02");
    EXPECT_EQ(Sink.Texts(), std::vector<std::string>{"Record not Found"});
    EXPECT_EQ(Rows(Table), Before);
    EXPECT_TRUE(SlotFree());
}

// Keys have a resolution of one second: a save in a second whose key a record already has
// takes a second after every key, for new records and for saves over a record alike.
TEST_F(Records, SavesWithinOneSecondNeverShareAKey) {
    const std::time_t Now = std::time(nullptr);
    std::vector<std::vector<std::string>> Taken;
    for (int S = 0; S < 5; ++S) Taken.push_back(Row(KeyAt(Now + S), TimeAt(Now + S), TimeAt(Now + S)));
    MakeTable(',', Taken);
    std::vector<std::string> Keys;
    for (int I = 0; I < 3; ++I) Keys.push_back(Save(""));
    Keys.push_back(Save(Keys[1]));  // over the second new record
    const auto R = Rows(Table);
    ASSERT_EQ(R.size(), 8u);
    std::set<std::string> Distinct;
    for (const auto& Cells : R) Distinct.insert(Cells[0]);
    EXPECT_EQ(Distinct.size(), R.size()) << "a key shared by two records";
    for (const std::string& K : Keys) EXPECT_GE(K, KeyAt(Now + 5));
    EXPECT_EQ(R[0][0], Keys[3]) << "the latest save sorts first";
}

// A save is never older than the newest key of its table, whatever second the clock shows: a
// key ahead of the clock (taken by saves within one second) is followed, not gone back from,
// so the newest-first order is the order of the saves. Keys that are not keys are passed over.
TEST_F(Records, SavesNeverGoBehindTheNewestKey) {
    const std::time_t Now = std::time(nullptr);
    MakeTable(',', {Row("not a key", "", ""), Row(KeyAt(Now + 3), TimeAt(Now + 3), TimeAt(Now + 3)),
                    Row(KeyAt(Now), TimeAt(Now), TimeAt(Now))});
    std::vector<std::string> Keys = {KeyAt(Now + 3)};
    Keys.push_back(Save(""));
    Keys.push_back(Save(Keys.back()));
    Keys.push_back(Save(Keys.back()));
    Keys.push_back(Save(""));
    for (size_t I = 1; I < Keys.size(); ++I) {
        EXPECT_TRUE(LooksLikeKey(Keys[I])) << Keys[I];
        EXPECT_GT(Keys[I], Keys[I - 1]) << "save " << I;
    }
    const auto R = Rows(Table);
    ASSERT_EQ(R.size(), 5u);
    EXPECT_EQ(R[0][0], Keys[4]);
    EXPECT_EQ(R[1][0], Keys[3]);
    EXPECT_EQ(R[1][2], ReplaceAll(Keys[3], "-", " "));
}

// Values holding the delimiter, double quotes (a lone one too) and the other delimiter come
// back cell by cell exactly as they were on the form.
TEST_F(Records, SavedCellsAreTheValuesAsShown) {
    const std::vector<std::string> Awkward = {"1,5", "say \"hi\"", "5\"", "\"lead", "a\tb", "x,\"y", "表示ソフト"};
    for (const char D : {',', '\t'}) {
        MakeTable(D);
        for (size_t I = 0; I < Labels.size(); ++I) Labels[I]->SetCaption(I < Awkward.size() ? Awkward[I] : "");
        Save("");
        const auto R = Rows(Table);
        ASSERT_EQ(R.size(), 1u);
        for (size_t I = 0; I < Awkward.size(); ++I) {
            // A TAB table holds no TAB in a value: the gather makes it a blank.
            const std::string Expected = D == '\t' ? ReplaceAll(Awkward[I], "\t", " ") : Awkward[I];
            EXPECT_EQ(R[0][I + 3], Expected) << "delimiter " << int(D);
        }
    }
}

// A save that could not read or write its table says what the table layer says, never that
// it saved, leaves the file as it was and answers the key it was given.
TEST_F(Records, SaveThatCannotOpenOrWriteItsTableSavesNothing) {
    const std::string Rec = "2020/01/01-10:00:00";
    struct Case {
        const char* Name;
        std::function<std::string()> Spoil;  // answers the expected message
    };
    const std::vector<Case> Cases = {
        {"read-only",
         [&] {
             chmod(Table.c_str(), 0444);
             return std::string("FilePath ReadOnly である [ xdb_DBOpenUpdate ]");
         }},
        {"damaged",
         [&] {
             std::string Bin(99, 'a');
             Bin[50] = '\xFF';
             WriteTextFile(Table, Bin);
             return "FilePath=" + Table + " Error=-107 [ xdb_DBOpenUpdate ]";
         }},
        {"missing",
         [&] {
             std::filesystem::remove(Table);
             return std::string("FilePath が見つからない [ xdb_DBOpenUpdate ]");
         }},
        {"cannot write",
         [&] {
             // The temporary file of the write cannot be made beside the table.
             std::filesystem::create_directory(Folder / (".job1.XDB.vp-tmp-" + std::to_string(getpid())));
             return std::string();
         }},
    };
    for (const Case& C : Cases) {
        for (const std::string& Key : {std::string(), Rec}) {
            MakeTable(',', {Row(Rec, "2020/01/01 10:00:00", "2020/01/01 10:00:00", "元")});
            const std::string Expected = C.Spoil();
            const std::string Before = Read(Table);
            Sink.Clear();
            Label("氏名")->SetCaption("保存されない");
            EXPECT_EQ(Save(Key), Key) << C.Name;
            EXPECT_EQ(Read(Table), Before) << C.Name;
            // The table layer's message last (a damaged file has it say more before), and no
            // word of a save.
            const std::vector<std::string> Shown = Sink.Texts();
            ASSERT_FALSE(Shown.empty()) << C.Name;
            if (!Expected.empty())
                EXPECT_EQ(Shown.back(), Expected);
            else
                EXPECT_NE(Shown.back().find("Archive 不能"), std::string::npos) << Shown.back();
            EXPECT_EQ(std::count(Shown.begin(), Shown.end(), "新規保存しました。"), 0) << C.Name;
            EXPECT_TRUE(SlotFree()) << C.Name;
            chmod(Table.c_str(), 0644);
            std::filesystem::remove_all(Folder / (".job1.XDB.vp-tmp-" + std::to_string(getpid())));
        }
    }
}

TEST_F(Records, OpenRecordFillsTheChosenRecordOrNothing) {
    MakeTable('\t', {Row("2020/01/01-10:00:00", "2020/01/01 10:00:00", "2020/01/01 10:00:00", "一件目"),
                     Row("2019/01/01-10:00:00", "2019/01/01 10:00:00", "2019/01/01 10:00:00", "二件目")});
    Window.show();
    struct Case {
        std::string Answer, Result, Name;
    };
    const std::vector<Case> Cases = {
        {"OK 2019/01/01-10:00:00", "2019/01/01-10:00:00", "二件目"},
        {"ABORT", "shown-key", "画面の値"},
        {"OK 2018/01/01-00:00:00", "2018/01/01-00:00:00", "画面の値"},  // no such row: nothing filled
    };
    for (const Case& C : Cases) {
        Label("氏名")->SetCaption("画面の値");
        bool HiddenMeanwhile = false;
        xdb2_RecordListWindow = [&] {
            HiddenMeanwhile = !Window.isVisible();
            VelboState.DialogResultText = C.Answer;
        };
        EXPECT_EQ(xdb2_OpenRecord(Form, "休暇届", 1, Table, "shown-key", 0), C.Result) << C.Answer;
        EXPECT_EQ(Label("氏名")->Caption(), C.Name) << C.Answer;
        EXPECT_TRUE(HiddenMeanwhile && Window.isVisible());
        // The snapshot is the form's record line as it now stands.
        EXPECT_EQ(VelboState.FormSnapshot, std::string(8, '\t') + C.Name + std::string(9, '\t'));
        EXPECT_TRUE(SlotFree());
    }
    xdb2_RecordListWindow = nullptr;
    EXPECT_TRUE(Sink.Texts().empty());
}

// A chosen record whose table cannot be read is not taken for the record shown: the form
// would keep the old values under the chosen key, and a save would overwrite that record.
TEST_F(Records, OpenRecordFromATableThatCannotBeReadKeepsTheKeyShown) {
    std::string Bin(99, 'a');
    Bin[50] = '\xFF';
    ASSERT_GT(WriteTextFile(Table, Bin), 0);
    Label("氏名")->SetCaption("画面の値");
    xdb2_RecordListWindow = [] { VelboState.DialogResultText = "OK 2019/01/01-10:00:00"; };
    EXPECT_EQ(xdb2_OpenRecord(Form, "休暇届", 1, Table, "shown-key", 0), "shown-key");
    xdb2_RecordListWindow = nullptr;
    EXPECT_EQ(Label("氏名")->Caption(), "画面の値");
    const std::vector<std::string> Shown = Sink.Texts();
    EXPECT_NE(std::find(Shown.begin(), Shown.end(), "FilePath=" + Table + " Error=-107 [ xdb_DBOpenReadonly ]"),
              Shown.end());
    EXPECT_TRUE(SlotFree());
}

TEST_F(Records, ClearFormAsksFirstOnlyWhenTold) {
    MakeTable(',');
    auto* Bound = Form.Add(new Txdb2Maru(&Window));
    Bound->FieldName = "期間";
    Bound->FDBSource = "休暇届";
    auto* Unbound = Form.Add(new Txdb2Maru(&Window));
    struct Case {
        int Confirm;
        bool Answer, Cleared, Asked;
    };
    for (const Case& C : {Case{0, false, true, false}, Case{1, false, false, true}, Case{1, true, true, true}}) {
        Label("氏名")->SetCaption("値");
        for (Txdb2Maru* M : {Bound, Unbound}) {
            M->Caption = "○";
            M->SetPenStyle(Qt::SolidLine);
        }
        Sink.Clear();
        Sink.answer = C.Answer;
        xdb2_ClearForm(Form, "休暇届", C.Confirm);
        EXPECT_EQ(Label("氏名")->Caption().empty(), C.Cleared) << C.Confirm << C.Answer;
        for (Txdb2Maru* M : {Bound, Unbound}) {
            EXPECT_EQ(M->Caption.empty(), C.Cleared);
            EXPECT_EQ(M->PenStyle() == Qt::NoPen, C.Cleared);
        }
        ASSERT_EQ(Sink.entries.size(), C.Asked ? 1u : 0u);
        if (C.Asked) {
            EXPECT_TRUE(Sink.entries[0].question);
            EXPECT_EQ(Sink.entries[0].kind, platform::MessageKind::Confirmation);
            EXPECT_EQ(Sink.entries[0].text, "各フィールドをクリア（消去）してもよろしいですか？");
        }
    }
}

TEST_F(Records, SnapshotIsTheGatheredLineAndFreesTheSlot) {
    MakeTable(',');
    Label("氏名")->SetCaption("a,b");
    const std::string Snap = xdb2_FormSnapshot(Form, 1, Table, 0, "休暇届");
    EXPECT_EQ(Snap, std::string(8, ',') + "\"a,b\"" + std::string(9, ','));
    EXPECT_EQ(VelboState.TableDelimiter, ',');
    EXPECT_TRUE(SlotFree());
}

// Every awkward value filled into the small test form, gathered, saved into the table file,
// opened again from the record list and filled back is the value it was. Labels on the columns
// of the edits carry the rest of the values (the edits themselves are not gathered: their
// labels are) and the fill gives the value to both.
// While another writer keeps the table (another user's save in the same program folder), a
// save waits its while and then saves nothing: the file stays, the key stays and the window
// says that the table is in use. The lock ends with its holder.
TEST_F(Records, SaveWhileAnotherWriterKeepsTheTableSavesNothing) {
    const std::string Rec = "2020/01/01-10:00:00";
    VelboState.TableWriteWaitMs = 50;
    for (const std::string& Key : {std::string(), Rec}) {
        MakeTable(',', {Row(Rec, "2020/01/01 10:00:00", "2020/01/01 10:00:00", "元")});
        const std::string Before = Read(Table);
        platform::FileLock Other;
        ASSERT_EQ(Other.Acquire(Table, 0), platform::FileLockResult::Locked);
        Sink.Clear();
        Label("氏名")->SetCaption("保存されない");
        EXPECT_EQ(Save(Key), Key);
        EXPECT_EQ(Read(Table), Before);
        EXPECT_EQ(Sink.Texts(), std::vector<std::string>{xdb2_TableInUseMessage(Table, "保存")});
        EXPECT_TRUE(SlotFree());
        Other.Release();
        Sink.Clear();
        EXPECT_NE(Save(Key), Key);
        EXPECT_EQ(Rows(Table).at(0).at(9), "保存されない");
    }
}

// A lock file that cannot serve as one (a link, a folder in its place) stops a save, new or
// over a record, before anything is read or written: the file stays, the key stays, and the
// window says why and which file is in the way.
TEST_F(Records, SaveWhenTheLockCannotBeTakenSavesNothing) {
    const std::string Rec = "2020/01/01-10:00:00";
    const std::string Lock = platform::LockFileOf(Table);
    const struct {
        const char* Name;
        std::function<int()> Plant;
    } Cases[] = {
        {"link", [&] { return symlink((Folder / "elsewhere").c_str(), Lock.c_str()); }},
        {"folder", [&] { return mkdir(Lock.c_str(), 0777); }},
    };
    for (const auto& C : Cases) {
        ASSERT_EQ(C.Plant(), 0) << C.Name;
        for (const std::string& Key : {std::string(), Rec}) {
            SCOPED_TRACE(std::string(C.Name) + (Key.empty() ? " new" : " over a record"));
            MakeTable(',', {Row(Rec, "2020/01/01 10:00:00", "2020/01/01 10:00:00", "元")});
            const std::string Before = Read(Table);
            Sink.Clear();
            Label("氏名")->SetCaption("保存されない");
            EXPECT_EQ(Save(Key), Key);
            EXPECT_EQ(Read(Table), Before);
            EXPECT_EQ(Sink.Texts(),
                      std::vector<std::string>{"記録ファイルのロックファイルが通常のファイルではないため、"
                                               "保存できません。\r\n\r\n管理者に連絡してください。"
                                               "\r\n\r\n( " +
                                               Lock + " )"});
            EXPECT_TRUE(SlotFree());
        }
        std::filesystem::remove(Lock);
    }
    EXPECT_FALSE(std::filesystem::exists(Folder / "elsewhere"));
}

// Each reason a lock cannot be taken has its own words, and every refusal names the lock file
// and the action that is not done.
TEST(LockRefusals, SayWhyAndNameTheLockFile) {
    using platform::FileLockResult;
    const std::string Table = "/srv/共有/年次有給休暇届.XDB";
    std::set<std::string> Texts;
    for (const FileLockResult Why :
         {FileLockResult::NotRegular, FileLockResult::NoPermission, FileLockResult::CannotCreate,
          FileLockResult::CannotOpen, FileLockResult::CannotLock}) {
        const std::string Text = xdb2_LockRefusalMessage(Why, Table, "削除");
        EXPECT_NE(Text.find("削除できません。"), std::string::npos) << Text;
        EXPECT_NE(Text.find("( /srv/共有/.年次有給休暇届.XDB.vp-lock )"), std::string::npos) << Text;
        Texts.insert(Text);
    }
    EXPECT_EQ(Texts.size(), 5u);
    EXPECT_EQ(xdb2_LockRefusalMessage(FileLockResult::Busy, Table, "削除"), xdb2_TableInUseMessage(Table, "削除"));
}

// The writers of one table in other processes: record_writer saving Count new records, with
// the private umask 077, as the test's own user or as a second user ("nobody": a test run as
// root becomes it in the child; the test skips where it cannot).
class TTableWriter {
public:
    TTableWriter(const std::string& Table, int Count, bool SecondUser) {
        const uid_t Uid = SecondUser ? NobodyUid() : geteuid();
        FProcess.setChildProcessModifier([Uid, SecondUser] {
            umask(077);
            if (SecondUser && (setgroups(0, nullptr) != 0 || setgid(Uid) != 0 || setuid(Uid) != 0)) _exit(99);
        });
        FProcess.start(RECORD_WRITER_PATH,
                       {QString::fromStdString(platform::ToOsPath(Table)), QString::number(Count), "60000"});
    }
    ~TTableWriter() {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished();
        }
    }
    bool Started() {
        if (!FProcess.waitForStarted()) return false;
        FPid = std::to_string(FProcess.processId());
        return true;
    }
    const std::string& Pid() const { return FPid; }
    void Go() { FProcess.closeWriteChannel(); }
    // What it said, or "<no end>" when it did not end within Ms.
    std::string Said(int Ms) {
        if (!FProcess.waitForFinished(Ms) || FProcess.exitCode() != 0) return "<no end>";
        return FProcess.readAllStandardOutput().toStdString();
    }
    // The second user's ids, which the group-shared folder of a test is given to.
    static uid_t NobodyUid() { return 65534; }
    static bool CanBecomeSecondUser() { return geteuid() == 0; }

private:
    QProcess FProcess;
    std::string FPid;
};

// A table of 5,000 records of a filled form's length in Folder, as its owner made it.
std::string MakeBigTable(const ScratchFolder& Folder) {
    const std::string Table = Folder / "job1.XDB";
    std::string Text = ReplaceAll(Job1Columns, " ", ",") + "\r\n";
    const std::time_t Past = std::time(nullptr) - 86400;
    for (int R = 0; R < 5000; ++R) {
        std::vector<std::string> Cells = {KeyAt(Past - R), TimeAt(Past - R), TimeAt(Past - R)};
        Cells.resize(19);
        Cells[9] = "既存" + std::to_string(R);
        Cells[17] = std::string(200, 'x');
        Text += Joined(Cells, ',') + "\r\n";
    }
    return WriteTextFile(Table, Text) > 0 ? Table : std::string();
}

// Makes Folder a folder that the test's user and the second user share through their group
// (set-group-ID, so that what is made in it is the group's), its table the group's.
bool ShareWithSecondUser(const ScratchFolder& Folder, const std::string& Table) {
    const gid_t Group = TTableWriter::NobodyUid();
    return chown(Folder.path().c_str(), static_cast<uid_t>(-1), Group) == 0 &&
           chmod(Folder.path().c_str(), 02770) == 0 && chown(Table.c_str(), static_cast<uid_t>(-1), Group) == 0 &&
           chmod(Table.c_str(), 0660) == 0;
}

// Two processes, each saving 30 new records into one table of 5,000 records at the same time:
// every save that said it saved is in the file, under a key of its own. The two may be two
// users with the private umask 077 in a group-shared folder, where the first of them saved
// once before and so made the lock file.
TEST(TableWriters, TwoProcessesSavingIntoOneTableLoseNoRecord) {
    for (const bool TwoUsers : {false, true}) {
        SCOPED_TRACE(TwoUsers ? "two users" : "one user");
        if (TwoUsers && !TTableWriter::CanBecomeSecondUser()) GTEST_SKIP() << "the test cannot become another user";
        ScratchFolder Folder{"formbind-writers"};
        const std::string Table = MakeBigTable(Folder);
        ASSERT_FALSE(Table.empty());
        std::size_t Before = 5000;
        if (TwoUsers) {
            ASSERT_TRUE(ShareWithSecondUser(Folder, Table));
            TTableWriter First(Table, 1, false);
            ASSERT_TRUE(First.Started());
            First.Go();
            ASSERT_EQ(First.Said(60000), "writer " + First.Pid() + " saved 1\n");
            ++Before;
        }
        constexpr int Saves = 30;
        TTableWriter Writers[2] = {{Table, Saves, false}, {Table, Saves, TwoUsers}};
        for (TTableWriter& W : Writers) ASSERT_TRUE(W.Started());
        for (TTableWriter& W : Writers) W.Go();  // both start saving now
        std::set<std::string> Names;
        for (TTableWriter& W : Writers) {
            EXPECT_EQ(W.Said(180000), "writer " + W.Pid() + " saved " + std::to_string(Saves) + "\n");
            for (int I = 0; I < Saves; ++I) Names.insert(W.Pid() + "-" + std::to_string(I));
        }
        const auto R = Rows(Table);
        EXPECT_EQ(R.size(), Before + 2 * Saves) << "rows in the table";
        std::set<std::string> Keys, Saved;
        for (const auto& Cells : R) {
            Keys.insert(Cells[0]);
            if (Names.count(Cells[9])) Saved.insert(Cells[9]);
        }
        EXPECT_EQ(Keys.size(), R.size()) << "a key shared by two records";
        EXPECT_EQ(Saved, Names) << "records lost";
    }
}

// The second user meets a lock file that cannot serve: a link, a folder, a FIFO, or the file
// the first user made for himself alone (umask 077, as an older build left it). Every save
// is refused at once with the reason, none is said to be saved, the table stays as it was.
TEST(TableWriters, ASecondUserWhoCannotTakeTheLockSavesNothing) {
    if (!TTableWriter::CanBecomeSecondUser()) GTEST_SKIP() << "the test cannot become another user";
    using platform::FileLockResult;
    const struct {
        const char* Name;
        std::function<int(const std::string&)> Plant;
        FileLockResult Why;
    } Cases[] = {
        {"link", [](const std::string& L) { return symlink("/tmp/elsewhere-of-a-lock", L.c_str()); },
         FileLockResult::NotRegular},
        {"folder", [](const std::string& L) { return mkdir(L.c_str(), 0777); }, FileLockResult::NotRegular},
        {"FIFO", [](const std::string& L) { return mkfifo(L.c_str(), 0666); }, FileLockResult::NotRegular},
        {"the first user's own", [](const std::string& L) { return close(open(L.c_str(), O_CREAT | O_WRONLY, 0600)); },
         FileLockResult::NoPermission},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        ScratchFolder Folder{"formbind-planted"};
        const std::string Table = Folder / "job1.XDB";
        ASSERT_GT(WriteTextFile(Table, ReplaceAll(Job1Columns, " ", ",") + "\r\n"), 0);
        ASSERT_TRUE(ShareWithSecondUser(Folder, Table));
        ASSERT_EQ(C.Plant(platform::LockFileOf(Table)), 0);
        const std::string Before = Read(Table);
        TTableWriter Second(Table, 2, true);
        ASSERT_TRUE(Second.Started());
        Second.Go();
        const std::string Message = "message " + xdb2_LockRefusalMessage(C.Why, Table, "保存") + "\n";
        EXPECT_EQ(Second.Said(20000), Message + Message + "writer " + Second.Pid() + " saved 0\n");
        EXPECT_EQ(Read(Table), Before);
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/elsewhere-of-a-lock"));
}

// A job table missing when the window opens is made whole under the table's lock: its label
// line or nothing, never an empty file in its place; an empty table found is taken for a
// missing one, a table that holds something is never written over. Each making runs in a
// process of its own (as another user's window would), the full disk there by a file size
// limit.
TEST(NewTables, AreMadeWholeOrNotAtAll) {
    const std::string Label = "SEQID,作成日,更新日時\r\n";
    const struct {
        const char* Name;
        const char* Before;  // nullptr: no file
        bool FullDisk, LockHeld, LockIsFolder, Made;
        const char* After;  // nullptr: no file
    } Cases[] = {
        {"missing", nullptr, false, false, false, true, "SEQID,作成日,更新日時\r\n"},
        {"empty", "", false, false, false, true, "SEQID,作成日,更新日時\r\n"},
        {"holding a record", "a,b,c\r\n1,2,3\r\n", false, false, false, true, "a,b,c\r\n1,2,3\r\n"},
        {"missing on a full disk", nullptr, true, false, false, false, nullptr},
        {"empty on a full disk", "", true, false, false, false, ""},
        {"missing, another writer keeps the lock", nullptr, false, true, false, false, nullptr},
        {"missing, a folder in the lock file's place", nullptr, false, false, true, false, nullptr},
    };
    Reset_VelboState();
    VelboState.TableWriteWaitMs = 50;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        ScratchFolder Folder{"formbind-newtable"};
        const std::string Table = Folder / "job1.XDB";
        if (C.Before) {
            ASSERT_EQ(WriteTextFile(Table, C.Before), static_cast<int>(std::strlen(C.Before)));
        }
        if (C.LockIsFolder) {
            ASSERT_EQ(mkdir(platform::LockFileOf(Table).c_str(), 0777), 0);
        }
        platform::FileLock Other;
        if (C.LockHeld) {
            ASSERT_EQ(Other.Acquire(Table, 0), platform::FileLockResult::Locked);
        }
        const std::optional<int> Made = RunInChild([&] {
            if (C.FullDisk) LimitFileSize(8, false);
            return xdb2_CreateJobTable(Table, Label) ? 1 : 0;
        });
        ASSERT_TRUE(Made.has_value());
        EXPECT_EQ(*Made, C.Made ? 1 : 0);
        EXPECT_EQ(Read(Table), C.After ? C.After : "<none>");
        for (const auto& E : std::filesystem::directory_iterator(Folder.path()))
            EXPECT_TRUE(E.path().filename() == "job1.XDB" || E.path().filename() == ".job1.XDB.vp-lock")
                << "left beside the table: " << E.path();
    }
}

TEST(RecordRoundTrip, AwkwardValuesComeBackAsTheyWere) {
    for (const char D : {',', '\t'}) {
        Reset_VelboState();
        platform::RecordingMessageSink Sink;
        platform::ScopedMessageSink Scoped(Sink);
        ScratchFolder Dir("formbind-roundtrip");
        TTestForm F;
        const std::string Path = WriteTestTable(Dir.path(), D, {});
        VelboState.JobTables[1] = {Path, std::string(TestTableName), "1"};
        struct Value {
            const char* Column;
            std::string Typed, Back;  // Back: as the record gives it back
        };
        const std::string Tab = D == '\t' ? " " : "\t";  // a TAB table holds no TAB in a value
        const std::vector<Value> Values = {
            {"氏名", "1,5", "1,5"},
            {"備考", "一行目\r\n二行目\r\n", "一行目\r\n二行目\r\n"},
            {"左寄せ", "5\"", "5\""},
            {"中央", "say \"hi\", ok", "say \"hi\", ok"},
            {"右寄せ", "a\tb", "a" + Tab + "b"},
            {"メモ", "C:\\r typed", "C:\r\n typed"},  // "\r" typed is a stored line break
            {"左編集", "表示ソフト\\", "表示ソフト\\"},
            {"中編集", "\"", "\""},
            {"右編集", ",", ","},
            {"xメモ", "\"q,x", "\"q,x"},
            // A pasted line break of any form is one line break, stored as "\r".
            {"番号", "a\nb", "a\r\nb"},
            {"数値", "x\ry", "x\r\ny"},
        };
        std::vector<Txdb2Label*> Labels;
        for (const Value& V : Values) {
            Txdb2Label* L = V.Column == std::string("氏名")   ? F.Name
                            : V.Column == std::string("備考") ? F.Remarks
                                                              : nullptr;
            if (!L) {
                L = F.Form.Add(new Txdb2Label(&F.Window));
                L->FieldName = V.Column;
                L->FDBSource = std::string(TestTableName);
            }
            L->SetCaption(V.Typed);
            Labels.push_back(L);
        }
        F.Amount->SetCaption("1,234,567");
        F.XCombo->setEditText(platform::FromCp932("選択, \"済\""));
        F.Check->setChecked(true);
        F.Maru->SetPenStyle(Qt::SolidLine);

        const std::string Key = xdb2_SaveRecord(F.Form, 1, Path, 0, TestTableName, "", "-更新日時");
        ASSERT_EQ(Sink.Texts(), std::vector<std::string>{"新規保存しました。"});
        // Every line break of the values went into the file as "\r": no CR or LF but the rows' ends.
        std::string Text;
        ReadTextFile(Path, Text);
        EXPECT_EQ(ReplaceAll(Text, "\r\n", "").find_first_of("\r\n"), std::string::npos) << Text;
        xdb2_ClearForm(F.Form, TestTableName, 0);
        ASSERT_EQ(F.Name->Caption(), "");
        xdb2_RecordListWindow = [&] { VelboState.DialogResultText = "OK " + Key; };
        EXPECT_EQ(xdb2_OpenRecord(F.Form, TestTableName, 1, Path, "", 0), Key);
        xdb2_RecordListWindow = nullptr;
        for (size_t I = 0; I < Values.size(); ++I)
            EXPECT_EQ(Labels[I]->Caption(), Values[I].Back) << Values[I].Column << " delimiter " << int(D);
        EXPECT_EQ(F.LEdit->Text(), "5\"");  // the edit on a label's column is filled too
        EXPECT_EQ(F.Amount->Caption(), "1,234,567");
        EXPECT_EQ(platform::ToCp932(F.XCombo->currentText()), "選択, \"済\"");
        EXPECT_TRUE(F.Check->isChecked());
        EXPECT_EQ(F.Maru->Caption, "○");
        EXPECT_EQ(Sink.Texts().size(), 1u);
    }
}

// A record whose line passes the gather's 9,999 bytes is refused whole, never saved cut; the
// longest that fits is saved and comes back whole, double-byte characters and all.
TEST(RecordRoundTrip, RecordThatDoesNotFitIsRefusedWhole) {
    Reset_VelboState();
    platform::RecordingMessageSink Sink;
    platform::ScopedMessageSink Scoped(Sink);
    ScratchFolder Dir("formbind-long");
    TTestForm F;
    const std::string Path = WriteTestTable(Dir.path(), ',', {});
    VelboState.JobTables[1] = {Path, std::string(TestTableName), "1"};
    F.Maru->SetPenStyle(Qt::NoPen);  // no value but the name
    const int Room = 9999 - 18;      // the line's 18 commas around the name
    std::string Fitting;
    while (static_cast<int>(Fitting.size()) + 2 <= Room) Fitting += "表";
    Fitting += std::string(static_cast<size_t>(Room) - Fitting.size(), 'a');  // exactly the 9,999 bytes
    for (const std::string& Long :
         {std::string(99999, 'x'), Fitting.substr(0, Fitting.size() - 1) + "表", Fitting + "b"}) {
        Sink.Clear();
        F.Name->SetCaption(Long);
        const std::string Before = Read(Path);
        EXPECT_EQ(xdb2_SaveRecord(F.Form, 1, Path, 0, TestTableName, "", "-更新日時"), "");
        EXPECT_EQ(Sink.Texts(), std::vector<std::string>{"入力された内容が１件の記録に収まらないため、保存できません。"
                                                         "\r\n\r\n長い項目を短くしてください。"});
        EXPECT_EQ(Read(Path), Before);
    }
    Sink.Clear();
    F.Name->SetCaption(Fitting);
    const std::string Key = xdb2_SaveRecord(F.Form, 1, Path, 0, TestTableName, "", "-更新日時");
    EXPECT_EQ(Sink.Texts(), std::vector<std::string>{"新規保存しました。"});
    F.Name->SetCaption("");
    xdb2_RecordListWindow = [&] { VelboState.DialogResultText = "OK " + Key; };
    xdb2_OpenRecord(F.Form, TestTableName, 1, Path, "", 0);
    xdb2_RecordListWindow = nullptr;
    EXPECT_TRUE(F.Name->Caption() == Fitting);
}

TEST(DuplicateWords, ReportsEveryOccurrenceOfAWordGivenTwice) {
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"A B A C B", " A B A B"},
        {"SEQID 作成日 更新日時", ""},
        {"A  A", " A A"},
        {"年月a1 年月a10 年月a1", " 年月a1 年月a1"},
        {"", ""},
    };
    for (const auto& [List, Expected] : Cases) EXPECT_EQ(xdb2_DuplicateWords(List), Expected) << List;
}

}  // namespace

// The bytes that a save writes into the table file and the snapshot line, for values that hold
// the delimiters, double quotes, blanks, a TAB and line breaks (typed or as "\r").
TEST_F(Records, SavedRowAndSnapshotAreWrittenByteForByte) {
    const std::vector<std::string> Awkward = {"1,5", "say \"hi\"", "a\tb", "一\r\n二", "x\\ry", " 空 白 ", "", "z"};
    struct TCase {
        char Delim;
        std::string Cells;  // the saved row after its key and two times, as the table writes it
        std::string Snapshot;
    };
    const std::vector<TCase> Cases = {
        {',', ",\"1,5\",\"say \"\"hi\"\"\",\"a\tb\",一\\r二,x\\ry, 空 白 ,,z" + std::string(8, ','),
         ",,\"1,5\",\"say \"\"hi\"\"\",a\tb,一\\r二,x\\ry, 空 白 ,,z" + std::string(8, ',')},
        {'\t', "\t1,5\t\"say \"\"hi\"\"\"\ta b\t一\\r二\tx\\ry\t 空 白 \t\tz" + std::string(8, '\t'),
         "\t\t1,5\t\"say \"\"hi\"\"\"\ta b\t一\\r二\tx\\ry\t 空 白 \t\tz" + std::string(8, '\t')},
    };
    for (const TCase& C : Cases) {
        MakeTable(C.Delim);
        for (size_t I = 0; I < Labels.size(); ++I) Labels[I]->SetCaption(I < Awkward.size() ? Awkward[I] : "");
        const std::string Key = Save("");
        const std::vector<std::string> Lines = SplitLines(Read(Table));
        ASSERT_EQ(Lines.size(), 2u);
        const std::string D(1, C.Delim);
        const std::string Time = ReplaceAll(Key, "-", " ");
        EXPECT_EQ(Lines[1], Key + D + Time + D + Time + C.Cells) << "delimiter " << int(C.Delim);
        EXPECT_EQ(xdb2_FormSnapshot(Form, 1, Table, 0, "休暇届"), C.Snapshot) << "delimiter " << int(C.Delim);
    }
}

// A snapshot and a save read the form and the table's delimiter and leave both alone: a circle
// mark keeps its caption and the record list's delimiter stays.
TEST_F(Records, SnapshotAndSaveOnlyReadTheForm) {
    auto* Mark = Form.Add(new Txdb2Maru(&Window));
    Mark->FieldName = "期間";
    Mark->FDBSource = "休暇届";
    for (const char D : {'\t', ','}) {
        MakeTable(D);
        Mark->Caption = "有";
        Mark->SetPenStyle(Qt::SolidLine);
        const std::string Snap = xdb2_FormSnapshot(Form, 1, Table, 0, "休暇届");
        EXPECT_NE(Snap.find("○"), std::string::npos);
        Save("");
        EXPECT_EQ(Rows(Table).at(0).at(16), "○");
        EXPECT_EQ(Mark->Caption, "有") << "delimiter " << int(D);
        EXPECT_EQ(VelboState.TableDelimiter, DefaultTableDelimiter) << "delimiter " << int(D);
    }
}
