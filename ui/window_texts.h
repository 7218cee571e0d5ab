// SPDX-License-Identifier: MIT
#pragma once

// What the window's controls say, read off them as the calculation and the estimate need it,
// and texts passed between the calculation's UTF-8 and Qt.

#include "calc/figures.h"
#include "ui/window_layout.h"

#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

class QLabel;
class TForm1;

QString qText(std::string_view text);

// «a», «a и b», «a, b и c».
QString listed(const QStringList &items);

// Writes a label's text and fits the label to it.
void setLabelText(QLabel *label, const QString &text);

// The text an input is read from: a field's, or the thickness list's current one.
QString inputText(const TForm1 &form, calc::Input input);
calc::InputTexts inputTexts(const TForm1 &form);

// A field's caption as the window shows it: both its lines, and the designation beside it.
QString fieldCaption(const TForm1 &form, const layout::FieldRow &row);

// What an input is called: its field's caption, or what its list holds.
QString inputCaption(const TForm1 &form, calc::Input input);
// The unit an input is in: its field's, or its list's.
QString inputUnit(const TForm1 &form, calc::Input input);

// The line the error box adds for a failing step: «Проверьте: «…», «…»», at most three, then
// «и др.»; empty for none.
QString fieldsToCheck(const TForm1 &form, const std::vector<calc::Input> &inputs);

// What a screen reader is told after a model choice: the thickness selected and the five fields
// the choice wrote, each by its caption, value and unit.
QString modelChoiceSaid(const TForm1 &form);

// The inputs of a set, in the order the Tab key visits their controls.
std::vector<calc::Input> inKeyboardOrder(calc::InputSet inputs);
