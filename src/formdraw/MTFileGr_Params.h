// The chart parameter file as the charts read it: an ini text of code-page-932 bytes, held in
// memory as its sections. A section starts with a line "[name]"; each key is a line
// "key=value". Section and key names compare with ASCII letters in either case and every
// other byte (the Japanese keys) exactly; blanks round names and values are not part of
// them (quotes are kept: the list splitter of the charts removes them item by item). The
// first section of a name and the first key of a name in it are the ones read. Lines
// beginning ";" are comments. Nothing in the system writes the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TChartParams {
public:
    // The sections of an ini text (CR LF, LF or CR line ends).
    static TChartParams Parse(std::string_view Text);
    // The file read whole; false (and no sections) when it cannot be read.
    bool Load(std::string_view Path);

    // The value of Key in Section, Default when either is absent.
    std::string ReadString(std::string_view Section, std::string_view Key, std::string_view Default) const;

private:
    struct TEntry {
        std::string Key, Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
    };
    const TSection* Find(std::string_view Section) const;
    std::vector<TSection> Sections_;
};
