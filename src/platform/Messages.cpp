/*
 * Keeps one process-wide pointer to the installed sink and sends every message and question
 * through it. When no sink is installed, a standard-error sink is used instead. The standard-error
 * sink prints each text as UTF-8 and answers No to every question. The recording sink stores each
 * call and returns its preset answer.
 */
#include "platform/Messages.h"

#include <cstdio>

#include "platform/Cp932.h"

namespace platform {

namespace {

StderrMessageSink& DefaultSink() {
    // Built on first use and kept until the program ends, so CurrentMessageSink always has a sink
    // to return.
    static StderrMessageSink sink;
    return sink;
}

MessageSink* g_sink = nullptr;

const char* KindWord(MessageKind kind) {
    switch (kind) {
    case MessageKind::Plain: return "message";
    case MessageKind::Information: return "information";
    case MessageKind::Warning: return "warning";
    case MessageKind::Error: return "error";
    case MessageKind::Confirmation: return "question";
    }
    return "message";
}

}  // namespace

void StderrMessageSink::Show(MessageKind kind, std::string_view caption, std::string_view text) {
    std::string line = Cp932ToUtf8(caption);
    // With caption "Save" and kind Warning this writes "[warning] Save text"; an empty caption
    // gives "[warning] text" with a single blank.
    std::fprintf(stderr, "[%s]%s%s %s\n", KindWord(kind), line.empty() ? "" : " ", line.c_str(),
                 Cp932ToUtf8(text).c_str());
}

bool StderrMessageSink::AskYesNo(MessageKind kind, std::string_view caption, std::string_view text) {
    Show(kind, caption, text);
    std::fputs("[question] answered No (no window to ask in)\n", stderr);
    return false;
}

void RecordingMessageSink::Show(MessageKind kind, std::string_view caption, std::string_view text) {
    entries.push_back({kind, std::string(caption), std::string(text), false});
}

bool RecordingMessageSink::AskYesNo(MessageKind kind, std::string_view caption, std::string_view text) {
    // Questions are stored like messages, with the question flag set, so tests can tell the two
    // apart.
    entries.push_back({kind, std::string(caption), std::string(text), true});
    return answer;
}

std::vector<std::string> RecordingMessageSink::Texts() const {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.text);
    return out;
}

MessageSink* SetMessageSink(MessageSink* sink) {
    // The previous sink may be nullptr, meaning the default. Handing it back restores the default.
    MessageSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

MessageSink& CurrentMessageSink() { return g_sink ? *g_sink : DefaultSink(); }

void ShowMessageText(MessageKind kind, std::string_view text, std::string_view caption) {
    CurrentMessageSink().Show(kind, caption, text);
}

bool AskYesNo(std::string_view text, std::string_view caption, MessageKind kind) {
    return CurrentMessageSink().AskYesNo(kind, caption, text);
}

}  // namespace platform
