// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// What each input's tenth either way does to the cost of one metre, as bars: a row per input,
// in the ranking's order, its caption over two bars from a common zero, the -10 % change's
// above the +10 % one's, each going right where the cost rises and left where it falls, with
// its figure at its end. Drawn by the widget itself, as the comparison's chart is.

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

struct EffectBar
{
    QString caption;
    // Each change's effect, roubles as shown, and its figure's text; nothing for a change that
    // failed. An input that moves nothing says so in `note` and has no bars.
    std::array<std::optional<double>, 2> change;
    std::array<QString, 2> figure;
    QString note; // «не влияет», «не рассчитано»; empty where both bars are drawn

    friend bool operator==(const EffectBar &, const EffectBar &) = default;
};

class EffectBars : public QWidget
{
    Q_OBJECT

public:
    explicit EffectBars(QWidget *parent = nullptr);

    // The names of the two changes, for the legend; the same data again draws nothing anew.
    void setData(std::array<QString, 2> changes, std::vector<EffectBar> bars);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

    // Where things are drawn, in the widget's coordinates, for the tests.
    struct Text
    {
        QString text;
        QRectF box;
    };
    QList<Text> texts() const; // every text, in the order drawn
    // Nothing for a bar not drawn.
    std::optional<QRectF> barBox(int row, int change) const;
    qreal zeroPosition() const;
    QColor barColour(int change) const;
    QColor textColour() const;
    QColor groundColour() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Layout
    {
        QList<Text> texts;
        std::vector<std::array<std::optional<QRectF>, 2>> bars;
        std::array<QRectF, 2> legendSamples;
        qreal zero = 0;
        QRectF plot; // from the first row's bars to the last's
    };
    Layout layOut() const;
    qreal rowHeight() const;
    qreal advance(const QString &text) const; // in its font, measured once

    std::array<QString, 2> changes_;
    std::vector<EffectBar> bars_;
    mutable QHash<QString, qreal> advances_;
    QHash<QString, QStaticText> shaped_;
};
