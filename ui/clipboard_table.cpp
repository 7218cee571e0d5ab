// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/clipboard_table.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <QStringDecoder>

namespace {

// UTF-8 bytes as a text, every character kept: a byte order mark at their start as well, since
// the writers have already left out the one a cell's text loses.
QString textOf(const std::string &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

} // namespace

QString officeDescriptorType(const calc::TableRows &rows)
{
    const calc::SheetSize size = calc::embeddedSize(rows);
    return QString::fromLatin1(officeDescriptorStart) +
           QStringLiteral(";viewaspect=\"1\";width=\"%1\";height=\"%2\";posx=\"0\";posy=\"0\"")
               .arg(size.width)
               .arg(size.height);
}

QMimeData *tableMimeData(const calc::TableRows &rows)
{
    auto *data = new QMimeData;
    data->setText(textOf(calc::tableText(rows)));
#ifdef Q_OS_WIN
    // Qt hands HTML to the Windows clipboard as "HTML Format", which Excel and LibreOffice read.
    data->setHtml(textOf(calc::tableHtml(rows)));
#else
    // Offered as text/html, LibreOffice would ask how to import it and drop the cells' formats,
    // and Gnumeric would read the numbers by the user's language: each is given its own form.
    data->setData(QString::fromLatin1(officeHtmlType),
                  QByteArray::fromStdString(calc::framedHtml(calc::tableHtml(rows))));
    data->setData(QString::fromLatin1(gnumericType),
                  QByteArray::fromStdString(calc::gnumericRange(rows)));
    // Calc takes its own form of copied cells before the HTML, and it alone pastes them
    // without wrapping each text into a column two centimetres wide. It pastes them as cells
    // only when the descriptor names Calc (else it embeds an object); the descriptor's bytes
    // are left empty, as LibreOffice reads it from its MIME type. Gnumeric takes its range first.
    data->setData(QString::fromLatin1(officeSheetType),
                  QByteArray::fromStdString(calc::embeddedSheet(rows)));
    data->setData(officeDescriptorType(rows), QByteArray());
#endif
    return data;
}
