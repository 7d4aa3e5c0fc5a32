/*
 * Checks that messages and yes/no questions go to the sink most recently installed by
 * ScopedMessageSink, and that a nested scope puts the outer sink back when it ends. A
 * RecordingMessageSink stores each entry's kind, caption, text and question flag, and answers with
 * its preset value. With no sink installed, a message waits for nobody and a question answers no.
 */
#include <gtest/gtest.h>

#include "platform/Messages.h"

namespace {

TEST(MessageSink, RecordsTextsAndAnswersThePresetAnswer) {
    platform::RecordingMessageSink yes(true), no(false);
    {
        platform::ScopedMessageSink installed(yes);
        platform::ShowMessageText(platform::MessageKind::Error, "エラー本文", "エラー");
        EXPECT_TRUE(platform::AskYesNo("削除しますか？"));
        {
            platform::ScopedMessageSink inner(no);
            EXPECT_FALSE(platform::AskYesNo("もう一度？"));
        }
        EXPECT_EQ(&platform::CurrentMessageSink(), &yes);  // the outer sink is back
    }
    // The inner question went only to no, so yes holds just the error and the first question.
    ASSERT_EQ(yes.entries.size(), 2u);
    EXPECT_EQ(yes.entries[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(yes.entries[0].caption, "エラー");
    EXPECT_EQ(yes.entries[0].text, "エラー本文");
    EXPECT_FALSE(yes.entries[0].question);
    EXPECT_EQ(yes.entries[1].kind, platform::MessageKind::Confirmation);
    EXPECT_TRUE(yes.entries[1].question);
    EXPECT_EQ(no.Texts(), std::vector<std::string>{"もう一度？"});
}

TEST(MessageSink, WithoutAnInstalledSinkNothingWaitsAndQuestionsAnswerNo) {
    // SetMessageSink returns the sink it replaces, so null here shows that no scope left a sink
    // installed.
    ASSERT_EQ(platform::SetMessageSink(nullptr), nullptr);
    platform::ShowMessageText(platform::MessageKind::Information, "stderr only");
    EXPECT_FALSE(platform::AskYesNo("a question nobody can answer"));
}

}  // namespace
