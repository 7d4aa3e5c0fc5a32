#include "formbind/Xdb2Globals.h"

std::string DialogResultText;
std::string ExeDir;
std::array<TJobTable, 4> JobTables;
std::array<std::string, 4> FieldList;
int CurrentJobNo = 0;
std::string CurrentXdbPath;
std::string CurrentTableName;
std::string ProfileCompany;
std::string ProfileDepartment;
std::string ProfileUserID;
std::string ProfileUserName;
bool FieldDefinitionError = false;
platform::TColor KanjiColor = DefaultKanjiColor, AlphaColor = DefaultAlphaColor, NumColor = DefaultNumColor,
                 DataColor = DefaultDataColor, DataBackColor = DefaultDataBackColor, RefDataColor = DefaultRefDataColor,
                 RefDataBackColor = DefaultRefDataBackColor;
Txdb2Label* EditLabel = nullptr;
int EditorLineLength = 0;
int EditorLineCount = 0;
bool EditorEscEnabled = false;
std::string EditKind;
platform::TColor ImeEditColor = DefaultAlphaColor;
int EditorOriginTop = 0;
int EditorOriginLeft = 0;
int EditModeFlag = 0;
std::string FormSnapshot;
char TableDelimiter = ',';
int TableWriteWaitMs = DefaultTableWriteWaitMs;

void Reset_VelboState() {
    DialogResultText.clear();
    ExeDir.clear();
    JobTables = {};
    FieldList = {};
    CurrentJobNo = 0;
    CurrentXdbPath.clear();
    CurrentTableName.clear();
    ProfileCompany.clear();
    ProfileDepartment.clear();
    ProfileUserID.clear();
    ProfileUserName.clear();
    FieldDefinitionError = false;
    KanjiColor = DefaultKanjiColor;
    AlphaColor = DefaultAlphaColor;
    NumColor = DefaultNumColor;
    DataColor = DefaultDataColor;
    DataBackColor = DefaultDataBackColor;
    RefDataColor = DefaultRefDataColor;
    RefDataBackColor = DefaultRefDataBackColor;
    EditLabel = nullptr;
    EditorLineLength = 0;
    EditorLineCount = 0;
    EditorEscEnabled = false;
    EditKind.clear();
    ImeEditColor = DefaultAlphaColor;
    EditorOriginTop = 0;
    EditorOriginLeft = 0;
    EditModeFlag = 0;
    FormSnapshot.clear();
    TableDelimiter = ',';
    TableWriteWaitMs = DefaultTableWriteWaitMs;
}
