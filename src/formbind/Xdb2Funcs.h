// The binding routines (unit Xdb2Funcs): they move values between the bound controls of a
// form and the records of a table slot, lay the in-place editor over a field label, switch edit
// and view mode, total groups of fields, save and open records, hand a form to Pavisk through
// the print data file, and drive the date pickers and drag scrolling of the data-entry window.
//
// Every routine takes the form first and walks its registered components in order (Xdb2Form.h);
// a control takes part by its class and its binding properties only. A table slot is the job
// number. Texts are CP932; values in a table hold a line break as the two characters "\r",
// controls hold a real CR LF. Messages go through ShowInfo / the confirmation box of the
// message sink, so that tests record them instead of blocking.
//
// The modal windows that some routines open (the record list, the calendar) belong to the
// program: it sets the two window hooks below at start; tests set them to fakes. Each window
// answers in DialogResultText.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fieldctrls/ImeMode.h"
#include "fieldctrls/Xdb2Label.h"
#include "formbind/Xdb2Form.h"
#include "formbind/Xdb2Globals.h"
#include "platform/Color.h"
#include "platform/FileLock.h"

class QWidget;

// ---- Filling, clearing and gathering

// Fill ("代入") fills every bound control from data row Row (0-based) of slot DBNo; Clear
// ("消去") clears them.
enum class TFillMode { Fill, Clear };
void xdb2_FillFields(TXdb2Form& Form, TFillMode Mode, std::string_view TableNames, int DBNo, int Row);
// Gathering: the values shown on the form for columns 1 to ColCount-1 of the table open in
// slot DBNo (element 0 is column 1, no key column), each as the table keeps it: a line break of
// any form as the two characters "\r", and in a TAB table a TAB as a blank (a TAB table cannot
// hold one). A column that no control supplies is empty; the form is only read. The record
// line, the table row and the print record are each built from this list.
std::vector<std::string> xdb2_GatherValues(TXdb2Form& Form, std::string_view TableNames, int DBNo, int ColCount);
// The cell delimiter of the table open in slot DBNo ("," when none is open).
char xdb2_SlotDelimiter(int DBNo);
// The record line of gathered values: joined by Delimiter, each a cell in the table file's cell
// format (the table reads it back cell for cell): a value holding the delimiter or a double
// quote stands between double quotes with its double quotes doubled, any other value as it is.
// Split with SplitToSlot1, a "," line gives every value back as it was; a TAB line gives such a
// value still quoted, as the table reads it. A line longer than a record's 9999 bytes sets Fits
// false (when given) and answers what fits of it, never half a character: it must not be saved.
std::string xdb2_RecordLine(const std::vector<std::string>& Values, char Delimiter, bool* Fits = nullptr);
// The gathered values of the table open in slot DBNo as their record line, joined by the
// table's delimiter; each circle mark's caption becomes what it gave ("○" or empty).
std::string xdb2_GatherFields(TXdb2Form& Form, std::string_view TableNames, int DBNo, int ColCount,
                              bool* Fits = nullptr);
void xdb2_ClearBeforeData(TXdb2Form& Form);
void xdb2_SetFontColors(TXdb2Form& Form, platform::TColor Color, platform::TColor ReadOnlyColor);
void xdb2_HideZEditors(TXdb2Form& Form);
// A whole 64-bit integer (commas allowed) with thousands separators; any other text as it is.
std::string xdb2_CommaFormat(std::string_view Value);
// Copies a generated bound edit's value into its label.
void xdb2_EditToLabel(TXdb2Form& Form, QWidget* Edit);

// ---- The field editor over a label, edit mode and colours

// Image is the form's zero-size measuring picture (its font metrics measure the texts).
void xdb2_OpenEditor(TXdb2Form& Form, Txdb2Label* Label, TAso_Compo Kind);
void xdb2_EditorChange(QWidget* Image, QWidget* Editor);
int xdb2_FitFontSize(QWidget* Image, Txdb2Label* Label, std::string_view Text);
void xdb2_SetEditMode(TXdb2Form& Form, platform::TColor Color, platform::TColor ReadOnlyColor);
TImeMode xdb2_ImeModeOf(TImetype ImeType);
platform::TColor xdb2_ImeColor(TImeMode Mode);
platform::TColor xdb2_EditColor(platform::TColor Color);
int xdb2_ExtentEx(int Base, int Ex);

// ---- Group sums

// The sum of the 64-bit integer values of the fields of group GroupNo / sub-group SubNo (either
// may be -9999, every group), or empty when no field counted or the sum leaves 64 bits.
std::string xdb2_GroupSum(TXdb2Form& Form, int GroupNo, int SubNo, int Absolute);
std::string xdb2_SignedValue(bool NumPlus, std::string_view Text, int Absolute);

// ---- Saving and opening records

