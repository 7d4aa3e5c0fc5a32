#include "platform/FontResolve.h"

#include "platform/Cp932.h"
#include "platform/FontSubstitution.h"
#include "platform/VerticalText.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainterPath>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace platform {

namespace {

struct FontKey {
    std::string name;
    double em;
    int height;
    int width;
    FontStyles style;
    bool operator<(const FontKey& o) const {
        return std::tie(name, em, height, width, style) < std::tie(o.name, o.em, o.height, o.width, o.style);
    }
};

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

std::map<FontKey, std::shared_ptr<const ResolvedFont>>& Cache() {
    static std::map<FontKey, std::shared_ptr<const ResolvedFont>> cache;
    return cache;
}

// The em height a plain font of `size` points has at `ppi`: Windows rounds the size to a
// whole height in device units (a negative size asks for the cell height instead).
constexpr double kMaxEmDots = 30000;
constexpr double kProbePixels = 100.0;  // the size a face's cell is read at

int HeightFromSize(double size, int ppi) {
    double h = size * ppi / 72.0;
    if (!std::isfinite(h)) h = 0;
    h = std::clamp(h, -1e6, 1e6);  // keeps the conversion to int defined
    return -static_cast<int>(std::lround(h));
}

QRawFont RawFor(const QString& family, FontStyles style, double px) {
    QFont qf(family);
    qf.setStyleStrategy(QFont::PreferOutline);
    qf.setHintingPreference(QFont::PreferNoHinting);
    qf.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    qf.setBold((style & fsBold) != 0);
    qf.setItalic((style & fsItalic) != 0);
    QRawFont raw = QRawFont::fromFont(qf);
    if (!raw.isValid()) {
        qf.setBold(false);
        qf.setItalic(false);
        raw = QRawFont::fromFont(qf);
    }
    if (raw.isValid()) raw.setPixelSize(px);
    return raw;
}

// Loading a face goes through the font configuration and costs far more than a size of it:
// each family and style is loaded once, and every size is derived from that face (its
// metrics and outlines scale with the size).
struct Faces {
    std::mutex mutex;
    std::map<std::pair<QString, int>, QRawFont> byFamilyAndStyle;
};

Faces& LoadedFaces() {
    static Faces faces;
    return faces;
}

QRawFont FaceAt(const QString& family, FontStyles style, double px) {
    Faces& faces = LoadedFaces();
    const std::pair<QString, int> key{family, style & (fsBold | fsItalic)};
    QRawFont raw;
    {
        std::lock_guard<std::mutex> lock(faces.mutex);
        auto it = faces.byFamilyAndStyle.find(key);
        if (it == faces.byFamilyAndStyle.end())
            it = faces.byFamilyAndStyle.emplace(key, RawFor(family, key.second, kProbePixels)).first;
        raw = it->second;
    }
    if (raw.isValid()) raw.setPixelSize(px);
    return raw;
}

// The cell of a face in em: the Windows MS faces' whatever the file says, else the file's
// own ascent and descent.
struct CellEm {
    double ascent = kMsFaceAscentEm;
    double descent = kMsFaceDescentEm;
};

CellEm CellEmOf(const QString& family, FontStyles style, bool msFace) {
    CellEm cell;
    if (msFace) return cell;
    const QRawFont probe = FaceAt(family, style, kProbePixels);
    if (probe.isValid() && probe.ascent() + probe.descent() > 0) {
        cell.ascent = probe.ascent() / kProbePixels;
        cell.descent = probe.descent() / kProbePixels;
    }
    return cell;
}

// The em height in dots of a font of height h (Windows' sign: negative asks for the em,
// positive for the cell), and its whole-dot cell height as TextHeight answers.
struct EmAndCell {
    double em = 0;
    int cellHeight = 0;
};

EmAndCell EmAndCellOf(int h, const CellEm& cell) {
    EmAndCell r;
    r.em = h < 0 ? -static_cast<double>(h) : h / (cell.ascent + cell.descent);
    // Far beyond any paper, and the face machinery's own limit: a form asking for more draws
    // at this size instead of failing or taking minutes.
    r.em = std::clamp(r.em, 1.0, kMaxEmDots);
    r.cellHeight =
        h > 0 && h <= kMaxEmDots ? h : static_cast<int>(std::lround(r.em * cell.ascent + r.em * cell.descent));
    return r;
}

// The height Windows asks for a canvas font (a font never has size 0: the smallest is one dot).
int RequestedHeight(const Font& font) {
    int h = font.height != 0 ? font.height : HeightFromSize(font.size, font.pixelsPerInch);
    return h == 0 ? -1 : h;
}

QString FamilyOf(const FontSubstitution& sub) {
    return sub.family.isEmpty() ? QStringLiteral("IPAPGothic") : sub.family;
}

}  // namespace

