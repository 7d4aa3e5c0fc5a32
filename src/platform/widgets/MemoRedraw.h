// Switching the repainting of a multi-line edit off and on around a bulk change of its lines.
#pragma once

class QWidget;

void MemoRedrawOff(QWidget* Memo);
// Repainting on again, and one repaint at once.
void MemoRedrawOn(QWidget* Memo);
