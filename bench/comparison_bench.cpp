// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The whole comparison of the five models at the user's prices, every model at every
// thickness, as it is computed again whenever a field changes: with the texts the window
// starts with, and with the longest text a field holds, which no cell can read.

#include "catalogue/comparison.h"
#include "ui/window_layout.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace {

catalogue::LocalConditions startUpConditions()
{
    catalogue::LocalConditions conditions;
    for (const auto &row : layout::fieldRows)
        if (std::ranges::find(catalogue::localInputs, row.input) != catalogue::localInputs.end())
            conditions[row.input] = row.start;
    return conditions;
}

} // namespace

class ComparisonBench : public QObject
{
    Q_OBJECT

private slots:
    void compareWholeTable()
    {
        const catalogue::LocalConditions conditions = startUpConditions();
        catalogue::Comparison comparison;
        QBENCHMARK
        {
            comparison = catalogue::compare(conditions);
        }
        QCOMPARE(catalogue::rankingText(comparison, 100),
                 "На 100 мм при ваших ценах: ЗОЛК-50 243,05 руб");
    }

    void compareWholeTableWithLongestText()
    {
        catalogue::LocalConditions conditions = startUpConditions();
        // 32 767 characters, as much as a field holds: every cell reads it and fails on it
        const auto longest = static_cast<std::size_t>(QLineEdit().maxLength());
        conditions[calc::Input::util] = std::string(longest - 1, '1') + "x";
        catalogue::Comparison comparison;
        QBENCHMARK
        {
            comparison = catalogue::compare(conditions);
        }
        QVERIFY(comparison.row(20)->cells[0].failure);
    }
};

QTEST_MAIN(ComparisonBench)
#include "comparison_bench.moc"
