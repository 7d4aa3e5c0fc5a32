// Fonts of the canvas resolved to real faces: the MS names through the substitution table
// (platform/FontSubstitution.h) to the IPA families, with the MS faces' em-height cell.
// Resolved fonts are cached per face, style and pixel size; they are shared and immutable.
#pragma once

#include "platform/Canvas.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform {

struct ResolvedFont {
    QFont qfont;            // pixel size set to the em height
    QRawFont raw;           // the face at the em height, for measuring and glyph runs
    QRawFont fallback;      // IPA Gothic at the same size, for characters the face lacks
    double em = 0;          // em height in dots
    double ascent = 0;      // cell above the baseline, dots
    double descent = 0;     // cell below the baseline, dots
    int cellHeight = 0;     // whole dots, as TextHeight answers
    double scaleX = 1;      // horizontal scale from a logical width (1 = natural)
    bool vertical = false;  // "@" face
    bool msFace = false;
    FontStyles style = 0;
    bool fakeBold = false;    // bold asked for, the face has none: drawn twice, shifted
    bool fakeItalic = false;  // italic asked for, the face has none: slanted
    QString family;           // the family `raw` was loaded from (the fallback is IPA Gothic)

    // Whole-dot advance of one character (logical width applied), as laid out; cached so
    // that measuring a text costs no font lookups after the first time.
    int Advance(char32_t cp) const;
    // The bounds of a glyph's outline in `face` (`raw` or `fallback` as `isFallback` says, or
    // the calling thread's copy of it, see RunForThread), origin on the baseline, in dots;
    // cached per glyph.
    QRectF GlyphBounds(const QRawFont& face, bool isFallback, quint32 glyph) const;

private:
    mutable std::mutex advanceMutex_;  // guards both caches below
    mutable std::unordered_map<char32_t, int> advances_;
    mutable std::map<std::pair<bool, quint32>, QRectF> bounds_;  // (fallback face, glyph)
};

// The resolved face of a canvas font (its size, pixelsPerInch, height, width and style).
std::shared_ptr<const ResolvedFont> ResolveFont(const Font& font);

// The whole-dot cell height of a canvas font, as TextHeight answers: the same as
// ResolveFont(font)->cellHeight without loading the font at its size.
int CellHeight(const Font& font);

// A text laid out in a resolved font: glyph runs in dots relative to the top-left of the
// cell with the text running to the right (before any escapement turn), and the advance.
struct TextLayout {
    std::shared_ptr<const ResolvedFont> font;
    std::vector<QGlyphRun> runs;
    int advance = 0;  // whole dots, as TextWidth answers
    int cellHeight = 0;
};

// The advance of a text in whole dots without building its glyph runs (horizontal faces;
// a vertical face is laid out).
int TextAdvance(const Font& font, const QString& text);

// text: Unicode, the characters chr(5)/chr(6) already turned back by the caller.
std::shared_ptr<const TextLayout> LayoutText(const Font& font, const QString& text);

// The outline bounds of each glyph of `run`, a run of a layout in `rf`, in the run's coordinates
// (its positions included), into `out`; empty for a glyph without ink. `played` is the run as
// the calling thread draws it (RunForThread). Asked by a player that fills the glyphs as
// outlines, not made with the layout: a page shown on the screen never needs them.
void RunInkBounds(const ResolvedFont& rf, const QGlyphRun& run, const QGlyphRun& played, std::vector<QRectF>& out);

// A glyph run of a layout in `rf`, as the calling thread draws it. The face machinery's
// engines belong to the thread that loaded them and are not safe to share: on any thread but
// the application's the run's face is replaced by the same face at the same size loaded for
// that thread (kept until ReleaseThreadFaces), so that pages play on worker threads.
QGlyphRun RunForThread(const ResolvedFont& rf, const QGlyphRun& run);
// The calling thread's copies of the faces, dropped: a worker thread calls it before it ends,
// while the thread's own face machinery still stands.
void ReleaseThreadFaces();
// Whether the calling thread is the application's (or there is no application yet).
bool OnApplicationThread();

// Drops the cache (tests; fonts installed while running).
void ClearFontCache();

}  // namespace platform
