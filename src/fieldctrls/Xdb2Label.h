// The field label (unit xdb2Label): laid over one field of a form's picture, it shows the
// field's current value as its caption and carries everything the binding routines and the
// data-entry window need to know about the field. Every property is a plain store (a public
// member): a write repaints nothing and checks nothing; the caption write repaints.
//
// The caption is drawn as the class library's label draws it: lines broken at CR LF (and with
// WordWrap to the width), each line placed by Alignment, the lines by Layout, in the label's
// font over its Color (unless Transparent).
#pragma once

#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "fieldctrls/ImeMode.h"
#include "fieldctrls/LabelCaption.h"
#include "platform/Color.h"

enum TFieldType { tyAlpha, tyNum, tyTel, tyComma, TyAll };
enum TImetype {
    tpDisable,
    tpClose,
    tpOpen,
    tpDontCare,
    tpSAlpha,
    tpAlpha,
    tpHira,
    tpSKata,
    tpKata,
    tpChinese,
    tpSHanguel,
    tpHanguel
};
// The IME mode a field's ImeType asks for: member n is mode n.
inline TImeMode ImeModeOf(TImetype T) { return static_cast<TImeMode>(T); }
static_assert(static_cast<int>(tpHanguel) == static_cast<int>(imHanguel));

enum TAso_Compo {
    asLeftEdit,
    asCenterEdit,
    asRightEdit,
    asMemo,
    asSaNum,
    asComboBox,
    asListBox,
    asRadioButton,
    asPanel,
    asMaru,
    asReten
};
enum TAso_ComboBoxStyle { cs_DropDown, cs_Simple, cs_DropDownList, cs_OwnerDrawFixed, cs_OwnerDrawVariable };
enum TF_YSW { y_W, y_S4, y_S2 };

inline constexpr platform::TColor clLime = 0x00FF00;

class Txdb2Label : public QWidget {
public:
    explicit Txdb2Label(QWidget* Parent = nullptr);

    // The caption (the field's value); a line break is a real CR LF.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string_view S);

    // Inherited label properties.
    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    bool WordWrap = false;
    bool AutoSize = true;
    bool Transparent = false;
    platform::TColor Color = 0;

    // Sets the caption to Text and answers the font size the label should have: F_FzEx (the
    // label's size when it is still 0, and then kept) stepped down until Text is narrower than
    // the label with F_AutoFontSize; the label's font gets that size.
    int FitCaption(std::string_view Text);

    // The binding properties.
    std::string FieldName;
    std::string FDBSource;
    bool EscAbailable = false;
    bool Include_CrLf = false;
    int LineLength = 0;
    int LineCount = 0;
    std::string GroupName;
    int GroupNo = 0;
    int GroupSubNo = 0;
    bool NumPlus = false;
    std::string Aso_CompoItems;
    std::string Aso_CkBoxCaption;
    std::string Aso_TrueValue;
    TImetype ImeType = tpDisable;
    TFieldType FieldType = tyAlpha;
    TAso_Compo Aso_Compo = asLeftEdit;
    TAso_ComboBoxStyle Aso_ComboBoxStyle = cs_DropDown;
    TF_YSW F_YSW = y_W;
    std::string F_EditName;
    std::string F_EditNo;
    int F_Taborder = 0;
    platform::TColor F_Color = 0;
    bool F_Ctl3D = false;
    bool F_Frame = false;
    int F_FzEx = 0;
    int HeightEx = 0;
    int WidthEx = 0;
    int F_OffsetX = 0;
    int F_OffsetY = 0;
    bool F_ReadOnly = false;
    bool F_AutoFontSize = false;
    bool F_AutoWidthStretch = false;
    std::string F_BeforeData;
    unsigned char F_DecimalLength = 0;
    std::string F_YFormat;
    std::string F_YDFMT;
    bool F_YDFMT_Use = false;
    bool F_Visible = false;
    bool F_ZipForm = false;
    std::string F_ZipCode;
    std::string F_ZipAddress;
    std::string F_ChkGName;
    std::string F_ChkGSName;
    bool F_ChkEmpityCk = false;
    platform::TColor F_ChkColor = 0;
    platform::TColor X_Color1 = 0;
    platform::TColor X_Color2 = 0;
    platform::TColor X_EditColor1 = 0;
    platform::TColor X_EditColor2 = 0;

    // The caption's lines as they are drawn, in the current font and size.
    std::vector<TCaptionLine> CaptionLines() const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    // The drawn lines of the last paint and what they were laid out for: a repaint with the
    // same caption, size, font and placement draws them again without measuring.
    struct TDrawnLine {
        QStaticText Text;
        QPointF At;
    };
    struct TLayoutKey {
        std::string Caption;
        QSize Size;
        QFont Font;
        TAlignment Alignment;
        TTextLayout Layout;
        bool WordWrap;
        bool operator==(const TLayoutKey&) const = default;
    };
    const std::vector<TDrawnLine>& DrawnLines();

    std::string FCaption;
    std::optional<TLayoutKey> FDrawnFor;
    std::vector<TDrawnLine> FDrawn;
};
