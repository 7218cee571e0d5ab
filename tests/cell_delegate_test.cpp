// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The comparison's cells drawn as Qt's own delegate draws them, pixel for pixel, in every state
// a cell is shown in; each text shaped once however often it is drawn; and the table's grid
// drawn as Qt's table draws it, whole and where only some cells are painted again.
#include "tests/repainted.h"
#include "ui/comparison/cell_delegate.h"
#include "ui/comparison/grid_table.h"
#include "ui/platform/application.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

struct Shown
{
    const char *text;
    Qt::Alignment alignment;
    bool bold;
};

// A table like the comparison's: figures on the right, marks and missing figures centred, a
// figure too long for its column cut short.
template <class Table = QTableWidget> std::unique_ptr<QTableWidget> table(const QFont &font)
{
    const Shown cells[][3] = {
        {{"5,63", Qt::AlignRight | Qt::AlignVCenter, false},
         {"▼ 3,77", Qt::AlignRight | Qt::AlignVCenter, true},
         {"—", Qt::AlignCenter, false}},
        {{"?", Qt::AlignCenter, false},
         {"6,55000000000008E15", Qt::AlignRight | Qt::AlignVCenter, false},
         {"243,05", Qt::AlignRight | Qt::AlignVCenter, false}},
        {{"▼ 0", Qt::AlignRight | Qt::AlignVCenter, true},
         {"1,31", Qt::AlignLeft | Qt::AlignVCenter, false},
         {"абв 12", Qt::AlignCenter | Qt::AlignTop, false}},
    };
    std::unique_ptr<QTableWidget> view = std::make_unique<Table>(3, 3);
    view->setFont(font);
    view->setWordWrap(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 8);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(QString::fromUtf8(cells[r][c].text));
            item->setTextAlignment(cells[r][c].alignment);
            QFont face = font;
            face.setBold(cells[r][c].bold);
            item->setFont(face);
            // One cell on a ground of its own, as a view may give any cell.
            if (r == 1 && c == 2)
                item->setBackground(QColor(0xff, 0xf0, 0xc0));
            view->setItem(r, c, item);
        }
    view->resize(230, 120);
    return view;
}

} // namespace

class CellDelegateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }
    void drawnAsQt_data();
    void drawnAsQt();
    void shapedOnceForEachText();
    void gridDrawnAsQt_data();
    void gridDrawnAsQt();
};

void CellDelegateTest::drawnAsQt_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("pointSize");    // 0 for the application's font
    QTest::addColumn<bool>("plainFusion"); // Fusion itself, not the program's style over it
    for (const bool plain : {false, true}) {
        const char *const style = plain ? "plain Fusion, " : "";
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s%s", style, name);
        };
        row("nothing current") << -1 << -1 << false << true << 0 << plain;
        row("a figure current") << 0 << 0 << false << true << 0 << plain;
        row("a figure current, focused") << 0 << 0 << true << true << 0 << plain;
        row("the cheapest current, focused") << 0 << 1 << true << true << 0 << plain;
        row("a dash current, focused") << 0 << 2 << true << true << 0 << plain;
        row("a cut figure current, focused") << 1 << 1 << true << true << 0 << plain;
        row("a figure current, window inactive") << 1 << 2 << true << false << 0 << plain;
        row("larger font, a figure current") << 2 << 1 << true << true << 13 << plain;
    }
}

void CellDelegateTest::drawnAsQt()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, focused);
    QFETCH(bool, active);
    QFETCH(int, pointSize);
    QFETCH(bool, plainFusion);
    QFont font = QApplication::font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    std::unique_ptr<QStyle> fusion(plainFusion ? QStyleFactory::create(QStringLiteral("Fusion"))
                                               : nullptr);
    const auto prepared = [&](QTableWidget &view) {
        if (fusion)
            view.setStyle(fusion.get());
        if (row >= 0)
            view.setCurrentCell(row, column);
        QPalette palette = view.palette();
        if (!active)
            palette.setCurrentColorGroup(QPalette::Inactive);
        view.setPalette(palette);
        if (focused) {
            view.show();
            view.activateWindow();
            view.setFocus();
            QVERIFY(QTest::qWaitForWindowActive(&view));
            QVERIFY(view.hasFocus());
        }
    };
    // One window at a time, each active while it is grabbed.
    const auto qt = table(font);
    prepared(*qt);
    const QImage byQt = repainted::fresh(*qt);
    qt->hide();
    const auto ours = table(font);
    auto *delegate = new CellDelegate(ours.get());
    ours->setItemDelegate(delegate);
    prepared(*ours);
    QVERIFY(repainted::fresh(*ours) == byQt);
    // Every text, the one the style then draws cut short too.
    QCOMPARE(delegate->shapings(), 9);
}

void CellDelegateTest::shapedOnceForEachText()
{
    const auto view = table(QApplication::font());
    auto *delegate = new CellDelegate(view.get());
    view->setItemDelegate(delegate);
    repainted::fresh(*view);
    const int once = delegate->shapings();
    QVERIFY(once > 0);
    repainted::fresh(*view);
    view->setCurrentCell(0, 0);
    repainted::fresh(*view);
    QCOMPARE(delegate->shapings(), once);
    view->item(0, 0)->setText(QStringLiteral("5,64"));
    repainted::fresh(*view);
    QCOMPARE(delegate->shapings(), once + 1);
}

void CellDelegateTest::gridDrawnAsQt_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scrolledRows");
    QTest::addColumn<bool>("stretched"); // the columns as wide as the view
    QTest::newRow("room to spare below the cells") << QSize(260, 140) << 0 << true;
    QTest::newRow("room to spare beside them") << QSize(330, 140) << 0 << false;
    QTest::newRow("cells cut at the edges") << QSize(170, 80) << 0 << true;
    QTest::newRow("scrolled a row down") << QSize(170, 80) << 1 << true;
}

void CellDelegateTest::gridDrawnAsQt()
{
    QFETCH(QSize, size);
    QFETCH(int, scrolledRows);
    QFETCH(bool, stretched);
    const QFont font = QApplication::font();
    const auto qt = table(font);
    const auto ours = table<GridTable>(font);
    for (QTableWidget *view : {qt.get(), ours.get()}) {
        view->setItemDelegate(new CellDelegate(view));
        if (!stretched) {
            view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
            view->horizontalHeader()->setDefaultSectionSize(70);
        }
        view->resize(size);
        view->verticalScrollBar()->setValue(scrolledRows);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }
    QCOMPARE(repainted::fresh(*ours), repainted::fresh(*qt));
    // Some cells painted again, the others left as they were: the lines within those cells
    // and between them drawn again, and no others.
    for (QTableWidget *view : {qt.get(), ours.get()}) {
        view->item(0, 1)->setText(QStringLiteral("▼ 3,78"));
        view->item(2, 2)->setText(QStringLiteral("абв 13"));
        view->setCurrentCell(1, 0);
    }
    QTRY_COMPARE(repainted::shown(*ours), repainted::shown(*qt));
    QCOMPARE(repainted::fresh(*ours), repainted::fresh(*qt));
}

QTEST_MAIN(CellDelegateTest)
#include "cell_delegate_test.moc"
