// SPDX-License-Identifier: MIT
#include "ui/window_icon.h"

#include <QByteArrayList>
#include <QPixmap>
#include <QResource>

#include <vector>

namespace {

// The pictures are XPM texts among the program's resources. They are decoded here from
// their strings, not through QImageReader, which would load every image-format plugin on
// the system before it tried its own XPM reader.
QPixmap xpmPixmap(const QString &path)
{
    const QByteArray text = QResource(path).uncompressedData();
    // An XPM text is a C array of strings (none holds a quote): its lines are those strings.
    QByteArrayList lines;
    for (qsizetype open = text.indexOf('"'); open >= 0; open = text.indexOf('"', open + 1)) {
        const qsizetype close = text.indexOf('"', open + 1);
        if (close < 0)
            break;
        lines << text.mid(open + 1, close - open - 1);
        open = close;
    }
    if (lines.isEmpty())
        return QPixmap();
    std::vector<const char *> xpm;
    for (const QByteArray &line : lines)
        xpm.push_back(line.constData());
    return QPixmap(xpm.data());
}

} // namespace

QIcon makeWindowIcon()
{
    Q_INIT_RESOURCE(resources); // the pictures live in the window's static library
    QIcon icon;
    for (const char *size : {"", "-16", "-48", "-64"})
        icon.addPixmap(
            xpmPixmap(QStringLiteral(":/icons/zolk-cost%1.xpm").arg(QLatin1String(size))));
    return icon;
}
