// What Velbo's windows share in their look: the window font, the status bar at the top that
// shows the application's hint in bold, and the hint handler that a window takes while it is
// the one in front (the application object may be missing: tests run another one).
#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <string_view>

class QLabel;
class QWidget;

QFont Velbo_Font(int Points = 9);
// The status bar of a window: Width x 19 at the top, hint text in bold.
QLabel* Velbo_StatusBar(QWidget* Parent, int Width);
// Shows a hint in a status bar; one longer than the bar ends in "…" (the control's tool tip
// holds it whole).
void Velbo_ShowHint(QLabel* StatusBar, const QString& Hint);
// The application's hint now goes to Show (an empty handler: nowhere).
void Velbo_SetHintHandler(std::function<void(const QString&)> Show);