std::shared_ptr<const ResolvedFont> ResolveFont(const Font& font) {
    const int h = RequestedHeight(font);
    const FontKey key{font.name, 0.0, h, font.width, font.style & (fsBold | fsItalic | fsUnderline | fsStrikeOut)};
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        auto it = Cache().find(key);
        if (it != Cache().end()) return it->second;
    }

    auto rf = std::make_shared<ResolvedFont>();
    const FontSubstitution sub = SubstituteFontName(std::string_view(font.name));
    rf->vertical = sub.vertical;
    rf->msFace = sub.msFace;
    rf->style = key.style;
    const QString family = FamilyOf(sub);
    const CellEm cell = CellEmOf(family, rf->style, sub.msFace);
    const EmAndCell size = EmAndCellOf(h, cell);
    rf->em = size.em;
    rf->ascent = rf->em * cell.ascent;
    rf->descent = rf->em * cell.descent;
    rf->cellHeight = size.cellHeight;
    rf->raw = FaceAt(family, rf->style, rf->em);
    rf->family = family;
    const QString styleName = rf->raw.styleName();
    rf->fakeBold = (rf->style & fsBold) && !styleName.contains(QStringLiteral("Bold"), Qt::CaseInsensitive);
    rf->fakeItalic = (rf->style & fsItalic) && !styleName.contains(QStringLiteral("Italic"), Qt::CaseInsensitive) &&
                     !styleName.contains(QStringLiteral("Oblique"), Qt::CaseInsensitive);
    rf->qfont = QFont(family);
    rf->qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(rf->em))));
    rf->qfont.setBold((rf->style & fsBold) != 0);
    rf->qfont.setItalic((rf->style & fsItalic) != 0);
    rf->qfont.setUnderline((rf->style & fsUnderline) != 0);
    rf->qfont.setStrikeOut((rf->style & fsStrikeOut) != 0);
    if (family != QStringLiteral("IPAGothic")) rf->fallback = FaceAt(QStringLiteral("IPAGothic"), 0, rf->em);
    if (font.width > 0 && rf->raw.isValid()) {
        double natural = sub.msFace ? rf->em / 2.0 : rf->raw.averageCharWidth();
        if (natural > 0) rf->scaleX = std::clamp(font.width / natural, 0.01, 100.0);
    }

    std::lock_guard<std::mutex> lock(CacheMutex());
    auto [it, inserted] = Cache().emplace(key, std::move(rf));
    return it->second;
}

int CellHeight(const Font& font) {
    const int h = RequestedHeight(font);
    if (h > 0 && h <= kMaxEmDots) return h;
    const FontSubstitution sub = SubstituteFontName(std::string_view(font.name));
    return EmAndCellOf(h, CellEmOf(FamilyOf(sub), font.style, sub.msFace)).cellHeight;
}

bool OnApplicationThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

namespace {

// The faces loaded by one worker thread: family, style and size to the face.
using ThreadFaceKey = std::tuple<QString, int, double>;
thread_local std::map<ThreadFaceKey, QRawFont> threadFaces;
thread_local std::map<std::pair<QString, int>, QRawFont> threadProbes;

// As FaceAt, for the calling thread: the face loaded once, each size derived from it.
QRawFont ThreadFaceAt(const QString& family, int style, double px) {
    const ThreadFaceKey key{family, style, px};
    auto it = threadFaces.find(key);
    if (it != threadFaces.end()) return it->second;
    auto probe = threadProbes.find({family, style});
    if (probe == threadProbes.end())
        probe = threadProbes.emplace(std::make_pair(family, style), RawFor(family, style, kProbePixels)).first;
    QRawFont raw = probe->second;
    if (raw.isValid()) raw.setPixelSize(px);
    return threadFaces.emplace(key, raw).first->second;
}

}  // namespace

