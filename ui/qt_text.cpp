// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/qt_text.h"

#include "catalogue/comparison_words.h"

#include <string>
#include <vector>

// Carries text between Qt's strings and the catalogue's UTF-8, so that listed can leave the
// wording of a list to catalogue::listed.
QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString listed(const QStringList &items)
{
    std::vector<std::string> texts;
    for (const QString &item : items)
        texts.push_back(item.toStdString());
    return qText(catalogue::listed(texts));
}
