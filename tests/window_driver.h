// SPDX-License-Identifier: MIT
#pragma once

// Drives the real window as a user would: list choices through the open list, keys through
// key events, the error box read and dismissed.

#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/window_layout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace driver {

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

// What an error box showed.
struct ErrorBox
{
    bool shown = false;
    QString title;
    QString text;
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
