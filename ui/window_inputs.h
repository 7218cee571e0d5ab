// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// What the window's controls say, read off them as the calculation, the estimate and the
// comparison need it: the inputs' texts, captions and units.

#include "calc/figures.h"
#include "ui/window_layout.h"

#include <QString>

#include <vector>

struct WindowControls;

// The text an input is read from: a field's, or the thickness list's current one.
QString inputText(const WindowControls &form, calc::Input input);
calc::InputTexts inputTexts(const WindowControls &form);

// A field's caption as the window shows it: both its lines, and the designation beside it.
QString fieldCaption(const WindowControls &form, const layout::FieldRow &row);

// What an input is called: its field's caption, or what its list holds.
QString inputCaption(const WindowControls &form, calc::Input input);
// The unit an input is in: its field's, or its list's.
QString inputUnit(const WindowControls &form, calc::Input input);

// The line the error box adds for a failing step: «Проверьте: «…», «…»», at most three, then
// «и др.»; empty for none.
QString fieldsToCheck(const WindowControls &form, const std::vector<calc::Input> &inputs);

// The text each input is put back to when the causes of a failure are tried: the catalogue's,
// for the model and thickness chosen, of a field a model choice writes; the start text of any
// other field; none for the thickness, or where a list has nothing chosen.
calc::InputTexts referenceTexts(const WindowControls &form);

// The line the error box adds for a text that is not a number: «Проверьте «…»: » and what is
// wrong with it; empty where the input's text reads.
QString refusalToCheck(const WindowControls &form, calc::Input input);

// What a screen reader is told after a model choice: the thickness selected and the five fields
// the choice wrote, each by its caption, value and unit.
QString modelChoiceSaid(const WindowControls &form);

// The inputs of a set, in the order the Tab key visits their controls.
std::vector<calc::Input> inKeyboardOrder(calc::InputSet inputs);
