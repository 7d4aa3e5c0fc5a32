// The message sink: every information box, plain message and Yes/No question of the system
// goes through one interface, so that the programs show Qt message boxes while tests record
// the texts and answer a preset answer, and no test ever blocks on a dialog.
// All texts are code-page-932 byte strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class MessageKind {
    Plain,         // no icon, one OK button
    Information,   // information icon, one OK button
    Warning,       // warning icon, one OK button
    Error,         // error icon, one OK button (also the standard error box)
    Confirmation,  // question icon; used by questions
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows a text with one OK button and returns when it was closed. An empty caption stands
    // for the application's title.
    virtual void Show(MessageKind kind, std::string_view caption, std::string_view text) = 0;
    // Asks a question with the buttons Yes and No; true for Yes.
    virtual bool AskYesNo(MessageKind kind, std::string_view caption, std::string_view text) = 0;
};

// Writes the texts to standard error (as UTF-8) and answers No: the sink in force until a
// program installs its own, so that code run without a window never waits for a person.
class StderrMessageSink : public MessageSink {
public:
    void Show(MessageKind kind, std::string_view caption, std::string_view text) override;
    bool AskYesNo(MessageKind kind, std::string_view caption, std::string_view text) override;
};

// Records every message and question; questions get `answer`.
class RecordingMessageSink : public MessageSink {
public:
    struct Entry {
        MessageKind kind;
        std::string caption;
        std::string text;
        bool question;  // true for AskYesNo
    };
    explicit RecordingMessageSink(bool answer = true) : answer(answer) {}
    void Show(MessageKind kind, std::string_view caption, std::string_view text) override;
    bool AskYesNo(MessageKind kind, std::string_view caption, std::string_view text) override;

    std::vector<std::string> Texts() const;  // the texts in order
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;
    bool answer;
};

// Installs a sink for the process and answers the one in force before; nullptr puts the
// standard-error sink back. The caller keeps the sink alive while it is installed.
MessageSink* SetMessageSink(MessageSink* sink);
MessageSink& CurrentMessageSink();

// Installs a sink for the life of the object (tests), then puts the previous one back.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink& sink) : previous_(SetMessageSink(&sink)) {}
    ~ScopedMessageSink() { SetMessageSink(previous_); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* previous_;
};

// Shortcuts through the current sink.
void ShowMessageText(MessageKind kind, std::string_view text, std::string_view caption = {});
bool AskYesNo(std::string_view text, std::string_view caption = {}, MessageKind kind = MessageKind::Confirmation);

}  // namespace platform
