// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/label_fit.h"

#include "ui/label_sizes.h"
#include "ui/plain_line.h"
#include "ui/platform/window_font.h"
#include "ui/window_layout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace {

struct MeasuredLine
{
    QFont font;
    QSize size;
};

// The plain lines measured so far, by text, with the font each was measured in: the window's
// units and captions repeat («руб», «час», «Коэфф. использования»), as do a model's texts when
// it is chosen again. Fonts added or removed may change any of them; and the fonts kept are let
// go as the application goes, before the font data they share with its own.
QHash<QString, QList<MeasuredLine>> measuredLines;

// Whether each face's font file is the one the build's sizes were measured in: unknown until
// the face is first looked for, so that no face is loaded for it before it is drawn.
enum class FileCheck
{
    Unknown,
    Same,
    Other,
};

// The build's sizes, where they hold: the chosen font in each face, and what is known
// of its files.
struct BuiltSizes
{
    bool hold = false;
    std::array<QFont, label_sizes::faceCount> faces;
    std::array<FileCheck, label_sizes::faceCount> files{};
};
BuiltSizes builtSizes;

bool isWatched = false;

void forgetFonts()
{
    measuredLines.clear();
    builtSizes = {};
    isWatched = false;
}

void watchFonts()
{
    if (isWatched)
        return;
    isWatched = true;
    qAddPostRoutine(forgetFonts);
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
        measuredLines.clear();
        builtSizes = {};
    });
}

QSize measuredLineSize(const QFont &font, const QString &text)
{
    watchFonts();
    QList<MeasuredLine> &sizes = measuredLines[text];
    for (const MeasuredLine &line : std::as_const(sizes))
        if (line.font == font)
            return line.size;
    sizes.append({font, plainLineSize(font, text)});
    return sizes.last().size;
}

// The size the build measured for a plain line in `font`, where it holds.
std::optional<QSize> builtLineSize(const QFont &font, const QString &text)
{
    if (!builtSizes.hold)
        return std::nullopt;
    const auto face = std::find(builtSizes.faces.begin(), builtSizes.faces.end(), font);
    if (face == builtSizes.faces.end())
        return std::nullopt;
    const auto index = std::size_t(face - builtSizes.faces.begin());
    FileCheck &file = builtSizes.files[index];
    if (file == FileCheck::Unknown) {
        const QByteArray head = QRawFont::fromFont(font).fontTable("head");
        file = label_sizes::headChecksum({head.constData(), std::size_t(head.size())}) ==
                       label_sizes::built.fileChecksums[index]
                   ? FileCheck::Same
                   : FileCheck::Other;
    }
    if (file != FileCheck::Same)
        return std::nullopt;

    const label_sizes::Line wanted{
        layout::Face(index), {QStringView(text).utf16(), std::size_t(text.size())}, 0, 0};
    const auto byFaceAndText = [](const label_sizes::Line &a, const label_sizes::Line &b) {
        return a.face != b.face ? a.face < b.face : a.text < b.text;
    };
    const std::span<const label_sizes::Line> lines = label_sizes::built.lines;
    const auto line = std::lower_bound(lines.begin(), lines.end(), wanted, byFaceAndText);
    if (line == lines.end() || line->face != wanted.face || line->text != wanted.text)
        return std::nullopt;
    return QSize(line->width, line->height);
}

} // namespace

void useBuiltLabelSizes(const WindowFont &font)
{
    builtSizes = {};
    const label_sizes::Table &table = label_sizes::built;
    // The font chosen as it was chosen on the build machine, by the same advance; only labels
    // in its faces take the sizes.
    if (table.lines.empty() || font.widestCaptionAdvance != table.widestCaptionAdvance ||
        font.font.toString() != QLatin1String(table.font.data(), qsizetype(table.font.size())))
        return;
    watchFonts();
    builtSizes.hold = true;
    for (std::size_t face = 0; face < label_sizes::faceCount; ++face)
        builtSizes.faces[face] = inFace(font.font, layout::Face(face));
}

std::optional<QSize> builtLabelSize(const QLabel &label, const QString &text)
{
    return isPlainLine(label, text) ? builtLineSize(label.font(), text) : std::nullopt;
}

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    QSize hint;
    if (!isPlainLine(*label, text))
        hint = label->sizeHint();
    else if (const std::optional<QSize> built = builtLineSize(label->font(), text))
        hint = *built;
    else
        hint = measuredLineSize(label->font(), text);
    label->resize(hint.width(), std::max(hint.height(), layout::labelHeight));
}
