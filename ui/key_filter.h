// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>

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
    // that says why.
    bool keyPress(QLineEdit *field, const QKeyEvent &key);

    // The hint shown now, if any.
    QLabel *hint() const { return shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHint(QLineEdit *field, const QString &text);
    void hideHint();

    QPointer<QLabel> shown;
    QTimer hintTime;
    bool watchingFocus = false;
};
