/*
 * Reads, checks and writes the profile file, and moves its first four fields into the program-wide
 * profile values. Load_Profile and Register_Profile both cut a text with SplitProfile and hand the
 * result to Take_Profile, so the values come from the same split that Profile_IsSound judges.
 * Profile_Text builds the text that Register_Profile later writes.
 */
#include "formfill/ProfileU_File.h"

#include <array>

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formbind/Xdb2Globals.h"
#include "platform/Files.h"

namespace {

constexpr int ProfileFields = 5;
constexpr int ProfileMaxBytes = 9999;

// The fields of a profile text, cut at the separator only: a double quote in a value is a
// character like any other, never a quote that would hide the separators after it.
struct TProfileFields {
    std::array<std::string, ProfileFields + 1> F;  // the five fields and what follows them
    int Count = 0;
};
TProfileFields SplitProfile(std::string_view Text) {
    TProfileFields P;
    P.Count = SplitIntoFields(Text, ProfileSeparator, P.F.data(), ProfileFields);
    return P;
}

// Only the first four fields are taken, and the fifth is checked only by Profile_IsSound. A
// default TProfileFields, as the damaged path passes, empties all four values.
void Take_Profile(const TProfileFields& P) {
    VelboState.ProfileCompany = P.F[0];
    VelboState.ProfileDepartment = P.F[1];
    VelboState.ProfileUserID = P.F[2];
    VelboState.ProfileUserName = P.F[3];
}

}  // namespace

std::string ProfilePath() { return platform::JoinPath(VelboState.ExeDir, ProfileFileName); }

bool Profile_IsSound(std::string_view Text) {
    std::string Copy(Text);
    // The replacement runs on a copy, so Text stays as given. Any byte that it replaces makes the
    // text unsound, before the split is looked at.
    if (ReplaceInvalidBytes(Copy, '.') != 0) return false;
    const TProfileFields P = SplitProfile(Text);
    return P.Count <= ProfileFields && TrimControls(P.F[4]).empty();
}

TProfileLoad Load_Profile() {
    if (!platform::FileExists(ProfilePath())) return TProfileLoad::Missing;
    std::string Text;
    // An unreadable file and an unsound text take the same path: the values are emptied and the
    // file on disk is left untouched.
    if (ReadPersonTextFile(ProfilePath(), Text) != platform::BoundedRead::Ok || !Profile_IsSound(Text)) {
        Take_Profile({});
        return TProfileLoad::Damaged;
    }
    Take_Profile(SplitProfile(Text));
    return TProfileLoad::Loaded;
}

std::string Profile_DamagedText() {
    return "プロフィール情報のファイルが壊れているため、読み込めません。\r\n\r\n( " + ProfilePath() +
           " )\r\n\r\nプロフィールを登録し直してください。";
}

std::string Profile_Text(std::string_view Company, std::string_view Department, std::string_view UserID,
                         std::string_view UserName) {
    const std::string Sep(1, ProfileSeparator);
    std::string Text;
    for (const std::string_view Value : {Company, Department, UserID, UserName})
        Text += LineBreaksToMark(TrimControls(Value)) + Sep;
    return Text;
}

bool Register_Profile(std::string_view Text) {
    // The values below come from this cut text, not the given one, so they match what the file now
    // holds.
    const std::string Content = CutToBytes(Text, ProfileMaxBytes);
    if (WriteTextFile(ProfilePath(), Content) < 0) {
        ShowInfo("プロフィール情報を保存できませんでした。登録されていません。\r\n\r\n( " + ProfilePath() + " )");
        return false;
    }
    Take_Profile(SplitProfile(Content));
    return true;
}
