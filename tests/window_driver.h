// SPDX-License-Identifier: MIT
#pragma once

// Drives the real window as a user would: list choices through the open list, keys through
// key events, the error box read and dismissed.

#include "Unit1.h"
#include "application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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
