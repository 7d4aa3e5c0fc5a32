#include "platform/widgets/MemoRedraw.h"

#include <QAbstractScrollArea>
#include <QWidget>

void MemoRedrawOff(QWidget* Memo) {
    if (Memo) Memo->setUpdatesEnabled(false);
}

void MemoRedrawOn(QWidget* Memo) {
    if (!Memo) return;
    Memo->setUpdatesEnabled(true);
    // A multi-line edit paints in its viewport; repaint both at once.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(Memo)) area->viewport()->repaint();
    Memo->repaint();
}
