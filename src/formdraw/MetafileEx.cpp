/*
 * Plays the recorded page into a rectangle with the painter's clipping switched off, then restores
 * the saved clip region.
 */
#include "formdraw/MetafileEx.h"

#include <QPainter>

void TMetafileEx::Draw(QPainter& target, const QRectF& rect) const {
    const bool clipped = target.hasClipping();
    const QRegion clip = clipped ? target.clipRegion() : QRegion();
    if (clipped) target.setClipping(false);
    Play(target, rect);
    if (clipped) target.setClipRegion(clip);
}
