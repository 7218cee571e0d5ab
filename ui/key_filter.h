// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include "calc/slips.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <optional>

class Countdown;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;

// The one rule for the number fields: of the characters a key types, only digits, the comma
// and backspace reach the field. Keys that type nothing (Delete, Tab, arrows, Home/End,
// Shift+Insert and the like) are left alone.
bool keyPassesNumberFilter(const QKeyEvent &event);

// Why a key the rule refuses typed nothing, in a few words for the user: the full stop, Enter,
// the clipboard's and the other editing keys the rule takes, and any other character. Nothing
// for a key that passes, for Escape and for other control keys.
std::optional<QString> discardedKeyHint(const QKeyEvent &event);

// The slip a key the rule discards is in `field` as it finds it (calc/slips.h): a decimal
// separator other than the comma, or Ctrl+A that selects nothing; none for any other key.
std::optional<calc::Slip> slipOf(const QKeyEvent &event, const QLineEdit &field);

// Installed on each number field: gives the field a context menu that names only keys that
// work in it. Each field's key handler hands its keys to keyPress.
class NumberKeyFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The field's context menu: Qt's own, its shortcuts those that pass the rule.
    static QMenu *createFieldMenu(QLineEdit *field);

    // Takes a key typed into `field`: true where the rule discards it, with a hint at the field
    // that says why. A slip's hint stays while the user types on, for it tells what the digits
    // after it make: until the focus moves, or for a while after the last key; any other hint
    // goes with the next key that passes. `slip` is set to the slip a discarded key is.
    bool keyPress(QLineEdit *field, const QKeyEvent &key,
                  std::optional<calc::Slip> *slip = nullptr);

    // The hint shown now, if any.
    QLabel *hint() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHint(QLineEdit *field, const QString &text, bool lasting);
    void place(); // fitted to its text, under its field
    void hideHint();

    // One window for every hint, however fast they change, made for the first: a window made
    // for each would pile up under a flood of keys until they were all taken.
    QLabel *label = nullptr;
    QPointer<QLineEdit> hinted; // the field the hint is at
    bool lasting = false;       // a slip's hint, which stays while the user types on
    Countdown *hintTime = nullptr;
    QHash<QString, QSize> sizes; // of each hint's window
    bool placedThisTurn = false;
    bool placeWaits = false;
};
