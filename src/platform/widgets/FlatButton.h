// The flat tool-bar button of the programs' tool bars (the class library's flat speed
// button): raised only under the mouse, never takes the focus, caption and hint from CP932
// text (a CR LF in the hint breaks its line). Pavisk's tool bar is made of them.
#pragma once

#include <string_view>

class QToolButton;
class QWidget;

namespace platform {

QToolButton* FlatButton(QWidget* parent, const char* name, std::string_view caption, std::string_view hint);

}  // namespace platform
