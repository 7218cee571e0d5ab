// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The signs in the number fields: a slip's mark, left where a discarded key spoiled the digits
// typed after it (calc/slips.h), and the mark of a value no workshop has (catalogue/
// unusual_values.h), judged as the field is left and at «Рассчитать», never per key. Each is
// drawn in its field, with the field's frame in the warning colour, and said in the field's
// tooltip and description; neither blocks a calculation or changes a figure.

#include "calc/cost.h"
#include "calc/slips.h"
#include "ui/window_layout.h"

#include <QColor>
#include <QObject>
#include <QStringList>

#include <optional>
#include <vector>

class QLineEdit;
class QWidget;
struct WindowControls;

// The unusual value's reason for a field's text now, as the mark and the band say it; none for
// a usual value or a text that reads as no number.
std::optional<QString> unusualReason(const WindowControls &form, const layout::FieldRow &row);

// A marked field as the band names it after a calculation: its caption, its text then and the
// reasons, the slip's first; and which of the field's marks it names.
struct FieldSign
{
    calc::Input input;
    QString caption;
    QString text;
    QStringList reasons;
    unsigned slipMark = 0; // 0 for none
    unsigned unusualMark = 0;
};

// Made when the first sign is needed; the window finds it as its child "fieldSigns".
class FieldSigns : public QObject
{
    Q_OBJECT

public:
    FieldSigns(QWidget &window, const WindowControls &form);

    // A discarded key that is a slip, in `field` as it found the field.
    void slipped(QLineEdit *field, calc::Slip slip);
    // A key that passes, typing `typed` into `field`, before its edit.
    void typing(QLineEdit *field, const QString &typed);
    // The catalogue wrote the field's whole text: its slip is gone, its value judged again.
    void written(QLineEdit *field);
    // The field's value judged: its unusual value's mark set, changed or taken away.
    void judge(const layout::FieldRow &row, const std::optional<QString> &reason, bool said = true);

    // The signs of the fields among `read`, in the order of the Tab key.
    std::vector<FieldSign> signsOf(const std::vector<calc::Input> &read) const;
    // Whether every mark `sign` names still stands.
    bool stands(const FieldSign &sign) const;

    // What a field's marks say, the slip's first; none where it has none.
    QStringList marksOf(const QLineEdit *field) const;
    // The slip mark's place in the field's text, if it has one.
    std::optional<std::size_t> slipPlace(const QLineEdit *field) const;
    bool hasUnusualValue(const QLineEdit *field) const;

signals:
    // A mark came, changed or went.
    void marksChanged();

private:
    struct Field
    {
        unsigned slipMark = 0;
        QString unusual;
        unsigned unusualMark = 0;
        QWidget *drawn = nullptr; // made for its first mark
    };

    std::size_t indexOf(const QLineEdit *field) const;
    void textChanged(std::size_t index, bool written);
    // Shows the field's marks as they stand now.
    void show(std::size_t index);
    QString slipText(std::size_t index) const;
    QString slipReason(std::size_t index) const;

    QWidget &window;
    const WindowControls &form;
    calc::SlipMarks slips;
    std::vector<Field> fields;
    unsigned lastMark = 0;
};
