/*
 * Creates an auto-raised tool button that takes no focus, with caption and hint converted from
 * CP932.
 */
#include "platform/widgets/FlatButton.h"

#include <QToolButton>

#include "platform/Cp932.h"

namespace platform {

QToolButton* FlatButton(QWidget* parent, const char* name, std::string_view caption, std::string_view hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setText(FromCp932(caption));
    // CR LF becomes LF so that the tool tip breaks its line once.
    b->setToolTip(FromCp932(hint).replace("\r\n", "\n"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace platform
