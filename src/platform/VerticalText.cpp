/*
 * Shapes a string top to bottom with HarfBuzz, reading the tables of a QRawFont. ShapeVertical
 * builds a face whose table callback copies each requested table out of a private copy of the
 * font, which DestroyRaw frees along with the face. It shapes with vertical direction and the
 * 'vert' feature, then converts HarfBuzz's 1/64-dot positions into dots while a pen moves down the
 * column. Every HarfBuzz object is destroyed before the VerticalRun is returned.
 */
#include "platform/VerticalText.h"

#include <hb-ot.h>
#include <hb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* user) {
    const QRawFont* raw = static_cast<const QRawFont*>(user);
    // The tag's four bytes, most significant first, spell the table's name, which is what
    // QRawFont::fontTable takes.
    char name[4] = {static_cast<char>((tag >> 24) & 0xFF), static_cast<char>((tag >> 16) & 0xFF),
                    static_cast<char>((tag >> 8) & 0xFF), static_cast<char>(tag & 0xFF)};
    const QByteArray data = raw->fontTable(name);
    if (data.isEmpty()) return nullptr;
    // The blob owns its own copy, and free releases it when HarfBuzz drops the blob, so the table
    // outlives the QByteArray.
    char* copy = static_cast<char*>(std::malloc(static_cast<size_t>(data.size())));
    if (!copy) return nullptr;
    std::memcpy(copy, data.constData(), static_cast<size_t>(data.size()));
    return hb_blob_create(copy, static_cast<unsigned>(data.size()), HB_MEMORY_MODE_WRITABLE, copy, std::free);
}

void DestroyRaw(void* user) { delete static_cast<QRawFont*>(user); }

}  // namespace

VerticalRun ShapeVertical(const QRawFont& raw, const QString& text, double columnAdvance) {
    VerticalRun result;
    if (!raw.isValid() || text.isEmpty()) return result;
    // The face keeps a heap copy of raw as its user data for as long as the face lives.
    hb_face_t* face = hb_face_create_for_tables(ReferenceTable, new QRawFont(raw), DestroyRaw);
    hb_face_set_upem(face, static_cast<unsigned>(raw.unitsPerEm()));
    hb_font_t* font = hb_font_create(face);
    hb_ot_font_set_funcs(font);
    // HarfBuzz units are 1/64 dot, so a 16-pixel font gets scale 1024 and each position below is
    // divided by 64 again.
    const int scale = static_cast<int>(std::lround(raw.pixelSize() * 64.0));
    hb_font_set_scale(font, scale, scale);

    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf16(buf, reinterpret_cast<const uint16_t*>(text.utf16()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buf);
    // Set after the guess, so the horizontal direction guessed from the text is overridden, and
    // the same holds for the language below.
    hb_buffer_set_direction(buf, HB_DIRECTION_TTB);
    hb_buffer_set_language(buf, hb_language_from_string("ja", -1));
    const hb_feature_t features[] = {{HB_TAG('v', 'e', 'r', 't'), 1, 0, static_cast<unsigned>(-1)}};
    hb_shape(font, buf, features, 1);

    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(count);
    positions.reserve(count);
    double pen = 0;  // dots down the column
    for (unsigned i = 0; i < count; ++i) {
        // HarfBuzz gives the offsets of a vertical run from the glyph's horizontal origin
        // already (the vertical origin, top centre, taken off).
        const hb_position_t x = pos[i].x_offset;
        const hb_position_t y = pos[i].y_offset;
        glyphs.push_back(info[i].codepoint);
        positions.push_back(QPointF(x / 64.0, pen - y / 64.0));
        // A top-to-bottom advance comes out negative, so negating it counts dots down the column.
        double adv = -pos[i].y_advance / 64.0;
        if (columnAdvance > 0 && adv > 0) {
            // Full-width characters advance one em, as in the MS faces; narrower ones keep
            // their own advance.
            hb_position_t hadv = hb_font_get_glyph_h_advance(font, info[i].codepoint);
            // With columnAdvance 16, a glyph 12 or more dots wide (0.75 of 16) advances 16, while
            // one 8 dots wide keeps its own advance.
            if (hadv / 64.0 >= 0.75 * columnAdvance) adv = columnAdvance;
        }
        // Rounding at each step makes every glyph start on a whole dot.
        pen += std::round(adv);
    }
    result.run.setRawFont(raw);
    result.run.setGlyphIndexes(glyphs);
    result.run.setPositions(positions);
    result.advance = pen;

    hb_buffer_destroy(buf);
    hb_font_destroy(font);
    hb_face_destroy(face);
    return result;
}

}  // namespace platform
