// The right-aligned edit (unit RightEdit): a plain one-line edit whose text stands at its right
// edge. It carries no binding properties. Pavisk shows its two chart angles in read-only ones;
// Velbo uses it as the in-place editor of right-aligned fields.
#pragma once

#include <QLineEdit>

class TRightEdit : public QLineEdit {
public:
    explicit TRightEdit(QWidget* Parent = nullptr);
};
