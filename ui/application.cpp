// SPDX-License-Identifier: MIT
#include "application.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

QFont windowFont()
{
    // The layout is measured with Liberation Sans Narrow (Debian's fonts-liberation).
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);

    // Where fontconfig has to put a wider face in its place, that face is condensed until the
    // widest caption takes the room it takes in the narrow face, so no caption runs into its
    // field. A metric twin (Arial Narrow, Nimbus Sans Narrow) is left as it is.
    const QString widest = QStringLiteral("Производительность разделки в день = ");
    constexpr int narrowWidth = 168; // its advance in Liberation Sans Narrow at 11 px
    const int width = QFontMetrics(font).horizontalAdvance(widest);
    if (width > narrowWidth + narrowWidth / 20)
        font.setStretch(std::max(50, 100 * narrowWidth / width));
    return font;
}

void registerFontsBesideProgram()
{
    // Where the system has no Liberation Sans Narrow (Windows), the program carries its files
    // beside it; an installed Linux program has none there and leaves the choice to fontconfig.
    const QDir dir(QCoreApplication::applicationDirPath());
    for (const QString &file :
         dir.entryList({QStringLiteral("LiberationSansNarrow-*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(dir.filePath(file));
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("QUNTAR"));
    // The installed desktop entry's base name (packaging/): a task bar finds the menu entry's
    // name and icon for the window by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.quntar.ZolkCost"));
    registerFontsBesideProgram();
    QApplication::setFont(windowFont());
}
