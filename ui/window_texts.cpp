// SPDX-License-Identifier: MIT
#include "ui/window_texts.h"

#include "ui/Unit1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    const QSize hint = label->sizeHint();
    label->resize(hint.width(), std::max(hint.height(), layout::labelHeight));
}

QString inputText(const TForm1 &form, calc::Input input)
{
    if (QLineEdit *TForm1::*field = layout::fieldOf(input))
        return (form.*field)->text();
    for (const layout::ListRow &row : layout::listRows)
        if (row.input == input)
            return (form.*row.list.member)->currentText();
    return {};
}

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
    for (const layout::Label &more : {row.secondLine, row.designation})
        if (more)
            caption += u' ' + (form.*more.control.member)->text();
    return caption;
}
