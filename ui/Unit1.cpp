// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "calc/cost.h"
#include "catalogue/choice.h"
#include "ui/error_box.h"
#include "ui/key_filter.h"
#include "ui/window_icon.h"
#include "ui/window_layout.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

void setFace(QWidget *widget, layout::Face face)
{
    if (face == layout::Face::Normal)
        return;
    QFont font = widget->font();
    font.setBold(true);
    font.setItalic(face == layout::Face::BoldItalic);
    widget->setFont(font);
}

QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The panel a row sits in, or the window.
QWidget *parentOf(TForm1 &form, layout::Panel panel)
{
    return panel ? static_cast<QWidget *>(form.*panel) : &form;
}

template <class Widget>
Widget *make(TForm1 &form, QWidget *parent, const layout::Control<Widget> &control)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(control.name));
    form.*control.member = widget;
    return widget;
}

void makeLabel(TForm1 &form, QWidget *parent, const layout::Label &row)
{
    if (!row.control)
        return;
    QLabel *label = make(form, parent, row.control);
    label->setTextFormat(Qt::PlainText);
    setFace(label, row.face);
    label->move(row.place);
    if (row.text)
        TForm1::setLabelText(label, QString::fromUtf8(row.text));
}

// The window as the calculation sees it.
class WindowSheet : public calc::CostSheet
{
public:
    explicit WindowSheet(TForm1 &form) : form(form) {}

    std::string inputText(calc::Input input) const override
    {
        if (QLineEdit *TForm1::*field = layout::fieldOf(input))
            return (form.*field)->text().toStdString();
        for (const layout::ListRow &row : layout::listRows)
            if (row.input == input)
                return (form.*row.list.member)->currentText().toStdString();
        return {};
    }

    void setResultText(calc::Result result, const std::string &text) override
    {
        TForm1::setLabelText(form.*layout::figureOf(result), QString::fromStdString(text));
    }

