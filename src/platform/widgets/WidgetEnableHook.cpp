/*
 * Passes the enabled state on to the widget while it still exists.
 */
#include "platform/widgets/WidgetEnableHook.h"

namespace platform {

void WidgetEnableHook::SetEnabled(bool enabled) {
    if (widget_) widget_->setEnabled(enabled);
}

}  // namespace platform
