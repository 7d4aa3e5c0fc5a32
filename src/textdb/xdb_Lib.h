// The table slots (unit xdb_Lib): up to 20 tables open at a time, each in a numbered slot,
// reached by slot number through xdb_ routines that check their arguments and report
// problems in numbered messages (1001-1055) tagged with the routine's name, shown through
// ShowInfo.
//
// A slot argument holds a slot number 1-20 (as a number or digit text) or the name of a
// named slot. A slot owns its table and source: freeing the slot destroys them (a grid joined
// to the source is left showing nothing), and so does the destruction of the Owner given at
// open.
#pragma once

#include <string>
#include <string_view>

#include "common/Y_Utility2.h"
#include "textdb/XDBTable.h"

class QObject;

constexpr int xdb_MaxSlots = 20;
constexpr int xdb_MaxFields = TC_MaxColumns;  // one name per possible column
constexpr int xdb_FirstCode = 1001;
constexpr int xdb_LastCode = 2999;

// The unit's state, indexed by slot number 1-20 (entry 0 unused) and 0-based column, each
// value with its start value; the program keeps one, TableSlots.
struct Txdb_LibState {
    TXDBTable* xdb_Tables[xdb_MaxSlots + 1] = {};
    TXDBSource* xdb_Sources[xdb_MaxSlots + 1] = {};
    int xdb_ColCounts[xdb_MaxSlots + 1] = {};
    std::string xdb_FieldNames[xdb_MaxSlots + 1][xdb_MaxFields];
    char xdb_FieldTypes[xdb_MaxSlots + 1][xdb_MaxFields] = {};
    std::string xdb_FieldList[xdb_MaxSlots + 1];  // the names, each preceded by a blank
    std::string xdb_FilePaths[xdb_MaxSlots + 1];
    std::string xdb_DBNames[xdb_MaxSlots + 1];  // upper-cased names of named slots
    std::string xdb_UsedSlots;                  // slot numbers in use, blank-separated
    int xdb_ErrCode = 0;
    std::string xdb_ErrText;
    std::string xdb_Messages[xdb_LastCode + 1];  // by code, filled by _InitMessages
};
extern Txdb_LibState TableSlots;

// Opening: the error text, empty when the table is open (tagged with the routine's name).
std::string xdb_DBOpenUpdate(const VariantText& DBNoName, std::string_view FilePath, QObject* Owner, int LabelLines,
                             bool Scrambled, bool ShowLabels, bool ShowNumbers, TXDBGridJoint* Grid,
                             bool FirstLineNames);
std::string xdb_DBOpenReadonly(const VariantText& DBNoName, std::string_view FilePath, QObject* Owner, int LabelLines,
                               bool Scrambled, bool ShowLabels, bool ShowNumbers, TXDBGridJoint* Grid,
                               bool FirstLineNames);
// Mode "UPDATE", "READONLY" or "CREATE" (a new empty table of ColCount columns and Delimiter).
std::string _DBOpen(std::string_view Mode, const VariantText& DBNoName, std::string_view FilePath, QObject* Owner,
                    int ColCount, char Delimiter, int LabelLines, bool Scrambled, bool ShowLabels, bool ShowNumbers,
                    TXDBGridJoint* Grid, bool FirstLineNames);

std::string xdb_Joint2Grid(const VariantText& DBNoName, TXDBGridJoint* Grid);
// A slot number, a slot name, or "ALLRESET" (any case, blanks ignored) for every slot.
void xdb_Free(const VariantText& DBNoName);
int xdb_SetFName(const VariantText& DBNoName, std::string_view CommaNames);
std::string xdb_GetValue(const VariantText& DBNoName, int Row, std::string_view FieldName);
std::string xdb_GetValues(const VariantText& DBNoName, int Row, std::string_view FieldSpec);
int xdb_GetFNamePos(const VariantText& DBNoName, std::string_view FieldName);
// Up to 10 comma-separated keys, "-" in front for descending.
int xdb_Sort(const VariantText& DBNoName, std::string_view KeyList);
int xdb_RowCount(const VariantText& DBNoName);
int xdb_ColCount(const VariantText& DBNoName);
// Inserts Count copies of LineText after ("AFTER" or a beginning of it) or before ("BEFORE",
// a beginning of it, or empty) data row Row.
int xdb_InsLine(const VariantText& DBNoName, int Row, std::string_view Position, std::string_view LineText, int Count);
// Writes the slot's table to its file: 0, or nonzero after a message when it cannot (a failed
// write answers the negative code of the commit).
int xdb_DBArchive(const VariantText& DBNoName);

// Checks and helpers of the unit.
std::string _VarKind(const VariantText& Value);  // "NULL", "N" or "S"
int _CK_DBNo(const VariantText& DBNoName);
int _BrkField(int Slot, std::string_view ColumnWords, std::string& Names);
int _CK_FieldName(int Slot, std::string_view CommaNames);
int _CheckFilePath(std::string_view FilePath);
int _SetName2DBNo(std::string_view Name);
int _GetDBNo_from_DBNoName(std::string_view Name);
void _InitMessages();
