// Messages, program start, the single-instance test, file helpers, printer font lookup and
// the library's work texts.
#include "common/Y_Utility2.h"

#include "common/HenkanJ.h"
#include "common/RXFuncs.h"
#include "platform/AsciiCase.h"
#include "platform/Association.h"
#include "platform/Cp932.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/PrinterFonts.h"
#include "platform/Process.h"
#include "platform/SingleInstance.h"

#include <mutex>

std::string TempDir;
std::string TraceFileName;
std::string PrintJobTitle;

VariantText::VariantText(double x) : text_(CvtFloatToStr(x)) {}

// ---------------------------------------------------------------- messages

void ShowInfo(const VariantText& Value) { platform::ShowMessageText(platform::MessageKind::Information, Value.Text()); }

void ShowInfoMessage(const VariantText& Value) { ShowInfo(Value); }

// ---------------------------------------------------------------- programs

namespace {

bool EndsWithExe(std::string_view path) {
    return path.size() >= 4 && platform::EqualNoCase(path.substr(path.size() - 4), ".exe");
}

// The arguments of a start: the program (one path, or the quoted part when it begins with a
// quote) and Params split at blanks outside quotes. A program path that names no file but
// holds blanks is read as a command line of its own, as the first word names the program.
// A path as the OS knows it: "x.exe" names the program file "x" when only that exists.
std::string ProgramFile(std::string path) {
    if (EndsWithExe(path) && !platform::FileExists(path)) {
        std::string bare = path.substr(0, path.size() - 4);
        if (platform::FileExists(bare)) return bare;
    }
    return path;
}

std::vector<std::string> CommandArguments(std::string_view program, std::string_view params) {
    std::vector<std::string> args;
    std::string rest;
    if (!program.empty() && program.front() == '"') {
        const size_t close = program.find('"', 1);
        args.push_back(ProgramFile(
            std::string(program.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1))));
        if (close != std::string_view::npos) rest = std::string(program.substr(close + 1));
    } else {
        const std::string path = ProgramFile(std::string(program));
        if (platform::FileExists(path) || path.find(' ') == std::string::npos) {
            args.push_back(path);
        } else {
            args = platform::SplitCommandLine(path);
            if (!args.empty()) args[0] = ProgramFile(args[0]);
        }
    }
    for (std::string& a : platform::SplitCommandLine(rest)) args.push_back(std::move(a));
    for (std::string& a : platform::SplitCommandLine(params)) args.push_back(std::move(a));
    return args;
}

}  // namespace

bool RunProgram(std::string_view Program, std::string_view Params, int Wait, platform::EnableHook* Control) {
    const std::vector<std::string> args = CommandArguments(Program, Params);
    const platform::ProcessResult result =
        Wait == 1 ? platform::StartProgramAndWait(args, Control) : platform::StartProgram(args);
    if (!result.started) {
        platform::ShowMessageText(platform::MessageKind::Plain, std::string(Program) + " を起動できませんでした。");
        return false;
    }
    return true;
}

TInstanceCheck CheckInstance(std::string_view Name) {
    switch (platform::AcquireInstanceLock(Name)) {
    case platform::InstanceLock::Acquired: return TInstanceCheck::First;
    case platform::InstanceLock::HeldElsewhere: return TInstanceCheck::Running;
    case platform::InstanceLock::Failed: break;
    }
    return TInstanceCheck::CannotLock;
}

bool IsAlreadyRunning(std::string_view Name) { return CheckInstance(Name) != TInstanceCheck::First; }

// ---------------------------------------------------------------- association

std::string FindAssociatedProgram(std::string_view Ext) { return platform::AssociatedProgram(Ext); }

// ---------------------------------------------------------------- files

void DeleteFilesByMask(std::string_view Folder, std::string_view Mask) {
    // A mask may carry a folder part of its own ("sub\Tmp*.*").
    const std::string pattern = platform::JoinPath(Folder, platform::NormalizeSeparators(Mask));
    const std::string folder = platform::FolderOfPath(pattern);
    const std::string mask = platform::NameOfPath(pattern);
    for (const platform::FolderEntry& entry : platform::ListFolder(folder, mask)) {
        if (entry.isFolder) continue;
        platform::DeleteFileAt(platform::JoinPath(folder, entry.name));  // failures are skipped
    }
}

bool CopyFileTo(std::string_view Source, std::string_view Dest) {
    platform::FileHandle in;
    if (!in.Open(Source, platform::FileHandle::Read)) return false;
    const std::int64_t size = in.Size();
    if (size < 0) return false;
    std::string data(static_cast<size_t>(size), '\0');
    if (size > 0 && in.ReadAll(data.data(), size) != size) return false;
    in.Close();
    // The same file under another spelling: it holds its copy already.
    if (platform::ExpandPath(platform::FromOsName(platform::ToOsPath(Source))) ==
        platform::ExpandPath(platform::FromOsName(platform::ToOsPath(Dest))))
        return true;
    const platform::FileInfo info = platform::GetFileInfo(Dest);
    if (info.exists && (info.isFolder || info.readOnly)) return false;
    // The whole source is in memory and the destination is replaced by rename, so nothing is
    // lost even when both names lead to one file through a link.
    return platform::ReplaceFileContents(Dest, data) == platform::ReplaceResult::Ok;
}

// ---------------------------------------------------------------- printer fonts, TEMP

namespace {

std::string FontKey(std::string_view name) { return RespaceWords(ZenkakuToHankaku(name), 0, ' '); }

// The keys of the last list asked, made again when another list is asked: every job start
// resolves its fonts over the printer's same list.
struct TFontKeys {
    std::mutex Lock;
    std::vector<std::string> Fonts;
    std::vector<std::string> Keys;
};

}  // namespace

std::string ResolvePrinterFontIn(std::string_view FontName, const std::vector<std::string>& Fonts) {
    static TFontKeys Cache;
    const std::lock_guard<std::mutex> Held(Cache.Lock);
    if (Cache.Fonts != Fonts) {
        Cache.Fonts = Fonts;
        Cache.Keys.clear();
        for (const std::string& font : Fonts) Cache.Keys.push_back(FontKey(font));
    }
    const std::string key = FontKey(FontName);
    for (const std::string& wanted : {key, ZenkakuToHankaku("MS明朝")})
        for (std::size_t i = 0; i < Fonts.size(); ++i)
            if (Cache.Keys[i] == wanted) return Fonts[i];
    return {};
}

std::string ResolvePrinterFont(std::string_view FontName) {
    return ResolvePrinterFontIn(FontName, platform::PrinterFontList());
}

std::string GetTempDir() { return platform::TempFolder(); }
