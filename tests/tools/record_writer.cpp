// Another writer of one table for the tests: saves COUNT new records into the table file TABLE
// (the columns of the annual leave request) through the binding routines the program saves
// with, the way a second user's Velbo saves into the same program folder, and prints how many
// saves said they saved and every other message.
//
//   record_writer TABLE COUNT WAIT_MS     (WAIT_MS: how long a save waits for another writer)
//
// It starts saving when a line (or the end) comes on its standard input, so that several
// writers start at one moment.
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <string>

#include "fieldctrls/Xdb2Label.h"
#include "formbind/Xdb2Funcs.h"
#include "platform/Messages.h"
#include "textdb/xdb_Lib.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: record_writer TABLE COUNT WAIT_MS\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    Reset_VelboState();
    VelboState.TableWriteWaitMs = std::stoi(argv[3]);
    platform::RecordingMessageSink Sink;
    platform::ScopedMessageSink Scoped{Sink};
    QWidget Window;
    TXdb2Form Form{&Window};
    auto* Name = Form.Add(new Txdb2Label(&Window));
    Name->FieldName = "氏名";
    Name->FDBSource = "休暇届";
    const std::string Table = argv[1];
    const int Count = std::stoi(argv[2]);
    const std::string Writer = std::to_string(QCoreApplication::applicationPid());
    std::getchar();
    int Saved = 0;
    for (int I = 0; I < Count; ++I) {
        Name->SetCaption(Writer + "-" + std::to_string(I));
        Sink.Clear();
        xdb2_SaveRecord(Form, 1, Table, 0, "休暇届", "", "-更新日時");
        for (const std::string& Text : Sink.Texts()) {
            if (Text == "新規保存しました。")
                ++Saved;
            else
                std::printf("message %s\n", Text.c_str());
        }
    }
    std::printf("writer %s saved %d\n", Writer.c_str(), Saved);
    return 0;
}
