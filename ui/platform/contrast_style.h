// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QPalette>
#include <QProxyStyle>

// Fusion, with every field's, list's, button's and table's outline in boundaryColour and the
// keyboard focus in focusColour (ui/platform/contrast.h): Fusion derives its outlines from the
// window's colour (Window.darker(140)), which on a light window leaves a field's border at
// 2 : 1 against it. A selected cell of an item view is drawn on a Highlight that its text
// reaches 4.5 : 1 on. Where the system's colours are kept, it draws as Fusion does.
class ContrastStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Over a Fusion made for it.
    ContrastStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

    // The palette an item view's item is drawn with: its own, or for a selected item the one
    // whose Highlight its text reaches 4.5 : 1 on; for a delegate that draws items itself.
    QPalette itemPalette(const QStyleOption &item) const;

private:
    // How Fusion derives an element's outline from Window.
    enum class Outline
    {
        Control, // fields, buttons and lists: Window.darker(140)
        Frame,   // a scrolled area such as a table: that, lighter(108)
    };
    // The palette that has Fusion draw the outline in boundaryColour, made once for each
    // palette: Fusion keeps what it drew by the palette's key.
    const QPalette &outlined(const QPalette &palette, Outline outline) const;
    const QPalette &selected(const QPalette &palette) const;

    mutable QHash<qint64, QPalette> outlinedPalettes[2];
    mutable QHash<qint64, QPalette> selectedPalettes;
};

// Puts ContrastStyle over the application's style where that is Fusion (Linux's default here);
// a platform's own style (Windows') draws its own frames.
void installContrastStyle();
