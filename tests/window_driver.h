// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Drives the real window as a user would: list choices through the open list, keys through
// key events, the error box read and dismissed.

#include "ui/Unit1.h"
#include "ui/error_box.h"
#include "ui/figure_label.h"
#include "ui/platform/application.h"
#include "ui/result_rows.h"
#include "ui/window_layout.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>

namespace driver {

// The seven figures a calculation with the window's start-up texts shows, in the order it
// writes them.
inline const QStringList startUpFigures = {"5,52", "4,68", "361,5", "77,24",
                                           "4,85", "0,96", "7,72"};

// The texts of the seven figures, in the order a calculation writes them.
inline QStringList figuresOf(const TForm1 &window)
{
    QStringList texts;
    for (calc::Result result : calc::allResults)
        texts << layout::rowOf(result).figure.of(window)->text();
    return texts;
}

inline QStringList itemsOf(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// The item of a menu that has this name.
inline QAction *itemOf(const QMenu *menu, const char *name)
{
    for (QAction *action : menu->actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    return nullptr;
}

// The texts of a menu's items, its separators left out.
inline QStringList itemTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// The menu a right click at `place` on `widget` opens, or null if it opens none.
inline QMenu *openContextMenu(QWidget *widget, QPoint place)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, place, widget->mapToGlobal(place));
    QApplication::sendEvent(widget, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The rows of a `_data` table of one column, `column`: the index of each of `cases` that
// `keep` takes (all of them without it), each row named as its case is.
template <typename Case, std::size_t N, typename Keep = bool (*)(const Case &)>
void rowPerCase(
    const char *column, const Case (&cases)[N], Keep keep = [](const Case &) { return true; })
{
    QTest::addColumn<int>(column);
    for (int i = 0; i < int(N); ++i)
        if (keep(cases[i]))
            QTest::newRow(cases[i].name) << i;
}

// The failures the window reports while one of these exists, read where the error box would
// show them, as the box words them; the error box has tests of its own.
class ReportedFailures
{
public:
    ReportedFailures()
    {
        setErrorReporter([this](QWidget *, const QString &message, const QString &informative) {
            messages << errorBoxText(message);
            informatives << informative;
        });
    }
    ~ReportedFailures() { setErrorReporter({}); }
    ReportedFailures(const ReportedFailures &) = delete;
    ReportedFailures &operator=(const ReportedFailures &) = delete;

    // What `action` reported: nothing, or one message.
    QStringList during(const std::function<void()> &action)
    {
        messages.clear();
        informatives.clear();
        action();
        return messages;
    }

    QStringList messages;
    QStringList informatives; // the lines below them, "" where there is none
};

// The notifications that appear while one of these exists: Qt tells a screen reader of each
// as it is shown.
class Announcements : public QObject
{
public:
    Announcements() { qApp->installEventFilter(this); }
    ~Announcements() override { qApp->removeEventFilter(this); }

    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("Announcement"))
            texts << static_cast<QWidget *>(watched)->accessibleName();
        return false;
    }
};

// The window's result rows.
inline ResultRows &resultsOf(const TForm1 &window)
{
    return *window.findChild<ResultRows *>(QStringLiteral("results"));
}

// A shown window of its own for each test.
inline std::unique_ptr<TForm1> openWindow()
{
    auto window = std::make_unique<TForm1>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the window was not exposed");
    return window;
}

// Picks item `index` of a list by opening it and clicking the item.
inline bool chooseItem(QComboBox *list, int index)
{
    list->showPopup();
    QAbstractItemView *view = list->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    const QModelIndex item =
        list->model()->index(index, list->modelColumn(), list->rootModelIndex());
    view->scrollTo(item);
    // An item may be wider than a narrow list: aim at the middle of what is visible of it.
    const QPoint centre(view->viewport()->width() / 2, view->visualRect(item).center().y());
    // A release right after the list opens counts only once the mouse has really moved.
    QTest::mouseMove(view->viewport(), centre + QPoint(0, centre.y() > 20 ? -20 : 20));
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    return QTest::qWaitFor([view] { return !view->isVisible(); }, 2000);
}

// Sends one typed key, press and release, with the given text, to a widget.
inline void typeKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// The texts that run into their neighbours: each caption must end at least 2 pixels before
// the control to its right, and the units and long lines inside their panel or the window.
inline QStringList crowdedTexts(const TForm1 &window)
{
    // The neighbours of each row, left to right, as the window's rows pair them.
    QList<std::pair<const char *, const char *>> pairs;
    const auto pairUp = [&pairs](std::initializer_list<const char *> row) {
        const char *left = nullptr;
        for (const char *name : row) {
            if (!name)
                continue;
            if (left)
                pairs.append(std::pair{left, name});
            left = name;
        }
    };
    for (const layout::ListRow &row : layout::listRows)
        pairUp({row.caption.control.name, row.list.name, row.unit.control.name});
    for (const layout::FieldRow &row : layout::fieldRows) {
        pairUp({row.caption.control.name, row.designation.control.name, row.field.name,
                row.unit.control.name});
        pairUp({row.secondLine.control.name, row.field.name});
    }
    for (const layout::ResultRow &row : layout::resultRows)
        pairUp({row.caption.control.name, row.figure.control.name, row.unit.control.name});
    // The units of the last two sheet rows end where «Рассчитать» begins.
    pairs << std::pair{"Label37", "Button1"} << std::pair{"Label38", "Button1"};

    const auto right = [&window](const QWidget *w) {
        return w->mapTo(&window, QPoint(w->width(), 0)).x();
    };
    QStringList crowded;
    for (const auto &[left, next] : pairs) {
        auto *a = window.findChild<QWidget *>(left);
        auto *b = window.findChild<QWidget *>(next);
        const int start = b->mapTo(&window, QPoint(0, 0)).x();
        if (right(a) + 2 > start)
            crowded << QStringLiteral("%1 ends at %2, %3 starts at %4")
                           .arg(left)
                           .arg(right(a))
                           .arg(next)
                           .arg(start);
    }

    // Each unit and long line ends inside its panel, or inside the window.
    const auto limitOf = [&window](layout::Panel panel) {
        return panel ? (window.*panel)->geometry().right() + 1 : layout::clientSize.width();
    };
    QList<std::pair<int, const char *>> bounded;
    for (const layout::ListRow &row : layout::listRows)
        bounded.append(std::pair{limitOf(row.panel), row.unit.control.name});
    for (const layout::FieldRow &row : layout::fieldRows)
        bounded.append(std::pair{limitOf(row.panel), row.unit.control.name});
    for (const layout::Label &row : layout::fixedTexts)
        bounded.append(std::pair{limitOf(layout::window), row.control.name});
    for (const layout::ResultRow &row : layout::resultRows)
        bounded.append(std::pair{limitOf(layout::window), row.unit.control.name});
    for (const auto &[limit, name] : bounded) {
        if (!name)
            continue;
        auto *label = window.findChild<QLabel *>(name);
        if (right(label) + 2 > limit)
            crowded
                << QStringLiteral("%1 ends at %2, past %3").arg(name).arg(right(label)).arg(limit);
    }
    return crowded;
}

// The window's labels, as its rows list them.
inline QList<const layout::Label *> labelRows()
{
    QList<const layout::Label *> rows;
    for (const layout::ListRow &row : layout::listRows)
        rows << &row.caption << &row.unit;
    for (const layout::FieldRow &row : layout::fieldRows)
        rows << &row.caption << &row.secondLine << &row.designation << &row.unit;
    for (const layout::Label &row : layout::fixedTexts)
        rows << &row;
    for (const layout::ResultRow &row : layout::resultRows)
        rows << &row.caption << &row.figure << &row.unit;
    rows.removeIf([](const layout::Label *row) { return !*row; });
    return rows;
}

// The labels whose size is not the one QLabel::sizeHint gives their text, at least a label's
// height high. The window measures its plain lines more cheaply than QLabel does, so that
// they come up sooner, and must never fit them otherwise.
inline QStringList unfittedLabels(const TForm1 &window)
{
    QStringList unfitted;
    for (const layout::Label *row : labelRows()) {
        const QLabel *label = window.*row->control.member;
        const QSize hint = label->sizeHint();
        const QSize fitted(hint.width(), std::max(hint.height(), layout::labelHeight));
        if (label->size() != fitted)
            unfitted << QStringLiteral("%1 \"%2\" is %3x%4, its text %5x%6")
                            .arg(QLatin1String(row->control.name), label->text())
                            .arg(label->width())
                            .arg(label->height())
                            .arg(fitted.width())
                            .arg(fitted.height());
    }
    return unfitted;
}

// What `look` finds in the window as it opens and after each model is chosen in turn, each
// after the model it was found with; a model that cannot be chosen ends the list.
inline QStringList foundWithEveryModel(TForm1 &window,
                                       const std::function<QStringList(const TForm1 &)> &look)
{
    QStringList found;
    const auto lookWith = [&](const QString &model) {
        for (const QString &label : look(window))
            found << model + QStringLiteral(": ") + label;
    };
    lookWith(QStringLiteral("at start, ") + window.V->currentText());
    for (int model = 0; model < window.V->count(); ++model) {
        if (!chooseItem(window.V, model)) {
            found << window.V->itemText(model) + QStringLiteral(": cannot be chosen");
            break;
        }
        lookWith(window.V->itemText(model));
    }
    return found;
}

// The unfitted labels as the window opens and after each model is chosen in turn.
inline QStringList unfittedLabelsOfEveryModel(TForm1 &window)
{
    return foundWithEveryModel(window, unfittedLabels);
}

// The name of the caption that names a field, list or result, as the window's rows pair
// them; empty for a control without one.
inline QString captionOf(const QString &control)
{
    for (const layout::ListRow &row : layout::listRows)
        if (control == QLatin1String(row.list.name))
            return QLatin1String(row.caption.control.name);
    for (const layout::FieldRow &row : layout::fieldRows)
        if (control == QLatin1String(row.field.name))
            return QLatin1String(row.caption.control.name);
    for (const layout::ResultRow &row : layout::resultRows)
        if (control == QLatin1String(row.figure.control.name))
            return QLatin1String(row.caption.control.name);
    return {};
}

// Figures a result label may show, from short to the longest a figure can be.
inline const QStringList figuresShortToLong = {
    "0",           "5,52",         "10775,3", "705782,44",
    "99999999,99", "999999999,99", "1,5E15",  "-9,22337203685478E16",
};

// Where each result's unit stands when its figure is short, where the next control on its
// row (or the window's edge) begins, and how many characters of a figure are drawn whole.
// The throughput per day has 56 pixels between its place and «Рассчитать» once its unit
// keeps its gaps: 2 short of twelve characters.
struct UnitRoom
{
    const char *result;
    const char *unit;
    int home;
    int limit;
    int wholeUpTo;
};
inline constexpr UnitRoom unitRooms[] = {
    {"Label32", "Label28", 571, 645, 12}, {"Label43", "Label33", 256, 645, 12},
    {"Label46", "Label34", 256, 352, 12}, {"Label48", "Label35", 256, 645, 12},
    {"Label50", "Label36", 256, 645, 12}, {"Label52", "Label37", 256, 320, 12},
    {"Label54", "Label38", 256, 320, 11},
};

// What is wrong with how a figure is drawn beside its unit: the figure must keep its whole
// text, come no closer than 4 pixels to its unit, be drawn whole up to 12 characters and cut
// short only when its room is too narrow; the unit must stay 2 pixels clear of the next
// control and go back to its place for a short figure.
inline QStringList figureProblems(TForm1 &window, const UnitRoom &room, const QString &figure)
{
    const auto result =
        std::ranges::find(calc::allResults, QString(room.result),
                          [](calc::Result r) { return QString::fromUtf8(layout::controlName(r)); });
    resultsOf(window).show(*result, figure);
    auto *label = window.findChild<QLabel *>(room.result);
    auto *unit = window.findChild<QLabel *>(room.unit);
    QStringList problems;
    const auto problem = [&](const QString &what) {
        problems << QStringLiteral("%1 \"%2\": %3").arg(room.result, figure, what);
    };
    if (label->text() != figure || !label->toolTip().contains(" = " + figure + u' '))
        problem(QStringLiteral("text \"%1\", tooltip \"%2\"").arg(label->text(), label->toolTip()));
    const int figureEnd = label->x() + label->width();
    if (figureEnd + 4 > unit->x())
        problem(QStringLiteral("ends at %1, unit at %2").arg(figureEnd).arg(unit->x()));
    if (unit->x() + unit->width() + 2 > room.limit)
        problem(QStringLiteral("unit ends at %1, past %2")
                    .arg(unit->x() + unit->width())
                    .arg(room.limit));
    const bool whole =
        label->fontMetrics().horizontalAdvance(figure) <= label->contentsRect().width();
    if (figure.size() <= room.wholeUpTo && !whole)
        problem(QStringLiteral("not drawn whole"));
    if (qobject_cast<FigureLabel *>(label)->isElided() == whole)
        problem(QStringLiteral("drawn cut short: %1, room for it: %2").arg(!whole).arg(whole));
    if (unit->x() > room.home && figureEnd + 4 != unit->x())
        problem(QStringLiteral("unit moved further than it needs"));
    if (figureEnd + 4 <= room.home && unit->x() != room.home)
        problem(QStringLiteral("unit at %1, not at its place %2").arg(unit->x()).arg(room.home));
    return problems;
}

// What an error box showed.
struct ErrorBox
{
    bool shown = false;
    QString title;
    QString text;
    QString informative; // the line below the text
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Runs `action`; an error box it opens is read, handed to `inspect` if given, and dismissed
// with its OK button.
inline ErrorBox answerErrorBox(const std::function<void()> &action,
                               const std::function<void(QMessageBox *)> &inspect = {})
{
    ErrorBox seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&seen, &poll, &inspect] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.informative = box->informativeText();
        seen.icon = box->icon();
        seen.buttons = int(box->buttons().size());
        if (inspect)
            inspect(box);
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

} // namespace driver
