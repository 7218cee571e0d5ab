// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/signs/band_line.h"

#include <QFontMetrics>
#include <QStringList>

#include <climits>

namespace {

// «Количество рабочих часов в день»: 75 — в сутках 24 часа
QString entry(const FieldSign &sign)
{
    return u'«' + sign.caption + QStringLiteral("»: ") + sign.text + QStringLiteral(" — ") +
           signReasons(sign);
}

const QString check = QStringLiteral("Проверьте ");

QString more(std::size_t left)
{
    return left ? QStringLiteral(" и ещё %1").arg(left) : QString();
}

} // namespace

QString signReasons(const FieldSign &sign)
{
    return sign.reasons.join(QStringLiteral(", "));
}

BandLine bandLine(const std::vector<FieldSign> &signs, const QFontMetrics &metrics, int width,
                  int lines)
{
    BandLine line;
    if (signs.empty())
        return line;
    QStringList whole;
    for (const FieldSign &sign : signs)
        whole << check + entry(sign);
    line.whole = whole.join(u'\n');

    const QRect room(0, 0, width, INT_MAX / 2);
    const int tall =
        metrics.boundingRect(room, Qt::AlignLeft, QStringLiteral("X\n").repeated(lines - 1) + u'X')
            .height();
    const auto fits = [&](const QString &text) {
        return metrics.boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, text).height() <= tall;
    };
    // As many whole signs as fit, with what is left said as a count.
    QString text = check + entry(signs[0]);
    std::size_t taken = 1;
    if (fits(text + more(signs.size() - 1))) {
        while (taken < signs.size()) {
            const QString longer = text + QStringLiteral("; ") + entry(signs[taken]);
            if (!fits(longer + more(signs.size() - taken - 1)))
                break;
            text = longer;
            ++taken;
        }
        line.shown = text + more(signs.size() - taken);
        return line;
    }
    // Not even the first fits: it is cut short, with «…» where it stops.
    const QString rest = more(signs.size() - 1);
    qsizetype low = 0, high = text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(text.left(middle) + u'…' + rest))
            low = middle;
        else
            high = middle - 1;
    }
    line.shown = text.left(low) + u'…' + rest;
    return line;
}
