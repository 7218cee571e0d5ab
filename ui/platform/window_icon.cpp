// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/platform/window_icon.h"

#include <QByteArrayList>
#include <QPixmap>
#include <QResource>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace {

// An XPM text is a C array of strings (none holds a quote): its lines are those strings.
QList<QByteArrayView> xpmLines(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    for (qsizetype open = text.indexOf('"'); open >= 0; open = text.indexOf('"', open + 1)) {
        const qsizetype close = text.indexOf('"', open + 1);
        if (close < 0)
            break;
        lines << text.sliced(open + 1, close - open - 1);
        open = close;
    }
    return lines;
}

// What the XPM reader built into Qt makes of the lines. The pictures are decoded from their
// strings, not through QImageReader, which would load every image-format plugin on the system
// before it tried that reader.
QImage qtXpmImage(const QList<QByteArrayView> &lines)
{
    QByteArrayList strings;
    for (QByteArrayView line : lines)
        strings << line.toByteArray();
    std::vector<const char *> xpm;
    for (const QByteArray &line : std::as_const(strings))
        xpm.push_back(line.constData());
    return QImage(xpm.data());
}

// The words of a line, parted by blanks.
QList<QByteArrayView> wordsOf(QByteArrayView line)
{
    QList<QByteArrayView> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool blank = i == line.size() || line[i] == ' ' || line[i] == '\t';
        if (!blank && start < 0)
            start = i;
        else if (blank && start >= 0) {
            words << line.sliced(start, i - start);
            start = -1;
        }
    }
    return words;
}

// A colour given as "#RRGGBB", opaque.
std::optional<QRgb> hexColour(QByteArrayView text)
{
    if (text.size() != 7 || text[0] != '#' ||
        !std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(uchar(c)); }))
        return std::nullopt;
    return 0xff000000 | text.sliced(1).toUInt(nullptr, 16);
}

// The pictures the program carries have one character a pixel and colours "#RRGGBB" or "None". They
// are decoded here straight into the format a pixmap keeps them in, with the pixels Qt's XPM reader
// gives, at a fraction of its cost: it looks every pixel up in a map, into an indexed image the
// pixmap then converts. Null for any other XPM.
QImage pixmapXpmImage(const QList<QByteArrayView> &lines)
{
    const QList<QByteArrayView> header =
        lines.isEmpty() ? QList<QByteArrayView>() : wordsOf(lines[0]);
    if (header.size() < 4 || header[3] != "1")
        return {};
    const int width = header[0].toInt(), height = header[1].toInt(), count = header[2].toInt();
    constexpr int largest = 32767; // as large as Qt's reader takes a picture
    if (width <= 0 || width > largest || height <= 0 || height > largest || count <= 0 ||
        lines.size() < 1 + count + height)
        return {};

    // The colour of each character that stands for one; -1 for the others.
    std::array<qint64, 256> colourOf;
    colourOf.fill(-1);
    bool transparent = false;
    for (int i = 0; i < count; ++i) {
        const QByteArrayView line = lines[1 + i];
        const QList<QByteArrayView> entry =
            line.isEmpty() ? QList<QByteArrayView>() : wordsOf(line.sliced(1));
        if (entry.size() != 2 || entry[0] != "c")
            return {};
        const std::optional<QRgb> colour = hexColour(entry[1]);
        if (!colour && entry[1].compare("none", Qt::CaseInsensitive) != 0)
            return {};
        transparent = transparent || !colour;
        colourOf[uchar(line[0])] = colour.value_or(0); // "None" is transparent
    }

    // A pixmap keeps a picture with transparent pixels premultiplied, which leaves these as
    // they are, and one without in RGB32.
    QImage image(width, height,
                 transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const QByteArrayView row = lines[1 + count + y];
        if (row.size() < width)
            return {};
        auto *pixel = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const qint64 colour = colourOf[uchar(row[x])];
            if (colour < 0)
                return {};
            pixel[x] = QRgb(colour);
        }
    }
    return image;
}

} // namespace

QImage decodeXpm(QByteArrayView text)
{
    const QList<QByteArrayView> lines = xpmLines(text);
    const QImage image = pixmapXpmImage(lines);
    return image.isNull() && !lines.isEmpty() ? QPixmap::fromImage(qtXpmImage(lines)).toImage()
                                              : image;
}

QIcon makeWindowIcon()
{
    Q_INIT_RESOURCE(resources); // the pictures live in the window's static library
    QIcon icon;
    for (const char *size : {"", "-16", "-48", "-64"}) {
        // Stored uncompressed (resources.qrc): read where they lie, not unpacked first.
        const QResource picture(QStringLiteral(":/icons/zolk-cost%1.xpm").arg(QLatin1String(size)));
        icon.addPixmap(QPixmap::fromImage(decodeXpm(picture.uncompressedData())));
    }
    return icon;
}
