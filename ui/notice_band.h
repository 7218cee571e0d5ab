// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include "calc/band_notes.h"

#include <QColor>
#include <QLabel>

#include <array>

class Countdown;

// The empty band between the total's row and the buttons, where the window says what the user
// may not see from the figures alone: that a copy worked, that the last press of «Рассчитать»
// failed, why «Копировать расчёт» copied nothing (a message that stays until the next key or
// click, or a few seconds), that figures are not recalculated, and which fields the last
// calculation read are marked. Of those that apply it shows the first in calc::bandOrder.
// Made when first needed; no Tab stop.
class NoticeBand : public QLabel
{
    Q_OBJECT

public:
    explicit NoticeBand(QWidget *window);

    // Shows `message` as the reason a copy copied nothing, and has a screen reader say what the
    // band shows then.
    void showMessage(const QString &message);
    bool showsMessage() const { return !textOf(calc::BandNote::copyRefused).isEmpty(); }

    // «Расчёт скопирован в буфер обмена» for a few seconds, said.
    void confirmCopy();

    // A note that applies while it is not empty, drawn in `colour` (the window's own where it
    // is invalid), with `tip` for its tooltip.
    void setNote(calc::BandNote kind, const QString &note, const QColor &colour = {},
                 const QString &tip = {});

    const QString &textOf(calc::BandNote kind) const { return notes[index(kind)].text; }
    // The note shown now, if any.
    std::optional<calc::BandNote> shownNote() const { return applying.shown(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Note
    {
        QString text;
        QColor colour;
        QString tip;
    };
    static std::size_t index(calc::BandNote kind) { return static_cast<std::size_t>(kind); }
    void endMessage();
    void endConfirmation();
    void showCurrent();

    std::array<Note, calc::bandOrder.size()> notes;
    calc::BandNotes applying;
    Countdown *messageTime = nullptr;
    Countdown *confirmationTime = nullptr;
};
