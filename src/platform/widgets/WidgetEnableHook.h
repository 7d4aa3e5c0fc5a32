// The hook that disables a window while a started program runs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Process.h"

namespace platform {

class WidgetEnableHook : public EnableHook {
public:
    explicit WidgetEnableHook(QWidget* widget) : widget_(widget) {}
    void SetEnabled(bool enabled) override;

private:
    QPointer<QWidget> widget_;  // a window closed meanwhile is simply skipped
};

}  // namespace platform
