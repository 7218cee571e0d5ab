// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QKeyEvent;

// The one rule for the number fields: of the characters a key types, only digits, the comma
// and backspace reach the field. Keys that type nothing (Delete, Tab, arrows, Home/End,
// Shift+Insert and the like) are left alone.
bool keyPassesNumberFilter(const QKeyEvent &event);

// Installed on each number field; discards the keys the rule refuses.
class NumberKeyFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
