// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// «Что влияет на стоимость»: the comparison's page of what moves the cost of one metre of the
// model and thickness chosen in the main window, a line of words for each input beside bars of
// the same, and «Копировать» putting the table of it on the clipboard. Made the first time the
// page is chosen; the comparison window hands it what to show.

#include "calc/estimate.h"
#include "calc/spreadsheet_copy.h"
#include "catalogue/sensitivity.h"
#include "ui/comparison/effects/effect_bars.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class Countdown;
class QLabel;
class QPushButton;
class WrappedLine;

// What the page shows, as the window words it.
struct EffectsShown
{
    QString heading;            // the model, thickness and figure the changes are made to
    QString failure;            // in place of the figures where the unchanged cost failed
    std::vector<QString> lines; // a line for each input, in the ranking's order
    std::array<QString, 2> changes;
    std::vector<EffectBar> bars; // in the lines' order
    QString ranking;             // the order of the inputs in words, for a screen reader
    calc::TableRows table;       // what «Копировать» copies

    friend bool operator==(const EffectsShown &, const EffectsShown &) = default;
};

// The window's words the page is made of, as it shows them.
struct EffectsWords
{
    QString model;  // chosen in the main window
    int thickness;  // mm, likewise
    QString rouble; // the total's unit
    QString day;    // of a copy, "24.12.2026"
    QString basis;  // the comparison's basis line, which the figures share
    std::function<QString(calc::Input)> caption;
    catalogue::FailureText failureText; // «деление на ноль. Проверьте: «…»»
};

// What the page shows of the effects of a model and thickness; nothing where the model does
// not cut it.
EffectsShown effectsShown(const std::optional<catalogue::Effects> &effects,
                          const EffectsWords &words);

class EffectsPage : public QWidget
{
    Q_OBJECT

public:
    explicit EffectsPage(QWidget *parent = nullptr);

    // The same again changes nothing and draws nothing anew.
    void setShown(EffectsShown shown);
    const EffectsShown &shown() const { return now; }
    void copy();

private:
    EffectsShown now;
    WrappedLine *heading = nullptr;
    QLabel *failure = nullptr;
    QWidget *words = nullptr; // the lines, one Tab stop
    std::vector<WrappedLine *> lines;
    QHash<QString, int> runWidths; // the lines' runs between blanks, measured in their font
    EffectBars *bars = nullptr;
    QPushButton *copyButton = nullptr;
    QLabel *copied = nullptr; // that the table was copied, for a few seconds
    Countdown *copiedTime = nullptr;
};