// Takes the write lock of the table file XdbPath for one read-change-write of it (a save, an
// overwrite, a delete), waiting TableWriteWaitMs for another writer, who may be another user
// of the program folder. False, after saying why Action ("保存", "削除") is not done, when the
// lock is not taken: the other writer keeps it, or the lock file cannot serve. A write never
// goes on unlocked.
bool xdb2_LockTableForWrite(platform::FileLock& Lock, std::string_view XdbPath, std::string_view Action);
// What the window says when the lock of XdbPath is not taken for Why: the reason, and the lock
// file's name where the lock file is in the way.
std::string xdb2_LockRefusalMessage(platform::FileLockResult Why, std::string_view XdbPath, std::string_view Action);
// Makes the job table XdbPath holding LabelLine (its column names) where it is missing or
// empty, whole or not at all, under the table's lock, never over a table that holds something.
// True when the table is there afterwards; false, saying nothing, when it could not be made
// (the folder, the disk or the lock refused): the save or list that needs it then says so.
bool xdb2_CreateJobTable(std::string_view XdbPath, std::string_view LabelLine);
// The first data row of the table open in slot DBNo whose key (column 0) is Key, or -1.
int xdb2_RowOfKey(int DBNo, std::string_view Key);
// What the window says when another writer keeps the table.
std::string xdb2_TableInUseMessage(std::string_view XdbPath, std::string_view Action);

// Saves the form as a new record (Key empty) or over the record Key; answers the key the
// record now has (Key itself when nothing was saved: a table that could not be opened or
// written, a record that does not fit, a Key no longer in the table). A key is the save time
// to the second, or the second after the newest key of the table when that is not older:
// keys stay unique and a save is never older than the one before it.
std::string xdb2_SaveRecord(TXdb2Form& Form, int DBNo, std::string_view XdbPath, int Scrambled,
                            std::string_view TableNames, std::string_view Key, std::string_view SortKeys);
// Shows the record list and fills the form from the chosen record; answers its key, or Key
// (the list left without a choice, or the table could not be opened).
std::string xdb2_OpenRecord(TXdb2Form& Form, std::string_view TableNames, int DBNo, std::string_view XdbPath,
                            std::string_view Key, int Scrambled);
void xdb2_ClearForm(TXdb2Form& Form, std::string_view TableNames, int Confirm);
// The record line of the form's values for the job's table XdbPath (opened in slot DBNo for its
// columns and delimiter, then freed); empty when the table cannot be opened.
std::string xdb2_FormSnapshot(TXdb2Form& Form, int DBNo, std::string_view XdbPath, int Scrambled,
                              std::string_view TableNames);
std::string xdb2_DuplicateWords(std::string_view List);

// ---- The print hand-off

// Writes the form's values as the print data file DataPath for the form-definition file
// FmdName and runs Pavisk on it (preview or, with Preview 0, direct print), waiting with the
// form hidden and disabled.
void xdb2_PrintForm(int DBNo, std::string_view XdbPath, TXdb2Form& Form, std::string_view Company, int LabelLines,
                    int Scrambled, std::string_view TableNames, std::string_view FmdName, std::string_view DataPath,
                    int Preview);

// ---- Date pickers and drag scrolling

void xdb2_PickDate(TXdb2Form& Form, Txdb2Label* YearLabel, Txdb2Label* MonthLabel, Txdb2Label* DayLabel,
                   QWidget* PageControl, QWidget* StatusBar, int Top, int Left);
// Answers the cell's new last pick (Last when the calendar was cancelled).
std::string xdb2_PickMonthDay(TXdb2Form& Form, std::string_view Last, std::string_view Style, Txdb2Label* Cell,
                              QWidget* PageControl, QWidget* StatusBar);
// The mouse on the form picture: a press begins a drag, a move while dragging scrolls by the
// distance from where it began, a release ends it.
enum class TDragEvent { MouseDown, MouseMove, MouseUp };
void xdb2_DragScroll(TXdb2Form& Form, TDragEvent Event, int X, int Y);

// ---- The program's modal windows

// Where and on which date the calendar opens: its top-left in screen pixels, the bottom it
// must not pass (it moves up until the bottoms meet), and the start date (Year 0: today).
struct TCalendarRequest {
    int Top = 0;
    int Left = 0;
    int LimitBottom = 0;
    int Year = 0;
    int Month = 0;
    int Day = 0;
    QWidget* Owner = nullptr;  // the form that asks (the calendar stands over it)
};
// The record list of the current job (shown modally, answers "OK " + key or "ABORT").
extern std::function<void()> xdb2_RecordListWindow;
// The calendar (shown modally, answers "OK ,y,m,d", "OK ,,," or "ABORT").
extern std::function<void(const TCalendarRequest&)> xdb2_CalendarWindow;
