// The bound edits, memo, check box, combo box and circle mark (units xdb2LEdit, xdb2CEdit,
// xdb2REdit, xdb2Memo, xdb2NumEdit, xdb2CheckBox, xdb2ComboBox, xdb2Maru) and the plain aligned
// edits with the short binding set (LeftEdit, CenterEdit, RRightEdit, xComboBox, xMEMO). Each is
// its Qt control plus a binding set and the values its construction, its window creation or
// its parent step set (WindowCreation.h says when those moments come on Qt). Every property
// write is a plain store.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <string>
#include <string_view>

#include "fieldctrls/Bindings.h"
#include "fieldctrls/FieldText.h"
#include "fieldctrls/NumEdit.h"
#include "fieldctrls/WindowCreation.h"

// A one-line edit that takes typed or pasted text by the field-text rule (FieldText.h), and
// whose most length (MaxLength, 0 = none) counts CP932 bytes, as the system's field lengths do:
// typed or pasted text is cut to it by CutToBytes (common/Y_Utility2.h). An assigned text (SetText: a stored value
// shown) is kept whole, however long: it may be shortened, but nothing more is typed into it.
class TByteEdit : public TWindowed<QLineEdit> {
public:
    explicit TByteEdit(QWidget* Parent = nullptr);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Bytes);
    std::string Text() const;
    void SetText(std::string_view S);

private:
    int FMaxLength = 0;
    TFieldTextValidator* FInput;
};

// The full-set edits.
class Txdb2LEdit : public TByteEdit {
public:
    explicit Txdb2LEdit(QWidget* Parent = nullptr);
    TFieldBinding Binding;
    bool Include_CrLf = false;
    TFrameBinding Frame;
    TZipBinding Zip;
};

class Txdb2CEdit : public TByteEdit {
public:
    explicit Txdb2CEdit(QWidget* Parent = nullptr);
    TFieldBinding Binding;
    bool Include_CrLf = false;
    TZipBinding Zip;
};

class Txdb2REdit : public TByteEdit {
public:
    explicit Txdb2REdit(QWidget* Parent = nullptr);
    TFieldBinding Binding;
    bool Include_CrLf = false;
    TFrameBinding Frame;
    TZipBinding Zip;

protected:
    void CreateWnd() override;
};

// A memo that takes typed or pasted text by the field-text rule (FieldText.h), and whose most
// length (MaxLength, 0 = none) counts CP932 bytes, each line break as the two bytes CR LF: text
// typed or pasted past it is cut by CutToBytes, keeping what stood before and after the
// insertion. An assigned text (SetText) is kept whole, as in TByteEdit.
class TByteMemo : public QPlainTextEdit {
public:
    explicit TByteMemo(QWidget* Parent = nullptr);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Bytes);
    std::string Text() const;  // lines joined with CR LF
    void SetText(std::string_view S);

private:
    void CutInsertion();
    int FMaxLength = 0;
    QString FLastText;
    bool FCutting = false;
    bool FAssigning = false;
};

class Txdb2Memo : public TByteMemo {
public:
    explicit Txdb2Memo(QWidget* Parent = nullptr);
    TFieldBinding Binding;
    TFrameBinding Frame;
    TZipBinding Zip;
};

class Txdb2NumEdit : public TSaNumEdit {
public:
    explicit Txdb2NumEdit(QWidget* Parent = nullptr);
    TFieldBinding Binding;
    bool Include_CrLf = false;
    TFrameBinding Frame;

protected:
    void ParentSet() override;
    void CreateWnd() override;

private:
    void SetFrameDefaults();
};

class Txdb2CheckBox : public QCheckBox {
public:
    explicit Txdb2CheckBox(QWidget* Parent = nullptr);
    std::string FieldName;
    std::string FDBSource;
    int WidthEx = 0;
    int HeightEx = 0;
    std::string Aso_TrueValue;  // the record's value of a checked box
    std::string Aso_NowValue;   // the value the last fill read
};

class Txdb2ComboBox : public QComboBox {
public:
    explicit Txdb2ComboBox(QWidget* Parent = nullptr);
    std::string FieldName;
    std::string FDBSource;
    int WidthEx = 0;
    int HeightEx = 0;
    platform::TColor F_Color = 0;
};

// The circle mark: an ellipse in the control's bounds, drawn with its pen (the binding routines
// make the pen solid for a value and clear for none) and an empty brush.
class Txdb2Maru : public QWidget {
public:
    explicit Txdb2Maru(QWidget* Parent = nullptr);
    std::string FieldName;
    std::string FDBSource;
    std::string GroupName;
    bool Draw = false;
    bool F_Visible = false;
    std::string Caption;  // the field's value
    Qt::PenStyle PenStyle() const { return FPenStyle; }
    void SetPenStyle(Qt::PenStyle S);
    QColor PenColor = Qt::black;
    int PenWidth = 1;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    Qt::PenStyle FPenStyle = Qt::SolidLine;
};

// The short-set edits. The left and centred ones go back to NumPlus True, GroupNo 0 and
// GroupSubNo 0 at every window creation.
class TLeftEdit : public TByteEdit {
public:
    explicit TLeftEdit(QWidget* Parent = nullptr) : TByteEdit(Parent) {}
    TShortBinding Binding;

protected:
    void CreateWnd() override { Binding.NumPlus = true, Binding.GroupNo = 0, Binding.GroupSubNo = 0; }
};

class TCenterEdit : public TLeftEdit {
public:
    explicit TCenterEdit(QWidget* Parent = nullptr);
};

class TRRightEdit : public TByteEdit {
public:
    explicit TRRightEdit(QWidget* Parent = nullptr);
    TShortBinding Binding;
};

class TxComboBox : public QComboBox {
public:
    explicit TxComboBox(QWidget* Parent = nullptr) : QComboBox(Parent) {}
    TShortBinding Binding;
};

class TxMEMO : public TByteMemo {
public:
    explicit TxMEMO(QWidget* Parent = nullptr) : TByteMemo(Parent) {}
    TShortBinding Binding;
};
