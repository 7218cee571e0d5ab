// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "calc/cost.h"
#include "calc/float_failure.h"
#include "catalogue/choice.h"
#include "ui/accessibility.h"
#include "ui/error_box.h"
#include "ui/figure_label.h"
#include "ui/key_filter.h"
#include "ui/window_icon.h"
#include "ui/window_layout.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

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

// Makes a control of a row, of the row's class or a subclass of it.
template <class Made = void, class Widget>
auto *make(TForm1 &form, QWidget *parent, const layout::Control<Widget> &control)
{
    using Class = std::conditional_t<std::is_void_v<Made>, Widget, Made>;
    auto *widget = new Class(parent);
    widget->setObjectName(QLatin1String(control.name));
    form.*control.member = widget;
    return widget;
}

template <class Made = QLabel>
void makeLabel(TForm1 &form, QWidget *parent, const layout::Label &row)
{
    if (!row.control)
        return;
    QLabel *label = make<Made>(form, parent, row.control);
    label->setTextFormat(Qt::PlainText);
    setFace(label, row.face);
    label->move(row.place);
    if (row.text)
        TForm1::setLabelText(label, QString::fromUtf8(row.text));
}

// The window as the calculation sees it. It keeps the texts it read, so that each figure
// knows what it was computed from, and which input was read last, should it be refused.
class WindowSheet : public calc::CostSheet
{
public:
    explicit WindowSheet(TForm1 &form) : form(form) {}

    std::string inputText(calc::Input input) const override
    {
        lastRead = input;
        QString &text = read[static_cast<std::size_t>(input)];
        text = form.inputText(input);
        return text.toStdString();
    }

    void setResultText(calc::Result result, const std::string &text) override
    {
        form.recordInputsOf(result, read);
        form.showFigure(result, QString::fromStdString(text));
    }

    void showTotalUnit() override { form.Label28->show(); }

    void showShares(const calc::MetreShares &shares, double total) override
    {
        form.showShares(shares, total);
    }

    mutable std::optional<calc::Input> lastRead;

private:
    TForm1 &form;
    mutable TForm1::InputTexts read;
};

// A result's caption without its " =" ("Масса листа").
QString captionOf(const TForm1 &form, const layout::ResultRow &row)
{
    QString what = (form.*row.caption.control.member)->text().trimmed();
    if (what.endsWith(u'='))
        what = what.chopped(1).trimmed();
    return what;
}

// What a figure is, for assistive technology: its caption and its unit ("Масса листа, тонн").
QString whatItIs(const TForm1 &form, const layout::ResultRow &row)
{
    return captionOf(form, row) + QStringLiteral(", ") + (form.*row.unit.control.member)->text();
}

