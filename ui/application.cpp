// SPDX-License-Identifier: MIT
#include "application.h"

#include <QApplication>
#include <QStringList>

QFont windowFont()
{
    QFont font;
    // Liberation Sans Narrow (Debian's fonts-liberation) is the one the layout is measured
    // with; the others are as narrow or narrower, for a system without it.
    font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                      QStringLiteral("PT Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("QUNTAR"));
    // The installed desktop entry's base name (packaging/): a task bar finds the menu entry's
    // name and icon for the window by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.quntar.ZolkCost"));
    QApplication::setFont(windowFont());
}
