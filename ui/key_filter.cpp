// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/key_filter.h"

#include "ui/countdown.h"
#include "ui/platform/accessibility.h"
#include "ui/platform/contrast.h"
#include "ui/spoken.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// Keys that edit, move the cursor or the focus, or reach the clipboard without typing a
// character; some of them (Delete) still come with a text.
bool typesNoCharacter(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Menu:
    case Qt::Key_Copy:
    case Qt::Key_Cut:
    case Qt::Key_Paste:
        return true;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F35;
    }
}

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr || key == Qt::Key_Meta;
}

// A letter key with Ctrl, by its place on the keyboard: the Latin letter, or the Cyrillic one
// a Russian layout puts there.
bool isCtrlKey(int key, char latin, char16_t cyrillic)
{
    return key == Qt::Key_A + (latin - 'A') || key == int(cyrillic);
}

bool isSelectAll(const QKeyEvent &event)
{
    return (event.modifiers() & Qt::ControlModifier) &&
           !(event.modifiers() & (Qt::ShiftModifier | Qt::AltModifier)) &&
           isCtrlKey(event.key(), 'A', u'Ф');
}

QString fullStopHint()
{
    return QStringLiteral("Дробную часть отделяйте запятой: 12,5");
}

} // namespace

bool keyPassesNumberFilter(const QKeyEvent &event)
{
    const int key = event.key();
    if (key == Qt::Key_Backspace || typesNoCharacter(key))
        return true;
    // Enter and Escape type a control character even where the platform gives no text.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        return false;
    // With Ctrl a key types a control character (Ctrl+A, Ctrl+C, Ctrl+V, …), whatever text
    // the platform reports for it.
    if (event.modifiers() & Qt::ControlModifier)
        return false;
    const QString text = event.text();
    if (text.isEmpty())
        return true; // a dead key or a key without a character
    return text.size() == 1 && ((text[0] >= u'0' && text[0] <= u'9') || text[0] == u',');
}

std::optional<QString> discardedKeyHint(const QKeyEvent &event)
{
    if (keyPassesNumberFilter(event))
        return std::nullopt;
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return QStringLiteral("Для расчёта нажмите «Рассчитать»");
    if (event.modifiers() & Qt::ControlModifier) {
        if (event.modifiers() & (Qt::ShiftModifier | Qt::AltModifier))
            return std::nullopt;
        if (isCtrlKey(key, 'C', u'С') || isCtrlKey(key, 'X', u'Ч') || isCtrlKey(key, 'V', u'М'))
            return QStringLiteral("Копировать, вырезать и вставлять — Ctrl+Insert, Shift+Delete, "
                                  "Shift+Insert или контекстное меню поля");
        if (isCtrlKey(key, 'A', u'Ф') || isCtrlKey(key, 'Z', u'Я'))
            return QStringLiteral("Выделить всё и отменить — через контекстное меню поля");
        return std::nullopt;
    }
    const QString text = event.text();
    // A full stop, from whichever key: on the main block, the keypad or another layout's place.
    if (text.contains(u'.'))
        return fullStopHint();
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(),
                                       [](QChar c) { return c.isPrint() || c.isSurrogate(); }))
        return QStringLiteral("В поле вводятся только цифры и запятая");
    return std::nullopt;
}

std::optional<calc::Slip> slipOf(const QKeyEvent &event, const QLineEdit &field)
{
    const QString text = field.text();
    const qsizetype start =
        field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
    const qsizetype end = field.hasSelectedText() ? field.selectionEnd() : start;
    const QString typed = event.text();
    return calc::slipOf({std::u16string_view(reinterpret_cast<const char16_t *>(typed.utf16()),
                                             std::size_t(typed.size())),
                         isSelectAll(event)},
                        {std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                             std::size_t(text.size())),
                         std::size_t(start), std::size_t(end)});
}