// The relative luminance of a colour and the contrast of two, as WCAG defines them.
double luminance(const QColor &colour)
{
    const auto linear = [](float c) {
        return c <= 0.03928f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// A not recalculated figure is drawn in brown on a light window and in orange on a dark
// one: told apart from current black or white figures at a glance, and still as legible.
QColor staleColour(const QColor &background)
{
    const QColor onLight(0xa0, 0x40, 0x00);
    const QColor onDark(0xff, 0xa0, 0x40);
    const double ground = luminance(background);
    const auto contrast = [ground](const QColor &c) {
        const double l = luminance(c);
        return (std::max(l, ground) + 0.05) / (std::min(l, ground) + 0.05);
    };
    return contrast(onLight) >= contrast(onDark) ? onLight : onDark;
}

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
    createEstimateAction();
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
        // The wheel over a list changes it only once the user has put the focus there.
        list->setFocusPolicy(Qt::StrongFocus);
        list->installEventFilter(this);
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
        makeLabel<FigureLabel>(*this, this, row.figure);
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
    // A list is labelled by its caption and named by its item; its unit is its description.
    for (const layout::ListRow &row : layout::listRows) {
        QComboBox *list = this->*row.list.member;
        (this->*row.caption.control.member)->setBuddy(list);
        if (row.unit)
            list->setAccessibleDescription((this->*row.unit.control.member)->text());
    }
    nameFields();

    // A result is read by its figure; its description says what the figure is and its unit.
    // An accessible name on a label would hide the figure.
    for (const layout::ResultRow &row : layout::resultRows) {
        (this->*row.caption.control.member)->setBuddy(this->*row.figure.control.member);
        (this->*row.figure.control.member)->setAccessibleDescription(whatItIs(*this, row));
    }
}

void TForm1::nameFields()
{
    // A field is named by its whole caption and its unit, «Коэфф. использования рабочего
    // времени резчиком, %», and has no caption label: a screen reader speaks a label in place
    // of the name, only the first line of a caption of two, and leaves out a unit whose letters
    // are in the caption («час» in «часов»). Its unit is also its description.
    for (const layout::FieldRow &row : layout::fieldRows) {
        QString name = (this->*row.caption.control.member)->text();
        for (const layout::Label &more : {row.secondLine, row.designation})
            if (more)
                name += u' ' + (this->*more.control.member)->text();
        const QString unit = (this->*row.unit.control.member)->text();
        QLineEdit *field = this->*row.field.member;
        field->setAccessibleName(name + QStringLiteral(", ") + unit);
        field->setAccessibleDescription(unit);
    }
}

std::array<QWidget *, 16> TForm1::keyboardOrder() const
{
    return {V,     Edit13, Edit6, Edit8, Edit10, Edit11, Edit9,   Edit4,
            Edit5, D,      Edit1, Edit3, Edit7,  Edit12, Button1, Button2};
}

void TForm1::setKeyboardOrder()
{
    const std::array<QWidget *, 16> order = keyboardOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::createEstimateAction()
{
    copyEstimate = new QAction(QStringLiteral("Копировать расчёт"), this);
    copyEstimate->setObjectName(QStringLiteral("copyEstimate"));
    // Ctrl+Shift+C types no character and is no shortcut of a field, so it reaches the window
    // wherever the focus is, a field's included, and the keystroke rule is not touched.
    copyEstimate->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyEstimate->setShortcutContext(Qt::WindowShortcut);
    copyEstimate->setShortcutVisibleInContextMenu(true);
    connect(copyEstimate, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(estimateText()); });
    addAction(copyEstimate);
    for (const layout::ResultRow &row : layout::resultRows)
        (this->*row.figure.control.member)->addAction(copyEstimate);
    showStaleness();
}

void TForm1::connectHandlers()
{
    connect(V, &QComboBox::activated, this, [this] { runHandler(this, [this] { VChange(); }); });
    connect(D, &QComboBox::activated, this, [this] { runHandler(this, [this] { DChange(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] {
        runHandler(this, [this] { Button1Click(); });
        goToRefusedField();
    });
    connect(Button2, &QPushButton::clicked, this,
            [this] { runHandler(this, [this] { Button2Click(); }); });

    // Any change of an input may leave figures computed from its old text.
    for (const layout::FieldRow &row : layout::fieldRows)
        connect(this->*row.field.member, &QLineEdit::textChanged, this, &TForm1::showStaleness);
    connect(D, &QComboBox::currentTextChanged, this, &TForm1::showStaleness);
}

void TForm1::placeOnScreen()
{
    // The client area, centred on the screen before the window is first shown, so that it
    // needs no window manager to be placed.
    const QScreen *screen = QGuiApplication::primaryScreen();
    setGeometry(screen ? QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, layout::clientSize,
                                             screen->availableGeometry())
                       : QRect(QPoint(0, 0), layout::clientSize));
    // It may grow, with the controls in their places, but never shrink over them.
    setMinimumSize(layout::clientSize);
}

void TForm1::setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    const QSize hint = label->sizeHint();
    label->resize(hint.width(), std::max(hint.height(), layout::labelHeight));
}

void TForm1::showFigure(calc::Result result, const QString &text)
{
    const layout::ResultRow &row = layout::rowOf(result);
    QLabel *figure = this->*row.figure.control.member;
    QLabel *unit = this->*row.unit.control.member;
    // A figure can be selected with the mouse and copied, without becoming a stop of the Tab
    // key; a "?" need not be, and a label laid out for selection costs the start its time.
    figure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setLabelText(figure, text);

    // The next control on the unit's row, or the window's edge, bounds how far it may move.
    const QRect home(QPoint(row.unit.place.x(), unit->y()), unit->size());
    int limit = layout::clientSize.width();
    for (QObject *child : children()) {
        auto *other = qobject_cast<QWidget *>(child);
        if (!other || other == figure || other == unit || other->isWindow())
            continue;
        const QRect place = other->geometry();
        if (place.x() >= home.right() && place.top() <= home.bottom() &&
            place.bottom() >= home.top())
            limit = std::min(limit, place.x());
    }
    constexpr int gapToUnit = 4, gapToNext = 2;
    int unitX = std::max(home.x(), figure->x() + figure->width() + gapToUnit);
    const int furthest = limit - gapToNext - unit->width();
    if (unitX > furthest) {
        unitX = furthest;
        figure->resize(unitX - gapToUnit - figure->x(), figure->height());
    }
    unit->move(unitX, unit->y());
    showStaleness();
}

void TForm1::recordInputsOf(calc::Result result, const InputTexts &read)
{
    computedFrom[static_cast<std::size_t>(result)] = read;
}

QString TForm1::inputText(calc::Input input) const
{
    if (QLineEdit *TForm1::*field = layout::fieldOf(input))
        return (this->*field)->text();
    for (const layout::ListRow &row : layout::listRows)
        if (row.input == input)
            return (this->*row.list.member)->currentText();
    return {};
}

bool TForm1::isStale(calc::Result result) const
{
    const std::optional<InputTexts> &from = computedFrom[static_cast<std::size_t>(result)];
    if (!from || (this->*layout::figureOf(result))->text() == QLatin1String(layout::unknownFigure))
        return false;
    for (calc::Input input : calc::allInputs)
        if ((calc::inputsOf(result) & calc::bit(input)) &&
            inputText(input) != (*from)[static_cast<std::size_t>(input)])
            return true;
    return false;
}

void TForm1::showStaleness()
{
    for (const layout::ResultRow &row : layout::resultRows) {
        QLabel *figure = this->*row.figure.control.member;
        const bool stale = isStale(row.result);
        QPalette colours;
        if (stale)
            colours.setColor(QPalette::WindowText, staleColour(palette().color(QPalette::Window)));
        figure->setPalette(colours);

        // A screen reader speaks a label's name, never its description: the name carries the
        // unit, and the note that the figure is not recalculated.
        if (figure->text() != QLatin1String(layout::unknownFigure))
            figure->setAccessibleName(figure->text() + u' ' +
                                      (this->*row.unit.control.member)->text() +
                                      (stale ? QStringLiteral(", не пересчитано") : QString()));

        QString description = whatItIs(*this, row);
        QString tip =
            figure->text() == QLatin1String(layout::unknownFigure) ? QString() : figure->text();
        if (stale) {
            description += QStringLiteral(", не пересчитано");
            tip += QStringLiteral("\nНе пересчитано");
        }
        // The total comes with the shares it was made of.
        if (row.result == calc::Result::Label32 && shares) {
            QStringList lines;
            for (const calc::ShareFigure &share : *shares)
                lines << qText(calc::shareLine(share));
            description += QStringLiteral(": ") + lines.join(QStringLiteral(", "));
            tip += u'\n' + lines.join(u'\n') +
                   QStringLiteral("\nДоли округлены по отдельности, их сумма может отличаться "
                                  "от итога на копейку.");
        }
        figure->setAccessibleDescription(description);
        figure->setToolTip(tip);
    }

    if (copyEstimate) {
        const std::optional<QString> why = whyNoEstimate();
        copyEstimate->setEnabled(!why);
        copyEstimate->setToolTip(why.value_or(
            QStringLiteral("Таблица расчёта в буфер обмена, для электронной таблицы")));
    }
}

void TForm1::showShares(const calc::MetreShares &metre, double total)
{
    shares = calc::describeShares(metre, total);
}

std::optional<QString> TForm1::whyNoEstimate() const
{
    for (calc::Result result : calc::allResults) {
        if ((this->*layout::figureOf(result))->text() == QLatin1String(layout::unknownFigure))
            return QStringLiteral("Не все результаты рассчитаны: нажмите «Рассчитать»");
    }
    for (calc::Result result : calc::allResults) {
        if (isStale(result))
            return QStringLiteral("Данные изменились после расчёта: нажмите «Рассчитать»");
    }
    return std::nullopt;
}

QString TForm1::estimateText() const
{
    QStringList lines;
    const auto row = [&lines](std::initializer_list<QString> cells) {
        lines << QStringList(cells).join(u'\t');
    };
    row({QStringLiteral("Аппарат"), V->currentText()});

    // The inputs in the order the Tab key visits them.
    for (QWidget *control : keyboardOrder()) {
        for (const layout::FieldRow &field : layout::fieldRows) {
            if (this->*field.field.member != control)
                continue;
            QString caption = (this->*field.caption.control.member)->text();
            if (field.secondLine)
                caption += u' ' + (this->*field.secondLine.control.member)->text();
            row({caption, inputText(field.input), (this->*field.unit.control.member)->text()});
        }
        if (control == D)
            row({QStringLiteral("Толщина разр. металла"), D->currentText(), QStringLiteral("мм")});
    }

    // The results in the order a calculation writes them.
    for (calc::Result result : calc::allResults) {
        const layout::ResultRow &r = layout::rowOf(result);
        row({captionOf(*this, r), (this->*r.figure.control.member)->text(),
             (this->*r.unit.control.member)->text()});
    }

    if (shares) {
        for (const calc::ShareFigure &share : *shares)
            row({QStringLiteral("Доля: ") + qText(share.name), qText(share.figure),
                 QStringLiteral("руб"),
                 share.percent.empty() ? QString() : qText(share.percent) + QStringLiteral(" %")});
    }
    return lines.join(u'\n') + u'\n';
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    // The results area: the heading, the captions, figures and units of the results.
    QRect results;
    for (const layout::ResultRow &row : layout::resultRows)
        for (const layout::Label *label : {&row.caption, &row.figure, &row.unit})
            results |= (this->*label->control.member)->geometry();
    results |= Label44->geometry();
    if (!results.contains(event->pos())) {
        QWidget::contextMenuEvent(event);
        return;
    }
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setToolTipsVisible(true);
    menu->addAction(copyEstimate);
    menu->popup(event->globalPos());
}

void TForm1::goToRefusedField()
{
    const std::optional<calc::Input> input = std::exchange(refusedInput, std::nullopt);
    if (!input)
        return;
    if (QLineEdit *TForm1::*field = layout::fieldOf(*input)) {
        (this->*field)->setFocus(Qt::OtherFocusReason);
        (this->*field)->selectAll();
    }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && (watched == V || watched == D) &&
        !static_cast<QWidget *>(watched)->hasFocus())
        return true;
    return QWidget::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showStaleness();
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
    // The designations are part of their fields' names.
    nameFields();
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
    try {
        calc::calculate(sheet);
    } catch (const calc::ConvertError &) {
        refusedInput = sheet.lastRead;
        throw;
    }
    // The total, told to a screen reader where the focus stays.
    const layout::ResultRow &total = layout::rowOf(calc::Result::Label32);
    announce(this, (this->*total.caption.control.member)->text() + u' ' +
                       (this->*total.figure.control.member)->text() + u' ' +
                       (this->*total.unit.control.member)->text());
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
