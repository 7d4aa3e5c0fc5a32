// The page metafile of the page recorder: a recorded page in printer dots that draws itself
// scaled into a rectangle of any target.
#pragma once

#include "platform/PageMetafile.h"

class QPainter;
class QRectF;

class TMetafileEx : public platform::PageMetafile {
public:
    using platform::PageMetafile::PageMetafile;

    // Draws the page into rect; a clip region the target carries is lifted for the drawing
    // and put back afterwards, so the page is never cut by it.
    void Draw(QPainter& target, const QRectF& rect) const;
};
