// The layout reader of Velbo's data-entry window on any bytes as a layout file: one larger than
// a person writes is refused unread; any other reads as its bytes (without a final Ctrl-Z) parse,
// a layout taken has its picture and a name for every item, a text refused is said why, and
// counting the controls on from none changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>

#include "FuzzScratch.h"
#include "formfill/Layouts.h"
#include "platform/Files.h"

namespace {

const std::string& LayoutPath() {
    static const std::string path = FuzzScratchFolder("layout_file") + "/TabSheet1.txt";
    return path;
}

auto Fields(const TLayoutItem& I) {
    return std::tie(I.Name, I.Class, I.FieldName, I.Kind, I.Type, I.Length, I.Lines, I.ReadOnly, I.Visible, I.Group,
                    I.SubGroup, I.NumPlus, I.Taborder, I.Ime, I.Items, I.TrueValue, I.Caption, I.Align, I.FontSize,
                    I.Left, I.Top, I.Width, I.Height);
}

auto Fields(const TLayoutPicture& P) { return std::tie(P.File, P.LeftMm, P.TopMm, P.WidthMm, P.HeightMm, P.WidthPx); }

bool SameLayout(const TLayout& A, const TLayout& B) {
    if (Fields(A.Picture) != Fields(B.Picture) || A.Items.size() != B.Items.size()) return false;
    for (std::size_t i = 0; i < A.Items.size(); ++i)
        if (Fields(A.Items[i]) != Fields(B.Items[i])) return false;
    return true;
}

// A taken layout has a picture of some size and every item a name; a refused one says why.
void CheckParsed(bool Ok, const TLayout& Layout, const std::string& Error) {
    if (Ok != Error.empty()) std::abort();
    if (!Ok) return;
    const TLayoutPicture& P = Layout.Picture;
    if (P.File.empty() || !(P.WidthMm > 0) || !(P.HeightMm > 0) || P.WidthPx <= 0) std::abort();
    for (const TLayoutItem& Item : Layout.Items)
        if (Item.Name.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string& Path = LayoutPath();
    WriteScratchFile(Path, Data, Size);
    TLayout Read;
    std::string ReadError;
    const bool ReadOk = ReadLayout(Path, Read, ReadError);
    // The window reads its layouts only from files: a text beyond their bound never reaches the
    // parser.
    if (Size > static_cast<std::size_t>(platform::MaxPersonFileBytes)) {
        if (ReadOk || ReadError.empty()) std::abort();
        return 0;
    }
    // The text as the file reads: without a final Ctrl-Z.
    std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    if (!Text.empty() && Text.back() == '\x1A') Text.remove_suffix(1);
    TLayout Layout;
    std::string Error;
    const bool Ok = ParseLayout(Text, Layout, Error);
    CheckParsed(Ok, Layout, Error);
    if (ReadOk != Ok || ReadError.empty() != Error.empty() || !SameLayout(Read, Layout)) std::abort();
    return 0;
}
