// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "calc/cost.h"
#include "calc/failure_causes.h"
#include "calc/float_failure.h"
#include "calc/number_text.h"
#include "calc/recording_sheet.h"
#include "catalogue/choice.h"
#include "ui/comparison/window.h"
#include "ui/error_box.h"
#include "ui/figure_label.h"
#include "ui/key_filter.h"
#include "ui/label_fit.h"
#include "ui/platform/accessibility.h"
#include "ui/platform/window_font.h"
#include "ui/platform/window_icon.h"
#include "ui/qt_text.h"
#include "ui/result_rows.h"
#include "ui/signs/field_signs.h"
#include "ui/window_inputs.h"
#include "ui/window_layout.h"
#include "ui/window_menus.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolTip>

#include <string_view>
#include <type_traits>
#include <utility>

namespace {

void setFace(QWidget *widget, layout::Face face)
{
    if (face != layout::Face::Normal)
        widget->setFont(inFace(widget->font(), face));
}

// The key handler of each number field.
using KeyHandler = bool (TForm1::*)(const QKeyEvent &);
constexpr std::pair<QLineEdit * WindowControls::*, KeyHandler> keyHandlers[] = {
    {&WindowControls::Edit1, &TForm1::Edit1KeyPress},
    {&WindowControls::Edit3, &TForm1::Edit3KeyPress},
    {&WindowControls::Edit4, &TForm1::Edit4KeyPress},
    {&WindowControls::Edit5, &TForm1::Edit5KeyPress},
    {&WindowControls::Edit6, &TForm1::Edit6KeyPress},
    {&WindowControls::Edit7, &TForm1::Edit7KeyPress},
    {&WindowControls::Edit8, &TForm1::Edit8KeyPress},
    {&WindowControls::Edit9, &TForm1::Edit9KeyPress},
    {&WindowControls::Edit10, &TForm1::Edit10KeyPress},
    {&WindowControls::Edit11, &TForm1::Edit11KeyPress},
    {&WindowControls::Edit12, &TForm1::Edit12KeyPress},
    {&WindowControls::Edit13, &TForm1::Edit13KeyPress},
};
static_assert(std::size(keyHandlers) == std::size(layout::fieldRows),
              "every field has its key handler");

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
        setLabelText(label, QString::fromUtf8(row.text));
}

} // namespace

// The window as the calculation sees it: the texts of its fields, and its result rows, which
// keep each figure with the texts it was computed from.
class TForm1::Sheet : public calc::RecordingSheet
{
public:
    explicit Sheet(TForm1 &form) : RecordingSheet(form.results->figures()), form(form) {}

    void showTotalUnit() override { form.Label28->show(); }

    void showShares(const calc::MetreShares &shares, double total) override
    {
        RecordingSheet::showShares(shares, total);
        form.results->showShares();
    }

protected:
    std::string textOf(calc::Input input) const override
    {
        return ::inputText(form, input).toStdString();
    }

    void showResult(calc::Result result, const std::string &text) override
    {
        form.results->show(result, QString::fromStdString(text));
    }

private:
    TForm1 &form;
};

TForm1::TForm1(QWidget *parent) : QWidget(parent), keyFilter(new NumberKeyFilter(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Расчет себестоимости 1 метра реза аппаратами марки ЗОЛК"));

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
        // Its key handler sees each key first (the filter installed last is asked first).
        edit->installEventFilter(this);
        // Text composed by an input method would arrive without a key press to filter.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        makeLabel(*this, parent, row.unit);
    }

    for (const layout::Label &row : layout::fixedTexts)
        makeLabel(*this, this, row);

    for (const layout::ResultRow &row : layout::resultRows) {
        makeLabel(*this, this, row.caption);
        makeLabel<FigureLabel>(*this, this, row.figure);
        setLabelText(row.figure.of(*this), qText(calc::unknownFigure));
        makeLabel(*this, this, row.unit);
    }
    results = new ResultRows(*this, *this);
    menus = new WindowMenus(*this, *results, [this] { openComparison(); });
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
        QComboBox *list = row.list.of(*this);
        row.caption.of(*this)->setBuddy(list);
        if (row.unit)
            list->setAccessibleDescription(row.unit.of(*this)->text());
    }
    // The fields were named by showModel, with the start model's designations.
}

void TForm1::nameFields()
{
    // A field is named by its whole caption and its unit, «Коэфф. использования рабочего
    // времени резчиком, %», and has no caption label: a screen reader speaks a label in place
    // of the name, only the first line of a caption of two, and leaves out a unit whose letters
    // are in the caption («час» in «часов»). Its unit is also its description.
    for (const layout::FieldRow &row : layout::fieldRows) {
        const QString unit = row.unit.of(*this)->text();
        QLineEdit *field = row.field.of(*this);
        field->setAccessibleName(fieldCaption(*this, row) + QStringLiteral(", ") + unit);
        field->setAccessibleDescription(unit);
    }
}

