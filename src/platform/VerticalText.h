// Top-to-bottom text for the "@" faces: HarfBuzz shapes the text vertically over the tables
// of a QRawFont with the 'vert' feature (vertical forms of brackets, small kana, the long
// vowel mark...), and the result is a glyph run drawn upright in a column.
#pragma once

#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <vector>

namespace platform {

struct VerticalRun {
    QGlyphRun run;       // positions relative to the top of the column's centre line
    double advance = 0;  // total length down the column, dots
};

// Shapes text in raw (at its pixel size) top to bottom. Every glyph is placed with its
// horizontal origin, so the run can be drawn as it is with QPainter::drawGlyphRun.
// columnAdvance > 0 forces each character's vertical advance (the em for the MS faces).
VerticalRun ShapeVertical(const QRawFont& raw, const QString& text, double columnAdvance = 0);

}  // namespace platform
