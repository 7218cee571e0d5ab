// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/window_inputs.h"

#include "calc/refusal.h"
#include "catalogue/choice.h"
#include "ui/window_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string_view>

// Turns the window's controls into the texts that the calculation and the messages to the user
// need: an input's value, caption and unit, the reference texts, and the sentences put together
// from them. A lookup by input tries the field rows first and the list rows after, so the
// thickness, which has no field row, is found through its list. The model list's row carries no
// input and so matches none. The controls hold the state; nothing here writes to them.
QString inputText(const WindowControls &form, calc::Input input)
{
    if (const layout::FieldRow *row = layout::fieldRowOf(input))
        return row->field.of(form)->text();
    for (const layout::ListRow &row : layout::listRows)
        if (row.input == input)
            return row.list.of(form)->currentText();
    return {};
}

// The enumerator's value is the slot in the array. referenceTexts fills its slots the same way, so
// the two can be matched slot by slot.
calc::InputTexts inputTexts(const WindowControls &form)
{
    calc::InputTexts texts;
    for (calc::Input input : calc::allInputs)
        texts[static_cast<std::size_t>(input)] = inputText(form, input).toStdString();
    return texts;
}

QString fieldCaption(const WindowControls &form, const layout::FieldRow &row)
{
    QString caption = row.caption.of(form)->text();
    // A row without a second line or designation holds an empty Label, which tests false and adds
    // no space. The util row gives «Коэфф. использования рабочего времени резчиком».
    for (const layout::Label &more : {row.secondLine, row.designation})
        if (more)
            caption += u' ' + more.of(form)->text();
    return caption;
}

QString inputCaption(const WindowControls &form, calc::Input input)
{
    if (const layout::FieldRow *row = layout::fieldRowOf(input))
        return fieldCaption(form, *row);
    for (const layout::ListRow &row : layout::listRows)
        if (row.input == input)
            return QString::fromUtf8(row.name);
    return {};
}

QString inputUnit(const WindowControls &form, calc::Input input)
{
    if (const layout::FieldRow *row = layout::fieldRowOf(input))
        return row->unit.of(form)->text();
    // The test on unit keeps a null member pointer from being applied to the form.
    for (const layout::ListRow &row : layout::listRows)
        if (row.input == input && row.unit)
            return row.unit.of(form)->text();
    return {};
}

// Walks the Tab order outside and the inputs inside, so the order of calc::allInputs does not
// matter: thickness and speed come out as speed (Edit4), then thickness (D). Stops that read no
// input, the model list and the buttons, match nothing.
std::vector<calc::Input> inKeyboardOrder(calc::InputSet inputs)
{
    std::vector<calc::Input> ordered;
    for (const char *name : layout::keyboardOrder) {
        for (calc::Input input : calc::allInputs) {
            if ((inputs & calc::bit(input)) && std::string_view(layout::controlName(input)) == name)
                ordered.push_back(input);
        }
    }
    return ordered;
}

QString fieldsToCheck(const WindowControls &form, const std::vector<calc::Input> &inputs)
{
    constexpr std::size_t named = 3;
    if (inputs.empty())
        return {};
    QStringList captions;
    // Four inputs give three captions and « и др.»; exactly three give no ending.
    for (std::size_t i = 0; i < std::min(inputs.size(), named); ++i)
        captions << u'«' + inputCaption(form, inputs[i]) + u'»';
    return QStringLiteral("Проверьте: ") + captions.join(QStringLiteral(", ")) +
           (inputs.size() > named ? QStringLiteral(" и др.") : QString());
}

calc::InputTexts referenceTexts(const WindowControls &form)
{
    calc::InputTexts texts;
    // Rows with a null start are skipped here; the catalogue loop below fills them.
    for (const layout::FieldRow &row : layout::fieldRows)
        if (row.start)
            texts[static_cast<std::size_t>(row.input)] = row.start;
    const int model = form.V->currentIndex();
    // A list with nothing chosen has index -1. The model is used as an array index only once a
    // mode has been found for the pair.
    if (const std::optional<catalogue::CuttingMode> mode =
            catalogue::chooseThickness(model, form.D->currentIndex()))
        for (const catalogue::ModelField &field : catalogue::modelFields)
            texts[static_cast<std::size_t>(field.input)] = catalogue::referenceText(
                field, catalogue::models[static_cast<std::size_t>(model)], *mode);
    return texts;
}

QString refusalToCheck(const WindowControls &form, calc::Input input)
{
    // An empty fault means the text reads as a number.
    const std::string_view fault =
        calc::faultOf(calc::refusalOf(inputText(form, input).toStdString()));
    if (fault.empty())
        return {};
    return QStringLiteral("Проверьте «") + inputCaption(form, input) + QStringLiteral("»: ") +
           QString::fromUtf8(fault.data(), qsizetype(fault.size()));
}

QString modelChoiceSaid(const WindowControls &form)
{
    QStringList said;
    // Only the thickness row has both an input and a unit, so the model list is left out.
    for (const layout::ListRow &row : layout::listRows)
        if (row.input && row.unit)
            said << QString::fromUtf8(row.name) + u' ' + row.list.of(form)->currentText() + u' ' +
                        row.unit.of(form)->text();
    for (const catalogue::ModelField &written : catalogue::modelFields) {
        // Dereferenced without a test: each input in modelFields must have a field row.
        const layout::FieldRow &row = *layout::fieldRowOf(written.input);
        said << fieldCaption(form, row) + u' ' + row.field.of(form)->text() + u' ' +
                    row.unit.of(form)->text();
    }
    return said.join(QStringLiteral(", "));
}
