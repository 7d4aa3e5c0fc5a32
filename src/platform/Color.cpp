/*
 * Converts a colour to QColor from its three colour bytes; the result is fully opaque.
 */
#include "platform/Color.h"

#include <QColor>

namespace platform {

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace platform
