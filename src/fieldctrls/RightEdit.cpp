/*
 * Gives the right-aligned edit its alignment at construction; nothing else.
 */
#include "fieldctrls/RightEdit.h"

TRightEdit::TRightEdit(QWidget* Parent) : QLineEdit(Parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }
