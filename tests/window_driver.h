// SPDX-License-Identifier: MIT
#pragma once

// Drives the real window as a user would: list choices through the open list, keys through
// key events, the error box read and dismissed.

#include "Unit1.h"
#include "application.h"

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
    const std::pair<const char *, const char *> pairs[] = {
        {"Label56", "V"},       {"Label55", "Edit13"},  {"Label11", "Edit6"},
        {"Label16", "Label60"}, {"Label60", "Edit8"},   {"Label20", "Edit10"},
        {"Label22", "Label59"}, {"Label59", "Edit11"},  {"Label18", "Edit9"},
        {"Label3", "D"},        {"Label7", "Edit4"},    {"Label9", "Edit5"},
        {"Label1", "Edit1"},    {"Label5", "Edit3"},    {"Label13", "Edit7"},
        {"Label14", "Edit7"},   {"Label24", "Edit12"},  {"Label25", "Edit12"},
        {"Label42", "Label43"}, {"Label45", "Label46"}, {"Label47", "Label48"},
        {"Label49", "Label50"}, {"Label51", "Label52"}, {"Label53", "Label54"},
        {"Label31", "Label32"}, {"Label32", "Label28"}, {"Label43", "Label33"},
        {"Label37", "Button1"}, {"Label38", "Button1"}};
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
    const std::pair<int, QStringList> bounds[] = {
        {645,
         {"Label2", "Label6", "Label15", "Label26", "Label27", "Label29", "Label28", "Label38"}},
        {window.Panel1->geometry().right() + 1,
         {"Label30", "Label12", "Label17", "Label21", "Label23", "Label19"}},
        {window.Panel2->geometry().right() + 1, {"Label4", "Label8", "Label10"}},
    };
    for (const auto &[limit, names] : bounds) {
        for (const QString &name : names) {
            auto *label = window.findChild<QLabel *>(name);
            if (right(label) + 2 > limit)
                crowded << QStringLiteral("%1 ends at %2, past %3")
                               .arg(name)
                               .arg(right(label))
                               .arg(limit);
        }
    }
    return crowded;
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
