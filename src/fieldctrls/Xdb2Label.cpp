/*
 * Sets the field label's binding defaults, fits its font to a caption, and paints the caption.
 * Painting takes its lines from DrawnLines, which lays them out through CaptionLines and keeps
 * them as prepared static texts until the caption, size, font or placement changes.
 */
#include "fieldctrls/Xdb2Label.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/Cp932.h"

// These stores override several header defaults, e.g. AutoSize becomes false and NumPlus true.
Txdb2Label::Txdb2Label(QWidget* Parent) : QWidget(Parent) {
    AutoSize = false;
    LineCount = 1;
    LineLength = 16;
    NumPlus = true;
    GroupNo = 0;
    GroupSubNo = 0;
    Color = clLime;
    F_Color = 0xFFFFFF;
    F_Ctl3D = false;
    F_Frame = true;
    HeightEx = 0;
    WidthEx = 0;
    F_OffsetX = 0;
    F_OffsetY = 0;
    Include_CrLf = false;
    F_AutoFontSize = true;
    F_AutoWidthStretch = true;
    F_DecimalLength = 0;
    F_YDFMT_Use = true;
    F_Visible = true;
    F_ChkColor = 255;
}

void Txdb2Label::SetCaption(std::string_view S) {
    FCaption = std::string(S);
    // Only a repaint is asked for; the cached layout is keyed on the caption, so the next paint
    // lays it out again.
    update();
}

int Txdb2Label::FitCaption(std::string_view Text) {
    SetCaption(Text);
    // F_FzEx is taken once, so later fits start from that base size rather than from a font an
    // earlier fit already shrank.
    if (F_FzEx == 0) F_FzEx = font().pointSize();
    QFont F = font();
    // Measure changes the local copy F to each trial size and measures the decoded text.
    const auto Measure = [&F](int Size, std::string_view S) {
        F.setPointSize(Size);
        return QFontMetrics(F).horizontalAdvance(platform::FromCp932(S));
    };
    // Without F_AutoFontSize the base size is used as it is.
    const int Size = F_AutoFontSize ? FitFontSize(Text, width(), F_FzEx, Measure) : F_FzEx;
    F.setPointSize(Size);
    // The new font is part of the layout key, so the next paint lays out again.
    setFont(F);
    return Size;
}

std::vector<TCaptionLine> Txdb2Label::CaptionLines() const {
    const QFontMetrics Fm = fontMetrics();
    return LayoutCaption(FCaption, width(), height(), Alignment, Layout, WordWrap, Fm.height(),
                         [&Fm](std::string_view S) { return Fm.horizontalAdvance(platform::FromCp932(S)); });
}

const std::vector<Txdb2Label::TDrawnLine>& Txdb2Label::DrawnLines() {
    // The key holds every input of the layout; an equal key reuses the prepared lines.
    TLayoutKey Key{FCaption, size(), font(), Alignment, Layout, WordWrap};
    if (FDrawnFor == Key) return FDrawn;
    FDrawn.clear();
    for (const TCaptionLine& L : CaptionLines()) {
        QStaticText T(platform::FromCp932(L.Text));
        T.setTextFormat(Qt::PlainText);
        // Preparing with the label's font lets drawStaticText skip laying out the glyphs on each
        // paint.
        T.prepare(QTransform(), font());
        FDrawn.push_back({std::move(T), QPointF(L.X, L.Y)});
    }
    FDrawnFor = std::move(Key);
    return FDrawn;
}

void Txdb2Label::paintEvent(QPaintEvent*) {
    QPainter P(this);
    if (!Transparent) P.fillRect(rect(), platform::ToQColor(Color));
    P.setPen(palette().color(QPalette::WindowText));
    for (const TDrawnLine& L : DrawnLines()) P.drawStaticText(L.At, L.Text);
}
