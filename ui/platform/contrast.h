// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The colours the program picks itself, each for the palette it is drawn in, and the contrast
// they are held to (WCAG 2.2): 4.5 : 1 for a text against its ground, 3 : 1 for a control's
// boundary or its focus ring against what lies next to it.
//
// Where the system asks for its own colours (Windows' high contrast), every picking function
// gives an invalid colour or the palette as it is: the caller then draws in the palette's own
// colours and sets none of its own.

#include <QColor>
#include <QList>
#include <QPalette>

class QPainter;
class QWidget;

inline constexpr double textContrast = 4.5;
inline constexpr double boundaryContrast = 3.0;

// The relative luminance of a colour, and the contrast ratio of two, as WCAG 2.2 defines them.
double relativeLuminance(const QColor &colour);
double contrastRatio(const QColor &a, const QColor &b);

// A ground a colour is drawn next to, and the ratio it must reach against it.
struct Ground
{
    QColor colour;
    double ratio;
};

// `preferred`, or the colour of its hue and saturation nearest to it in lightness that reaches
// every ground's ratio; where none does, the one that comes closest.
QColor readableColour(const QColor &preferred, const QList<Ground> &grounds);

// Whether the system's own colours are to be kept: Windows' high contrast setting is on. Qt 6.4
// tells a program nothing of the kind on Linux, where it is always false.
bool followsSystemColours();

// A figure not recalculated, and the band's note on it: brown on a light window, orange on a
// dark one, at the text's contrast against the palette's Window.
QColor staleColour(const QPalette &palette);
// The same for a window of this background, the rest of the palette the application's.
QColor staleColour(const QColor &background);

// A warning: red, at the text's contrast against Window, and at a boundary's against Window and
// Base, so that it can both be written on the window and mark a field's frame.
QColor warningColour(const QPalette &palette);

// The outline of a field, a list, a button and a table: 3 : 1 against the window round it, the
// field's inside and a button's face. The style draws Fusion's frames in it (contrast_style.h).
QColor boundaryColour(const QPalette &palette);

// The ring round the control with the keyboard focus: the palette's Highlight as Fusion darkens
// it for its focus, at a boundary's contrast against the window, a field's inside and a
// button's face.
QColor focusColour(const QPalette &palette);

// That ring, two pixels wide, round the whole of a widget the program draws itself: in the
// focus colour, or where the system's colours are kept, their Highlight.
void drawFocusRing(QPainter &painter, const QWidget &widget);

// The palette of a hint of discarded keys (a tooltip-like label drawn with the ToolTipText and
// ToolTipBase roles, framed in ToolTipText): its text at 4.5 : 1 against its ground.
QPalette hintPalette(const QPalette &palette);

// The palette an item view's selected cell is drawn with: Highlight moved in lightness until
// HighlightedText reaches the text's contrast on it, in every colour group.
QPalette selectionPalette(const QPalette &palette);
