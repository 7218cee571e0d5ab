// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "choice.h"
#include "cost.h"
#include "error_box.h"
#include "key_filter.h"
#include "window_icon.h"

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
#include <array>
#include <utility>

namespace {

constexpr QSize clientSize(645, 339);
constexpr QSize fieldSize(57, 21);
constexpr int labelHeight = 13;

enum class Face
{
    Normal,
    Bold,
    BoldItalic
};

void setFace(QWidget *widget, Face face)
{
    if (face == Face::Normal)
        return;
    QFont font = widget->font();
    font.setBold(true);
    font.setItalic(face == Face::BoldItalic);
    widget->setFont(font);
}

QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int x, int y,
                  Face face = Face::Normal)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    setFace(label, face);
    label->move(x, y);
    TForm1::setLabelText(label, text);
    return label;
}

QLineEdit *makeEdit(QWidget *parent, const char *name, std::string_view text, int x, int y,
                    NumberKeyFilter *filter)
{
    auto *edit = new QLineEdit(qText(text), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(QRect(QPoint(x, y), fieldSize));
    edit->installEventFilter(filter);
    // Text composed by an input method would arrive without a key press to filter.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

QComboBox *makeList(QWidget *parent, const char *name, QRect place, Face face = Face::Normal)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setEditable(false);
    setFace(list, face);
    list->setGeometry(place);
    return list;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, QRect place,
                        Face face = Face::Normal)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    setFace(button, face);
    button->setGeometry(place);
    // Enter on a focused button presses it, as Space does; no button is the window's default.
    button->setAutoDefault(true);
    return button;
}

QFrame *makePanel(QWidget *parent, const char *name, QRect place)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(place);
    return panel;
}

// The window as the calculation sees it.
class WindowSheet : public calc::CostSheet
{
public:
    explicit WindowSheet(TForm1 &form) : form(form) {}

    std::string inputText(calc::Input input) const override
    {
        if (input == calc::Input::D)
            return form.D->currentText().toStdString();
        static constexpr QLineEdit *TForm1::*fields[] = {
            &TForm1::Edit4,  &TForm1::Edit7,  &TForm1::Edit6,  &TForm1::Edit3,
            &TForm1::Edit8,  &TForm1::Edit9,  &TForm1::Edit13, &TForm1::Edit1,
            &TForm1::Edit12, &TForm1::Edit10, &TForm1::Edit5,  &TForm1::Edit11,
        };
        return (form.*fields[static_cast<std::size_t>(input)])->text().toStdString();
    }