    void showTotalUnit() override { form.Label28->show(); }

private:
    TForm1 &form;
};

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent), keyFilter(new NumberKeyFilter(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Расчет себестоимости 1 метра реза аппаратами марки ЗОЛК"));
    setWindowIcon(makeWindowIcon());

    createControls();
    showModel(*catalogue::chooseModel(catalogue::startModel));
    describeForAssistiveTechnology();
    setKeyboardOrder();
    connectHandlers();
    placeOnScreen();

    runHandler(this, [this] { FormCreate(); });
}

void TForm1::createControls()
{
    for (const layout::PanelRow &row : layout::panelRows) {
        QFrame *panel = make(*this, this, row.panel);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(row.place);
    }

    for (const layout::ListRow &row : layout::listRows) {
        QWidget *parent = parentOf(*this, row.panel);
        makeLabel(*this, parent, row.caption);
        QComboBox *list = make(*this, parent, row.list);
        list->setEditable(false);
        setFace(list, row.face);
        list->setGeometry(row.place);
        makeLabel(*this, parent, row.unit);
    }
    for (const catalogue::Model &model : catalogue::models)
        V->addItem(qText(model.name));
    V->setMaxVisibleItems(int(catalogue::models.size()));

    for (const layout::FieldRow &row : layout::fieldRows) {
        QWidget *parent = parentOf(*this, row.panel);
        makeLabel(*this, parent, row.caption);
        makeLabel(*this, parent, row.secondLine);
        makeLabel(*this, parent, row.designation);
        QLineEdit *edit = make(*this, parent, row.field);
        if (row.start)
            edit->setText(QString::fromUtf8(row.start));
        edit->setGeometry(QRect(row.place, layout::fieldSize));
        edit->installEventFilter(keyFilter);
        // Text composed by an input method would arrive without a key press to filter.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        makeLabel(*this, parent, row.unit);
    }

    for (const layout::Label &row : layout::fixedTexts)
        makeLabel(*this, this, row);

    for (const layout::ResultRow &row : layout::resultRows) {
        makeLabel(*this, this, row.caption);
        makeLabel(*this, this, row.figure);
        setLabelText(this->*row.figure.control.member, QString::fromUtf8(layout::unknownFigure));
        makeLabel(*this, this, row.unit);
    }
    // The total's unit appears with the first calculation.
    Label28->hide();

    for (const layout::ButtonRow &row : layout::buttonRows) {
        QPushButton *button = make(*this, this, row.button);
        button->setText(QString::fromUtf8(row.text));
        setFace(button, row.face);
        button->setGeometry(row.place);
        // Enter on a focused button presses it, as Space does; no button is the window's
        // default.
        button->setAutoDefault(true);
    }
}

void TForm1::describeForAssistiveTechnology()
{
    // Captions name their fields and lists; a caption of two lines is joined into one name.
    // A field's or list's unit is its description: the unit label beside it is read apart.
    const auto describe = [this](const layout::Label &caption, const layout::Label &secondLine,
                                 QWidget *control, const layout::Label &unit) {
        QLabel *label = this->*caption.control.member;
        label->setBuddy(control);
        if (secondLine)
            control->setAccessibleName(label->text() + u' ' +
                                       (this->*secondLine.control.member)->text());
        if (unit)
            control->setAccessibleDescription((this->*unit.control.member)->text());
    };
    for (const layout::ListRow &row : layout::listRows)
        describe(row.caption, layout::none, this->*row.list.member, row.unit);
    for (const layout::FieldRow &row : layout::fieldRows)
        describe(row.caption, row.secondLine, this->*row.field.member, row.unit);

    // A result is read by its figure; its description says what the figure is and its unit
    // ("Масса листа, тонн"). An accessible name on a label would hide the figure.
    for (const layout::ResultRow &row : layout::resultRows) {
        QLabel *caption = this->*row.caption.control.member;
        QLabel *figure = this->*row.figure.control.member;
        QString what = caption->text().trimmed();
        if (what.endsWith(u'='))
            what = what.chopped(1).trimmed();
        caption->setBuddy(figure);
        figure->setAccessibleDescription(what + QStringLiteral(", ") +
                                         (this->*row.unit.control.member)->text());
    }
}

void TForm1::setKeyboardOrder()
{
    QWidget *const order[] = {V,     Edit13, Edit6, Edit8, Edit10, Edit11, Edit9,   Edit4,
                              Edit5, D,      Edit1, Edit3, Edit7,  Edit12, Button1, Button2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::connectHandlers()
{
    connect(V, &QComboBox::activated, this, [this] { runHandler(this, [this] { VChange(); }); });
    connect(D, &QComboBox::activated, this, [this] { runHandler(this, [this] { DChange(); }); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { runHandler(this, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { runHandler(this, [this] { Button2Click(); }); });
}

void TForm1::placeOnScreen()
{
    // The client area, centred on the screen before the window is first shown, so that it
    // needs no window manager to be placed.
    const QScreen *screen = QGuiApplication::primaryScreen();
    setGeometry(screen ? QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, layout::clientSize,
                                             screen->availableGeometry())
                       : QRect(QPoint(0, 0), layout::clientSize));
}

void TForm1::setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    const QSize hint = label->sizeHint();
    label->resize(hint.width(), std::max(hint.height(), layout::labelHeight));
}

void TForm1::showModel(const catalogue::ModelChoice &choice)
{
    D->setMaxVisibleItems(choice.rowsShown);
    D->clear();
    for (const std::string &item : choice.thicknesses)
        D->addItem(QString::fromStdString(item));
    for (const auto &[field, text] : layout::modelFields)
        (this->*field)->setText(qText(choice.*text));
    // Selecting from code runs no handler: only the user's choice does.
    D->setCurrentIndex(choice.thicknessSelected);
    for (const auto &[label, text] : layout::modelLabels)
        setLabelText(this->*label, qText(choice.*text));
}

void TForm1::FormCreate()
{
    // Selections set here run no handler. The thickness list already has the start model's
    // items, with its thickness selected (showModel).
    V->setCurrentIndex(catalogue::startModel);
}

void TForm1::Button1Click()
{
    WindowSheet sheet(*this);
    calc::calculate(sheet);
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::VChange()
{
    if (const std::optional<catalogue::ModelChoice> choice =
            catalogue::chooseModel(V->currentIndex()))
        showModel(*choice);
}

void TForm1::DChange()
{
    const std::optional<catalogue::CuttingMode> mode =
        catalogue::chooseThickness(V->currentIndex(), D->currentIndex());
    if (!mode)
        return;
    Edit4->setText(qText(mode->speed));
    Edit5->setText(qText(mode->length));
}
