// SPDX-License-Identifier: MIT
#include "ui/window_texts.h"

#include "ui/Unit1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>

// Reads captions and values off a TForm1 through the member pointers held in the layout tables,
// and converts texts between UTF-8 and Qt. The lookups by input are the base: inputTexts gathers
// the values of the inputs for the calculation, while fieldsToCheck and modelChoiceSaid join
// captions and values into sentences for the user. Only setLabelText changes a control; the other
// functions read what the form shows at the moment of the call.
QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    // The hint is asked for after the text is set, since it depends on it. The label keeps its top
    // left corner, and its height never falls below labelHeight: a hint of 11 gives 13, one of 16
    // stays 16.
    const QSize hint = label->sizeHint();
    label->resize(hint.width(), std::max(hint.height(), layout::labelHeight));
}

QString inputText(const TForm1 &form, calc::Input input)
{
    // A null member pointer means that no field holds this input, so the lists are searched.
    if (QLineEdit *TForm1::*field = layout::fieldOf(input))
        return (form.*field)->text();
    for (const layout::ListRow &row : layout::listRows)
        if (row.input == input)
            return (form.*row.list.member)->currentText();
    return {};
}

// Each text is stored as UTF-8 in the slot numbered by its enumerator.
calc::InputTexts inputTexts(const TForm1 &form)
{
    calc::InputTexts texts;
    for (calc::Input input : calc::allInputs)
        texts[static_cast<std::size_t>(input)] = inputText(form, input).toStdString();
    return texts;
}

QString fieldCaption(const TForm1 &form, const layout::FieldRow &row)
{
    QString caption = (form.*row.caption.control.member)->text();
    // Labels a row does not have test false, so no stray space is added and no null pointer is
    // applied.
    for (const layout::Label &more : {row.secondLine, row.designation})
        if (more)
            caption += u' ' + (form.*more.control.member)->text();
    return caption;
}

QString inputCaption(const TForm1 &form, calc::Input input)
{
    for (const layout::FieldRow &row : layout::fieldRows)
        if (row.input == input)
            return fieldCaption(form, row);
    // A list is called by its row's name, not by its caption, which is an instruction to the user.
    for (const layout::ListRow &row : layout::listRows)
        if (row.input == input)
            return QString::fromUtf8(row.name);
    return {};
}

// The result follows layout::keyboardOrder, whatever the order of the enumerators: util and price
// come out as price (Edit1), then util (Edit7). An input outside the set is passed over.
std::vector<calc::Input> inKeyboardOrder(calc::InputSet inputs)
{
    std::vector<calc::Input> ordered;
    for (const char *name : layout::keyboardOrder) {
        for (calc::Input input : calc::allInputs) {
            if (!(inputs & calc::bit(input)))
                continue;
            const char *control = nullptr;
            for (const layout::FieldRow &row : layout::fieldRows)
                if (row.input == input)
                    control = row.field.name;
            for (const layout::ListRow &row : layout::listRows)
                if (row.input == input)
                    control = row.list.name;
            // The null test must come first, as a string_view cannot be built from null. The view
            // compares characters, not addresses.
            if (control && std::string_view(control) == name)
                ordered.push_back(input);
        }
    }
    return ordered;
}

QString fieldsToCheck(const TForm1 &form, const std::vector<calc::Input> &inputs)
{
    constexpr std::size_t named = 3;
    if (inputs.empty())
        return {};
    QStringList captions;
    // The bound is the smaller of the two counts, so two inputs give two captions, and five give
    // three with « и др.» after them.
    for (std::size_t i = 0; i < std::min(inputs.size(), named); ++i)
        captions << u'«' + inputCaption(form, inputs[i]) + u'»';
    return QStringLiteral("Проверьте: ") + captions.join(QStringLiteral(", ")) +
           (inputs.size() > named ? QStringLiteral(" и др.") : QString());
}

QString modelChoiceSaid(const TForm1 &form)
{
    QStringList said;
    for (const layout::ListRow &row : layout::listRows)
        if (row.input && row.unit)
            said << QString::fromUtf8(row.name) + u' ' + (form.*row.list.member)->currentText() +
                        u' ' + (form.*row.unit.control.member)->text();
    for (const layout::ModelText<QLineEdit> &written : layout::modelFields) {
        // The field's row is found by comparing member pointers, which gives its caption and unit.
        // The outer loop sets the order in which the fields are spoken.
        for (const layout::FieldRow &row : layout::fieldRows)
            if (row.field.member == written.control)
                said << fieldCaption(form, row) + u' ' + (form.*row.field.member)->text() + u' ' +
                            (form.*row.unit.control.member)->text();
    }
    return said.join(QStringLiteral(", "));
}
