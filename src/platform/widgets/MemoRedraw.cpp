#include "platform/widgets/MemoRedraw.h"

#include <QWidget>

void MemoRedrawOff(QWidget* Memo) {
    if (Memo) Memo->setUpdatesEnabled(false);
}

void MemoRedrawOn(QWidget* Memo) {
    if (!Memo) return;
    Memo->setUpdatesEnabled(true);
    // One repaint at once; it takes the edit's viewport and other children along.
    Memo->repaint();
}