QGlyphRun RunForThread(const ResolvedFont& rf, const QGlyphRun& run) {
    if (OnApplicationThread()) return run;
    const QRawFont face = run.rawFont();
    const bool fallback = !(face == rf.raw);
    QGlyphRun local = run;
    local.setRawFont(fallback ? ThreadFaceAt(QStringLiteral("IPAGothic"), 0, rf.em)
                              : ThreadFaceAt(rf.family, rf.style & (fsBold | fsItalic), rf.em));
    return local;
}

void ReleaseThreadFaces() {
    threadFaces.clear();
    threadProbes.clear();
}

void ClearFontCache() {
    {
        std::lock_guard<std::mutex> lock(LoadedFaces().mutex);
        LoadedFaces().byFamilyAndStyle.clear();
    }
    std::lock_guard<std::mutex> lock(CacheMutex());
    Cache().clear();
}

namespace {

// Appends the glyphs of one run in `raw` to `layout`, positions in pre-scale dots.
void FlushRun(TextLayout& layout, const QRawFont& raw, std::vector<quint32>& glyphs, std::vector<QPointF>& positions,
              bool underline, bool strikeOut) {
    if (glyphs.empty()) return;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(QList<quint32>(glyphs.begin(), glyphs.end()));
    run.setPositions(QList<QPointF>(positions.begin(), positions.end()));
    run.setUnderline(underline);
    run.setStrikeOut(strikeOut);
    layout.runs.push_back(run);
    glyphs.clear();
    positions.clear();
}

// The glyph of one character and the face it comes from (the fallback face for characters
// the face lacks), with its advance in dots before rounding.
struct GlyphChoice {
    const QRawFont* raw;
    quint32 glyph;
    double advance;
};

GlyphChoice ChooseGlyph(const ResolvedFont& rf, char32_t cp, quint32 g, double a) {
    if (g == 0 && rf.fallback.isValid() && cp > 0x20) {
        QList<quint32> fg = rf.fallback.glyphIndexesForString(QString::fromUcs4(&cp, 1));
        if (!fg.isEmpty() && fg.front() != 0) {
            QList<QPointF> fa = rf.fallback.advancesForGlyphIndexes(QList<quint32>{fg.front()});
            return {&rf.fallback, fg.front(), fa.isEmpty() ? 0.0 : fa.front().x()};
        }
    }
    return {&rf.raw, g, a};
}

int RoundedAdvance(const ResolvedFont& rf, double a) {
    const double sx = rf.scaleX > 0 ? rf.scaleX : 1.0;
    return static_cast<int>(std::lround(a * sx));
}

}  // namespace

// Control characters have no glyph: they take the place of a blank (one half-width cell in
// the fixed MS faces, as every single-byte character there).
static QString WithoutControls(const QString& text) {
    QString out = text;
    for (QChar& ch : out)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) ch = QLatin1Char(' ');
    return out;
}

int ResolvedFont::Advance(char32_t cp) const {
    if (cp < 0x20 || cp == 0x7F) cp = U' ';
    {
        std::lock_guard<std::mutex> lock(advanceMutex_);
        auto it = advances_.find(cp);
        if (it != advances_.end()) return it->second;
    }
    int adv = 0;
    if (raw.isValid()) {
        QList<quint32> gi = raw.glyphIndexesForString(QString::fromUcs4(&cp, 1));
        const quint32 g = gi.isEmpty() ? 0 : gi.front();
        QList<QPointF> a = raw.advancesForGlyphIndexes(QList<quint32>{g});
        const GlyphChoice c = ChooseGlyph(*this, cp, g, a.isEmpty() ? 0.0 : a.front().x());
        adv = RoundedAdvance(*this, c.advance);
    }
    std::lock_guard<std::mutex> lock(advanceMutex_);
    advances_.emplace(cp, adv);
    return adv;
}

