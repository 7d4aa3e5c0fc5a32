// The two binding property sets of the field controls. The binding routines reach every bound
// control through them: its table (FDBSource) and column (FieldName), its place in the group
// sums, and for the full set the sizes and defaults the edits record. Every write is a plain store.
#pragma once

#include <string>

#include "platform/Color.h"

// The short set: the in-place edits, TNumEdit, TxComboBox, TxMEMO, TRRightEdit.
struct TShortBinding {
    std::string FieldName;
    std::string FDBSource;
    int GroupNo = 0;
    int GroupSubNo = 0;
    bool NumPlus = true;
};

// The members of the full set that every edit and memo of it carries.
struct TFieldBinding {
    std::string FieldName;
    std::string FDBSource;
    bool EscAbailable = false;
    int LineLength = 0;
    int LineCount = 0;
    int GroupNo = 0;
    int GroupSubNo = 0;
    bool F_Visible = false;
};

// The size and frame members (all but Txdb2CEdit).
struct TFrameBinding {
    int WidthEx = 0;
    int HeightEx = 0;
    platform::TColor F_Color = 0;
    bool F_Ctl3D = false;
    bool F_Frame = false;

    // The size of the control as it is now, and the framed white look the edits start with.
    void Take(int Width, int Height) {
        WidthEx = Width;
        HeightEx = Height;
        SetDefaults();
    }
    void SetDefaults() {
        F_Ctl3D = true;
        F_Frame = true;
        F_Color = 0xFFFFFF;
    }
};

// The address members (the text edits and the memo).
struct TZipBinding {
    bool F_ZipForm = false;
    std::string F_ZipCode;
    std::string F_ZipAddress;
};