QMenu *NumberKeyFilter::createFieldMenu(QLineEdit *field)
{
    QMenu *menu = field->createStandardContextMenu();
    // Qt writes each action's keys after a tab. The rule refuses Ctrl with a letter: a key
    // that passes it and does the same is named instead, or none.
    const QList<std::pair<QKeySequence::StandardKey, QKeySequence>> passing = {
        {QKeySequence::Cut, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {QKeySequence::Copy, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {QKeySequence::Paste, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
    };
    for (QAction *action : menu->actions()) {
        const qsizetype tab = action->text().indexOf(u'\t');
        if (tab < 0)
            continue;
        const QString keys = action->text().mid(tab + 1);
        QString shown;
        for (const auto &[standard, instead] : passing)
            if (QKeySequence(standard).toString(QKeySequence::NativeText) == keys)
                shown = u'\t' + instead.toString(QKeySequence::NativeText);
        action->setText(action->text().left(tab) + shown);
    }
    return menu;
}

bool NumberKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && event->type() == QEvent::ContextMenu) {
        QMenu *menu = createFieldMenu(field);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool NumberKeyFilter::keyPress(QLineEdit *field, const QKeyEvent &key,
                               std::optional<calc::Slip> *slip)
{
    if (!keyPassesNumberFilter(key)) {
        const std::optional<calc::Slip> slipped = slipOf(key, *field);
        if (slip)
            *slip = slipped;
        // «ю» and «б» next to a digit meant the full stop or the comma of the US layout.
        const std::optional<QString> why =
            slipped == calc::Slip::fullStop ? fullStopHint() : discardedKeyHint(key);
        if (why)
            showHint(field, *why, slipped.has_value());
        else if (lasting && hinted == field)
            hintTime->start();
        return true;
    }
    if (!isModifier(key.key())) {
        if (lasting && hinted == field)
            hintTime->start(); // a while after the last key
        else
            hideHint();
    }
    return false;
}

QLabel *NumberKeyFilter::hint() const
{
    return label && label->isVisible() ? label : nullptr;
}

void NumberKeyFilter::showHint(QLineEdit *field, const QString &text, bool lastingHint)
{
    if (!label) {
        // A hint belongs to the field it was typed in: it goes with the focus, or after a while.
        connect(qApp, &QApplication::focusChanged, this, &NumberKeyFilter::hideHint);
        hintTime = new Countdown(std::chrono::seconds(5), this);
        connect(hintTime, &Countdown::ended, this, &NumberKeyFilter::hideHint);
        // A tooltip-like window under the field: it takes no focus and covers nothing for long.
        label = new QLabel(field->window(), Qt::ToolTip);
        label->setObjectName(QStringLiteral("KeyHint"));
        label->setAttribute(Qt::WA_ShowWithoutActivating);
        label->setForegroundRole(QPalette::ToolTipText);
        label->setBackgroundRole(QPalette::ToolTipBase);
        label->setAutoFillBackground(true);
        label->setMargin(3);
        label->setFrameShape(QFrame::Box);
        label->setTextFormat(Qt::PlainText);
        label->setPalette(hintPalette(label->palette()));
    }
    lasting = lastingHint;
    hintTime->start();
    if (label->isVisible() && label->text() == text && hinted == field)
        return; // a key repeated: the same hint stays, said once
    hinted = field;
    label->setText(text);
    // Fitted and placed at once, and then at most once a turn of the event loop: under a flood
    // of keys the hint may change at every key, and its window would be moved and resized on
    // the screen for each.
    if (placedThisTurn) {
        placeWaits = true;
    } else {
        place();
        placedThisTurn = true;
        QTimer::singleShot(0, this, [this] {
            placedThisTurn = false;
            if (std::exchange(placeWaits, false) && hint())
                place();
        });
    }
    label->show();
    say(field->window(), text);
}

void NumberKeyFilter::place()
{
    QLineEdit *field = hinted;
    if (!field)
        return;
    // The few hints' sizes are measured once each.
    QSize &size = sizes[label->text()];
    if (size.isEmpty())
        size = label->sizeHint();
    label->resize(size);
    QPoint at = field->mapToGlobal(QPoint(0, field->height() + 2));
    if (const QScreen *screen = field->screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(
            std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - label->width())));
        if (at.y() + label->height() > room.bottom())
            at.setY(field->mapToGlobal(QPoint(0, 0)).y() - label->height() - 2);
    }
    label->move(at);
}

void NumberKeyFilter::hideHint()
{
    if (hintTime)
        hintTime->stop();
    if (label)
        label->hide();
    hinted = nullptr;
    lasting = false;
}