    void setResultText(calc::Result result, const std::string &text) override
    {
        static constexpr QLabel *TForm1::*labels[] = {
            &TForm1::Label32, &TForm1::Label43, &TForm1::Label46, &TForm1::Label48,
            &TForm1::Label50, &TForm1::Label52, &TForm1::Label54,
        };
        TForm1::setLabelText(form.*labels[static_cast<std::size_t>(result)],
                             QString::fromStdString(text));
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

    // The catalogue's values for the model the window starts with.
    const catalogue::ModelChoice start = *catalogue::chooseModel(catalogue::startModel);
    NumberKeyFilter *const f = keyFilter;

    Panel1 = makePanel(this, "Panel1", QRect(0, 0, 305, 178));
    Label56 = makeLabel(Panel1, "Label56", QStringLiteral("Выберите аппарат:"), 74, 10, Face::Bold);
    V = makeList(Panel1, "V", QRect(192, 5, 105, 21), Face::Bold);
    for (const catalogue::Model &model : catalogue::models)
        V->addItem(qText(model.name));
    V->setMaxVisibleItems(int(catalogue::models.size()));
    Label55 = makeLabel(Panel1, "Label55", QStringLiteral("Потребляемая мощность аппрата"), 8, 36);
    Edit13 = makeEdit(Panel1, "Edit13", start.power, 192, 32, f);
    Label30 = makeLabel(Panel1, "Label30", QStringLiteral("кВт"), 256, 38);
    Label11 = makeLabel(Panel1, "Label11", QStringLiteral("Стоимость аппарата"), 72, 58);
    Edit6 = makeEdit(Panel1, "Edit6", start.devcost, 192, 56, f);
    Label12 = makeLabel(Panel1, "Label12", QStringLiteral("руб"), 256, 60);
    Label16 = makeLabel(Panel1, "Label16", QStringLiteral("Стоимость плазмотрона"), 8, 83);
    Label60 = makeLabel(Panel1, "Label60", qText(start.torch), 138, 83);
    Edit8 = makeEdit(Panel1, "Edit8", start.torchcost, 192, 80, f);
    Label17 = makeLabel(Panel1, "Label17", QStringLiteral("руб"), 256, 85);
    Label20 = makeLabel(Panel1, "Label20", QStringLiteral("Стоимость катода ЭЛ-07"), 53, 107);
    Edit10 = makeEdit(Panel1, "Edit10", "69,62", 192, 104, f);
    Label21 = makeLabel(Panel1, "Label21", QStringLiteral("руб"), 256, 107);
    Label22 = makeLabel(Panel1, "Label22", QStringLiteral("Стоимость сопла"), 40, 131);
    Label59 = makeLabel(Panel1, "Label59", qText(start.nozzle), 136, 131);
    Edit11 = makeEdit(Panel1, "Edit11", "79,65", 192, 128, f);
    Label23 = makeLabel(Panel1, "Label23", QStringLiteral("руб"), 256, 131);
    Label18 = makeLabel(Panel1, "Label18", QStringLiteral("Ресурс плазмотрона"), 72, 154);
    Edit9 = makeEdit(Panel1, "Edit9", "360", 192, 152, f);
    Label19 = makeLabel(Panel1, "Label19", QStringLiteral("час"), 256, 156);

    Panel2 = makePanel(this, "Panel2", QRect(304, 0, 337, 77));
    Label3 = makeLabel(Panel2, "Label3", QStringLiteral("Выберите толщину разр. металла"), 8, 7,
                       Face::Bold);
    D = makeList(Panel2, "D", QRect(QPoint(216, 4), fieldSize));
    for (const std::string &item : start.thicknesses)
        D->addItem(QString::fromStdString(item));
    D->setMaxVisibleItems(start.rowsShown);
    Label4 = makeLabel(Panel2, "Label4", QStringLiteral("мм"), 280, 7);
    Label7 = makeLabel(Panel2, "Label7", QStringLiteral("Скорость резки"), 128, 32);
    Edit4 = makeEdit(Panel2, "Edit4", start.speed, 216, 28, f);
    Label8 = makeLabel(Panel2, "Label8", QStringLiteral("мм/сек"), 280, 30);
    Label9 = makeLabel(Panel2, "Label9", QStringLiteral("Длина реза 1 катодом"), 96, 56);
    Edit5 = makeEdit(Panel2, "Edit5", start.length, 216, 52, f);
    Label10 = makeLabel(Panel2, "Label10", QStringLiteral("м"), 280, 55);

    Label1 = makeLabel(this, "Label1", QStringLiteral("Стоимость электроэнергии"), 368, 82);
    Edit1 = makeEdit(this, "Edit1", "150", 520, 79, f);
    Label2 = makeLabel(this, "Label2", QStringLiteral("коп./кВт*ч"), 584, 82);
    Label5 = makeLabel(this, "Label5", QStringLiteral("Количество рабочих часов в день"), 336, 105);
    Edit3 = makeEdit(this, "Edit3", "8", 520, 103, f);
    Label6 = makeLabel(this, "Label6", QStringLiteral("час"), 584, 106);
    Label13 = makeLabel(this, "Label13", QStringLiteral("Коэфф. использования"), 360, 123);
    Label14 = makeLabel(this, "Label14", QStringLiteral("рабочего времени резчиком"), 360, 139);
    Edit7 = makeEdit(this, "Edit7", "30", 520, 127, f);
    Label15 = makeLabel(this, "Label15", QStringLiteral("%"), 584, 131);
    Label24 = makeLabel(this, "Label24", QStringLiteral("Коэфф. использования"), 360, 156);
    Label25 = makeLabel(this, "Label25", QStringLiteral("электроэнергии"), 360, 172);
    Edit12 = makeEdit(this, "Edit12", "35", 520, 159, f);
    Label26 = makeLabel(this, "Label26", QStringLiteral("%"), 584, 163);

    Label27 = makeLabel(this, "Label27",
                        QStringLiteral("Все расчеты производятся для листа из углеродистой стали "
                                       "размером 12х2.5м, плотность стали принята равной 7.8 "
                                       "тонн/м3. "),
                        0, 184);
    Label29 = makeLabel(this, "Label29",
                        QStringLiteral("Общая длина реза: 4х12+7х2.5=65.5м. Лист разделывается на "
                                       "куски размером 500х500х1500мм."),
                        0, 200);

    const QString unknown = QStringLiteral("?");
    Label44 =
        makeLabel(this, "Label44", QStringLiteral("Общие данные:"), 120, 224, Face::BoldItalic);
    Label42 = makeLabel(this, "Label42", QStringLiteral("Масса листа = "), 136, 242);
    Label43 = makeLabel(this, "Label43", unknown, 216, 242);
    Label33 = makeLabel(this, "Label33", QStringLiteral("тонн"), 256, 242);
    Label45 = makeLabel(this, "Label45", QStringLiteral("Затраты на разделку листа = "), 62, 258);
    Label46 = makeLabel(this, "Label46", unknown, 216, 258);
    Label34 = makeLabel(this, "Label34", QStringLiteral("руб"), 256, 257);
    Label47 = makeLabel(this, "Label47", QStringLiteral("Затраты на 1 тонну = "), 104, 274);
    Label48 = makeLabel(this, "Label48", unknown, 216, 274);
    Label35 = makeLabel(this, "Label35", QStringLiteral("руб"), 256, 273);
    Label49 = makeLabel(this, "Label49", QStringLiteral("Время разделки листа листа = "), 54, 290);
    Label50 = makeLabel(this, "Label50", unknown, 216, 290);
    Label36 = makeLabel(this, "Label36", QStringLiteral("час"), 256, 289);
    Label51 =
        makeLabel(this, "Label51", QStringLiteral("Производительность разделки в час = "), 14, 306);
    Label52 = makeLabel(this, "Label52", unknown, 216, 306);
    Label37 = makeLabel(this, "Label37", QStringLiteral("тонн/час"), 256, 305);
    Label53 =
        makeLabel(this, "Label53", QStringLiteral("Производительность разделки в день = "), 7, 322);
    Label54 = makeLabel(this, "Label54", unknown, 216, 322);
    Label38 = makeLabel(this, "Label38", QStringLiteral("тонн/день"), 256, 321);
    Label31 = makeLabel(this, "Label31", QStringLiteral("Себестоимость 1 метра реза ="), 352, 256,
                        Face::Bold);
    Label32 = makeLabel(this, "Label32", unknown, 544, 256, Face::Bold);
    Label28 = makeLabel(this, "Label28", QStringLiteral("руб."), 571, 256, Face::Bold);
    Label28->hide();

    Button1 = makeButton(this, "Button1", QStringLiteral("Рассчитать"), QRect(320, 312, 169, 25),
                         Face::Bold);
    Button2 = makeButton(this, "Button2", QStringLiteral("Закрыть"), QRect(560, 312, 75, 25));

    // Captions name their fields and lists for assistive technology; a caption of two lines
    // is joined into one name.
    Label56->setBuddy(V);
    Label55->setBuddy(Edit13);
    Label11->setBuddy(Edit6);
    Label16->setBuddy(Edit8);
    Label20->setBuddy(Edit10);
    Label22->setBuddy(Edit11);
    Label18->setBuddy(Edit9);
    Label3->setBuddy(D);
    Label7->setBuddy(Edit4);
    Label9->setBuddy(Edit5);
    Label1->setBuddy(Edit1);
    Label5->setBuddy(Edit3);
    Label13->setBuddy(Edit7);
    Label24->setBuddy(Edit12);
    Edit7->setAccessibleName(Label13->text() + u' ' + Label14->text());
    Edit12->setAccessibleName(Label24->text() + u' ' + Label25->text());

    // A field's or list's unit is its description: the unit label beside it is read apart.
    const std::pair<QWidget *, QLabel *> units[] = {
        {Edit13, Label30}, {Edit6, Label12}, {Edit8, Label17}, {Edit10, Label21},
        {Edit11, Label23}, {Edit9, Label19}, {D, Label4},      {Edit4, Label8},
        {Edit5, Label10},  {Edit1, Label2},  {Edit3, Label6},  {Edit7, Label15},
        {Edit12, Label26},
    };
    for (const auto &[control, unit] : units)
        control->setAccessibleDescription(unit->text());

    // A result is read by its figure; its description says what the figure is and its unit
    // ("Масса листа, тонн"). An accessible name on a label would hide the figure.
    const std::array<QLabel *, 3> results[] = {
        {Label31, Label32, Label28}, {Label42, Label43, Label33}, {Label45, Label46, Label34},
        {Label47, Label48, Label35}, {Label49, Label50, Label36}, {Label51, Label52, Label37},
        {Label53, Label54, Label38},
    };
    for (const auto &[caption, figure, unit] : results) {
        QString what = caption->text().trimmed();
        if (what.endsWith(u'='))
            what = what.chopped(1).trimmed();
        caption->setBuddy(figure);
        figure->setAccessibleDescription(what + QStringLiteral(", ") + unit->text());
    }

    QWidget *const tabOrder[] = {V,     Edit13, Edit6, Edit8, Edit10, Edit11, Edit9,   Edit4,
                                 Edit5, D,      Edit1, Edit3, Edit7,  Edit12, Button1, Button2};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(V, &QComboBox::activated, this, [this] { runHandler(this, [this] { VChange(); }); });
    connect(D, &QComboBox::activated, this, [this] { runHandler(this, [this] { DChange(); }); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { runHandler(this, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { runHandler(this, [this] { Button2Click(); }); });

    // The client area, centred on the screen before the window is first shown, so that it
    // needs no window manager to be placed.
    const QScreen *screen = QGuiApplication::primaryScreen();
    setGeometry(screen ? QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, clientSize,
                                             screen->availableGeometry())
                       : QRect(QPoint(0, 0), clientSize));

    runHandler(this, [this] { FormCreate(); });
}

void TForm1::setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    const QSize hint = label->sizeHint();
    label->resize(hint.width(), std::max(hint.height(), labelHeight));
}

void TForm1::FormCreate()
{
    // Selections set here run no handler: only the user's choice does.
    V->setCurrentIndex(catalogue::startModel);
    D->setCurrentIndex(catalogue::models[catalogue::startModel].thicknessSelected);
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
    const std::optional<catalogue::ModelChoice> choice = catalogue::chooseModel(V->currentIndex());
    if (!choice)
        return;
    D->setMaxVisibleItems(choice->rowsShown);
    D->clear();
    for (const std::string &item : choice->thicknesses)
        D->addItem(QString::fromStdString(item));
    Edit13->setText(qText(choice->power));
    Edit4->setText(qText(choice->speed));
    Edit5->setText(qText(choice->length));
    Edit6->setText(qText(choice->devcost));
    Edit8->setText(qText(choice->torchcost));
    D->setCurrentIndex(choice->thicknessSelected);
    setLabelText(Label59, qText(choice->nozzle));
    setLabelText(Label60, qText(choice->torch));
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