void TForm1::setKeyboardOrder()
{
    // Each control is found in the rows that made it: a search among the window's children
    // would compare the name of every one of them, for each control.
    const auto controlNamed = [this](std::string_view name) -> QWidget * {
        for (const layout::FieldRow &row : layout::fieldRows)
            if (name == row.field.name)
                return row.field.of(*this);
        for (const layout::ListRow &row : layout::listRows)
            if (name == row.list.name)
                return row.list.of(*this);
        for (const layout::ButtonRow &row : layout::buttonRows)
            if (name == row.button.name)
                return row.button.of(*this);
        return findChild<QWidget *>(QLatin1String(name.data(), qsizetype(name.size())));
    };
    QWidget *previous = nullptr;
    for (const char *name : layout::keyboardOrder) {
        QWidget *control = controlNamed(name);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void TForm1::connectHandlers()
{
    connect(V, &QComboBox::activated, this, [this] { runHandler(this, [this] { VChange(); }); });
    connect(D, &QComboBox::activated, this, [this] { runHandler(this, [this] { DChange(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] {
        const auto calculate = [this] { Button1Click(); };
        // The line below the box's message is the one the failed calculation worded: the
        // fields to check, or what is wrong with a refused text.
        const auto noteWorded = [this](const calc::FloatFailure &) {
            return std::exchange(failureNote, QString());
        };
        runHandler(this, calculate, noteWorded);
        goToRefusedField();
        results->sayFailure();
    });
    connect(Button2, &QPushButton::clicked, this,
            [this] { runHandler(this, [this] { Button2Click(); }); });

    // Any change of an input may leave figures computed from its old text.
    for (const layout::FieldRow &row : layout::fieldRows)
        connect(row.field.of(*this), &QLineEdit::textChanged, results, &ResultRows::inputChanged);
    connect(D, &QComboBox::currentTextChanged, results, &ResultRows::inputChanged);

    // The models compared, wherever the focus is in the window; the window itself is made
    // when first opened.
    auto *compare = new QShortcut(comparisonKeys(), this);
    compare->setObjectName(QStringLiteral("compareKeys"));
    connect(compare, &QShortcut::activated, this, &TForm1::openComparison);
    for (const layout::ResultRow &row : layout::resultRows)
        connect(static_cast<FigureLabel *>(row.figure.of(*this)), &FigureLabel::menuMade, menus,
                &WindowMenus::addResultItems);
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

void TForm1::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The icon's pictures are decoded and handed to the window manager once the first frame is
    // out, so that the window is not kept waiting for them; the call runs after this paint's
    // frame is flushed.
    if (!std::exchange(iconRequested, true))
        QMetaObject::invokeMethod(
            this, [this] { setWindowIcon(makeWindowIcon()); }, Qt::QueuedConnection);
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    if (!menus->showResultsMenu(*event))
        QWidget::contextMenuEvent(event);
}

void TForm1::goToRefusedField()
{
    const std::optional<calc::Input> input = std::exchange(refusedInput, std::nullopt);
    if (!input)
        return;
    if (const layout::FieldRow *row = layout::fieldRowOf(*input)) {
        QLineEdit *field = row->field.of(*this);
        field->setFocus(Qt::OtherFocusReason);
        if (refusedTextSelected)
            field->selectAll();
        else
            field->end(false);
    }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        for (const auto &[field, handler] : keyHandlers)
            if (watched == this->*field)
                return (this->*handler)(*static_cast<QKeyEvent *>(event));
    // A value is judged once typed, as the field is left: never on its way, per key.
    if (event->type() == QEvent::FocusOut)
        for (const layout::FieldRow &row : layout::fieldRows)
            if (watched == row.field.of(*this))
                judge(row, true);
    // The model list's tooltip tells the comparison's ranking; its menu opens the comparison.
    if (watched == V && event->type() == QEvent::ToolTip) {
        // Shown rather than set: a set tooltip would become what a screen reader says of the
        // list, in place of its empty description.
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                           ComparisonWindow::modelListTip(*this), V);
        return true;
    }
    if (watched == V && event->type() == QEvent::ContextMenu) {
        menus->showModelListMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::Wheel && (watched == V || watched == D) &&
        !static_cast<QWidget *>(watched)->hasFocus())
        return true;
    return QWidget::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && results)
        results->refresh();
}

void TForm1::showModel(const catalogue::ModelChoice &choice)
{
    D->setMaxVisibleItems(choice.rowsShown);
    D->clear();
    for (const std::string &item : choice.thicknesses)
        D->addItem(QString::fromStdString(item));
    for (const catalogue::ModelField &field : catalogue::modelFields)
        layout::fieldRowOf(field.input)->field.of(*this)->setText(qText(choice.*field.choice));
    // Selecting from code runs no handler: only the user's choice does.
    D->setCurrentIndex(choice.thicknessSelected);
    for (const auto &[label, text] : layout::modelLabels)
        setLabelText(this->*label, qText(choice.*text));
    // The designations are part of their fields' names.
    nameFields();
    for (const catalogue::ModelField &field : catalogue::modelFields)
        catalogueWrote(layout::fieldRowOf(field.input)->field.of(*this));
}

void TForm1::FormCreate()
{
    // Selections set here run no handler. The thickness list already has the start model's
    // items, with its thickness selected (showModel).
    V->setCurrentIndex(catalogue::startModel);
}

void TForm1::Button1Click()
{
    // The band names what this finds, once the calculation has read them.
    for (const layout::FieldRow &row : layout::fieldRows)
        judge(row, false);
    Sheet sheet(*this);
    results->pressStarted();
    // However the calculation ends, the figures it left are drawn as they now stand, and the
    // marked fields it read are named.
    const auto finish = [this, &sheet] {
        results->showSigns(signs,
                           signs ? signs->signsOf(sheet.inputsRead()) : std::vector<FieldSign>());
        results->refresh();
    };
    auto finishing = qScopeGuard(finish);
    try {
        calc::calculate(sheet);
    } catch (const calc::ConvertError &refused) {
        results->pressFailed(sheet.written());
        refusedInput = refused.input();
        refusedTextSelected = true;
        if (refusedInput)
            failureNote = refusalToCheck(*this, *refusedInput);
        throw;
    } catch (const calc::FloatFailure &failure) {
        results->pressFailed(sheet.written());
        // The box names the fields the failing step stops at, found by trying each with its
        // reference text, and the first of them is where the user is taken. Named by magnitude
        // instead, a field is a certain cause only where it is a zero divisor: only then is its
        // text selected, to be typed over.
        const calc::Causes causes =
            calc::causesOf(failure, inputTexts(*this), referenceTexts(*this));
        const std::vector<calc::Input> check = inKeyboardOrder(causes.inputs);
        failureNote = fieldsToCheck(*this, check);
        if (!check.empty()) {
            refusedInput = check.front();
            refusedTextSelected =
                causes.tried ||
                calc::readsAlike(inputText(*this, check.front()).toStdString(), "0");
        }
        throw;
    }
    results->pressWorked();
    finishing.dismiss();
    finish();
    // The total, told to a screen reader where the focus stays, and then the fields to check.
    const QString line = results->signsLine();
    announce(this,
             line.isEmpty() ? results->announcement() : results->announcement() + u' ' + line);
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::VChange()
{
    if (const std::optional<catalogue::ModelChoice> choice =
            catalogue::chooseModel(V->currentIndex())) {
        showModel(*choice);
        // The list says its model; what the choice wrote elsewhere is told after it.
        announce(this, modelChoiceSaid(*this));
    }
}

void TForm1::DChange()
{
    const std::optional<catalogue::CuttingMode> mode =
        catalogue::chooseThickness(V->currentIndex(), D->currentIndex());
    if (!mode)
        return;
    Edit4->setText(qText(mode->speed));
    Edit5->setText(qText(mode->length));
    catalogueWrote(Edit4);
    catalogueWrote(Edit5);
}

void TForm1::openComparison()
{
    auto *window = findChild<ComparisonWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new ComparisonWindow(*this, *this);
        connect(window, &ComparisonWindow::cellChosen, this, &TForm1::chooseCompared);
    }
    window->showBeside();
}

void TForm1::chooseCompared(int model, int thickness)
{
    const catalogue::Model &chosen = catalogue::models[std::size_t(model)];
    const std::optional<std::size_t> place =
        catalogue::placeInList(thickness, chosen.firstThickness, chosen.lastThickness);
    if (!place)
        return;
    // As the user's picks in the two lists: the model's handler, then the thickness's.
    V->setCurrentIndex(model);
    runHandler(this, [this] { VChange(); });
    D->setCurrentIndex(int(*place));
    runHandler(this, [this] { DChange(); });
    raise();
    activateWindow();
    Button1->setFocus(Qt::OtherFocusReason);
}

bool TForm1::fieldKeyPress(QLineEdit *field, const QKeyEvent &key)
{
    std::optional<calc::Slip> slip;
    const bool discarded = keyFilter->keyPress(field, key, &slip);
    if (slip)
        fieldSigns().slipped(field, *slip);
    else if (!discarded && signs)
        signs->typing(field, key.text());
    return discarded;
}

FieldSigns &TForm1::fieldSigns()
{
    if (!signs)
        signs = new FieldSigns(*this, *this);
    return *signs;
}

void TForm1::judge(const layout::FieldRow &row, bool said)
{
    const std::optional<QString> reason = unusualReason(*this, row);
    if (reason || signs)
        fieldSigns().judge(row, reason, said);
}

void TForm1::catalogueWrote(QLineEdit *field)
{
    if (signs)
        signs->written(field);
}

// Each number field's keys go to the one rule for them.
bool TForm1::Edit1KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit1, key);
}

bool TForm1::Edit3KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit3, key);
}

bool TForm1::Edit4KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit4, key);
}

bool TForm1::Edit5KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit5, key);
}

bool TForm1::Edit6KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit6, key);
}

bool TForm1::Edit7KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit7, key);
}

bool TForm1::Edit8KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit8, key);
}

bool TForm1::Edit9KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit9, key);
}

bool TForm1::Edit10KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit10, key);
}

bool TForm1::Edit11KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit11, key);
}

bool TForm1::Edit12KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit12, key);
}

bool TForm1::Edit13KeyPress(const QKeyEvent &key)
{
    return fieldKeyPress(Edit13, key);
}
