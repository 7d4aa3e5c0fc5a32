// The profile file "Profile.Dat" in the program folder: one line without a line end, five
// fields separated by the back-quote (company, department, user ID, name and an empty fifth
// field, so the text ends with the separator); a line break inside a field is written as the
// two characters "\r" (LineBreaksToMark). Fields are not quoted, so the separator cannot stand
// in a field: the profile window refuses it where it is typed, and a file whose split does not
// give the five fields (a separator too many, bytes that are no CP932 text) is refused as
// damaged instead of being read shifted.
#pragma once

#include <string>
#include <string_view>

inline constexpr char ProfileSeparator = '`';
inline constexpr const char* ProfileFileName = "Profile.Dat";

// ExeDir + "/Profile.Dat".
std::string ProfilePath();

// Whether a text is a sound profile: at most five fields, the fifth blank, only CP932 text.
bool Profile_IsSound(std::string_view Text);

enum class TProfileLoad { Loaded, Missing, Damaged };
// Reads the file into the four profile values. Missing changes nothing; Damaged (an unreadable
// or unsound file, or one far larger than a profile, refused unread) empties the values; the
// file itself is left as it is.
TProfileLoad Load_Profile();
// The message for a damaged profile file.
std::string Profile_DamagedText();

// The file's text for the four values (each trimmed, a line break of any form in each written
// as "\r"; the empty fifth field), as the profile window's 登録 answers it after "OK ".
std::string Profile_Text(std::string_view Company, std::string_view Department, std::string_view UserID,
                         std::string_view UserName);

// The profile button's step after the profile window answered "OK " + text: writes the text
// (at most 9999 bytes) as the whole file and sets the four values from it. A file that cannot
// be written is said so, and the values stay as they were (answer false).
bool Register_Profile(std::string_view Text);