QRectF ResolvedFont::GlyphBounds(const QRawFont& face, bool isFallback, quint32 glyph) const {
    const std::pair<bool, quint32> key{isFallback, glyph};
    {
        std::lock_guard<std::mutex> lock(advanceMutex_);
        auto it = bounds_.find(key);
        if (it != bounds_.end()) return it->second;
    }
    // The outline the painter fills: its control points enclose every curve of it.
    const QRectF bounds = face.pathForGlyph(glyph).controlPointRect();
    std::lock_guard<std::mutex> lock(advanceMutex_);
    return bounds_.emplace(key, bounds).first->second;
}

void RunInkBounds(const ResolvedFont& rf, const QGlyphRun& run, const QGlyphRun& played, std::vector<QRectF>& out) {
    const bool isFallback = !(run.rawFont() == rf.raw);
    const QRawFont face = played.rawFont();
    const QList<quint32> glyphs = played.glyphIndexes();
    const QList<QPointF> positions = played.positions();
    out.clear();
    out.reserve(glyphs.size());
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QRectF b = rf.GlyphBounds(face, isFallback, glyphs[i]);
        out.push_back(b.isEmpty() || i >= positions.size() ? QRectF() : b.translated(positions[i]));
    }
}

int TextAdvance(const Font& font, const QString& text) {
    std::shared_ptr<const ResolvedFont> rf = ResolveFont(font);
    if (rf->vertical) return LayoutText(font, text)->advance;
    int x = 0;
    for (char32_t cp : text.toUcs4()) x += rf->Advance(cp);  // controls as blanks, see Advance
    return x;
}

std::shared_ptr<const TextLayout> LayoutText(const Font& font, const QString& original) {
    const QString text = WithoutControls(original);
    auto layout = std::make_shared<TextLayout>();
    layout->font = ResolveFont(font);
    const ResolvedFont& rf = *layout->font;
    layout->cellHeight = rf.cellHeight;
    if (text.isEmpty() || !rf.raw.isValid()) return layout;
    const bool underline = (rf.style & fsUnderline) != 0;
    const bool strikeOut = (rf.style & fsStrikeOut) != 0;

    if (rf.vertical) {
        // Down the column; the run is placed by the player (see PageMetafile).
        VerticalRun vr = ShapeVertical(rf.raw, text, rf.msFace ? rf.em : 0.0);
        vr.run.setUnderline(underline);
        vr.run.setStrikeOut(strikeOut);
        layout->runs.push_back(vr.run);
        layout->advance = static_cast<int>(std::lround(vr.advance));
        return layout;
    }

    // Horizontal: one glyph per character, each advance rounded to whole dots as the
    // device does, characters the face lacks taken from the fallback face.
    const QList<uint> ucs = text.toUcs4();
    QList<quint32> main = rf.raw.glyphIndexesForString(text);
    if (main.size() != ucs.size()) {  // one glyph per character, whatever the face says
        main.clear();
        for (uint cp : ucs) {
            QList<quint32> gi =
                rf.raw.glyphIndexesForString(QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1));
            main.push_back(gi.isEmpty() ? 0 : gi.front());
        }
    }
    QList<QPointF> mainAdv = rf.raw.advancesForGlyphIndexes(main);
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
    const QRawFont* current = nullptr;
    int x = 0;
    const double sx = rf.scaleX > 0 ? rf.scaleX : 1.0;
    for (qsizetype i = 0; i < ucs.size(); ++i) {
        const uint cp = ucs[i];
        const GlyphChoice choice = ChooseGlyph(rf, cp, main[i], i < mainAdv.size() ? mainAdv[i].x() : 0.0);
        const QRawFont* use = choice.raw;
        const quint32 g = choice.glyph;
        const double a = choice.advance;
        if (current != use) {
            if (current) FlushRun(*layout, *current, glyphs, positions, underline, strikeOut);
            current = use;
        }
        glyphs.push_back(g);
        positions.emplace_back(x / sx, rf.ascent);
        x += RoundedAdvance(rf, a);
    }
    if (current) FlushRun(*layout, *current, glyphs, positions, underline, strikeOut);
    layout->advance = x;
    return layout;
}

}  // namespace platform
