// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/clipboard_table.h"

#include <QByteArray>
#include <QMimeData>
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
#endif
    return data;
}
