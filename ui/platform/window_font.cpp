// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/platform/window_font.h"

#include "ui/window_layout.h"

#include <QFontMetricsF>

#include <algorithm>

WindowFont chooseWindowFont()
{
    // The layout is measured with Liberation Sans Narrow (Debian's fonts-liberation).
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);

    // Where fontconfig has to put a wider face in its place, that face is condensed until the
    // widest caption takes the room it takes in the narrow face, so no caption runs into its
    // field. A metric twin (Arial Narrow, Nimbus Sans Narrow) is left as it is.
    constexpr int narrowWidth = layout::widestCaptionWidth;
    const qreal advance =
        QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(layout::widestCaption));
    const int width = qRound(advance); // as QFontMetrics rounds it
    if (width > narrowWidth + narrowWidth / 20)
        font.setStretch(std::max(50, 100 * narrowWidth / width));
    return {font, advance};
}

QFont windowFont()
{
    return chooseWindowFont().font;
}

QFont inFace(QFont font, layout::Face face)
{
    if (face != layout::Face::Normal) {
        font.setBold(true);
        font.setItalic(face == layout::Face::BoldItalic);
    }
    return font;
}
