// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The window's fixed layout as data: every caption, control and unit with its place, its
// start text and what it stands for in the calculation. The constructor of TForm1 builds the
// window from these rows, the calculation reads and writes through them, and the tests pair
// the controls by them.

#include "calc/cost.h"
#include "catalogue/choice.h"
#include "ui/window_controls.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <string_view>

namespace layout {

// The window's client area; every field's size; the least height of a label.
inline constexpr QSize clientSize(645, 339);
inline constexpr QSize fieldSize(57, 21);
inline constexpr int labelHeight = 13;

// The band between the total's row and the buttons that no figure or unit reaches, however
// long: the window's notices are shown there.
inline constexpr QRect noticeBand(336, 272, 307, 38);

// The widest caption, and its advance in Liberation Sans Narrow at 11 px, the face the places
// were measured with: a wider stand-in face is condensed until this caption fits that room.
inline constexpr const char *widestCaption = "Производительность разделки в день = ";
inline constexpr int widestCaptionWidth = 168;

enum class Face
{
    Normal,
    Bold,
    BoldItalic
};

// A control of the window: the member of the window's controls that holds it and its name,
// which is also its Qt objectName. A row without such a control has a null member.
template <class Widget> struct Control
{
    Widget *WindowControls::*member = nullptr;
    const char *name = nullptr;

    constexpr explicit operator bool() const { return member != nullptr; }
    // The control itself, in the window's controls.
    Widget *of(const WindowControls &controls) const { return controls.*member; }
};
#define ZOLK_CONTROL(name)                                                                         \
    {                                                                                              \
        &WindowControls::name, #name                                                               \
    }

struct Label
{
    Control<QLabel> control;
    const char *text = nullptr; // UTF-8; null where the model choice or a calculation writes it
    QPoint place;               // in its panel, or in the window
    Face face = Face::Normal;

    constexpr explicit operator bool() const { return bool(control); }
    QLabel *of(const WindowControls &controls) const { return control.of(controls); }
};

// The panel a row sits in; null for the window itself.
using Panel = QFrame *WindowControls::*;

struct PanelRow
{
    Control<QFrame> panel;
    QRect place;
};

// A list and its caption; the thickness list is also an input of the calculation.
struct ListRow
{
    Panel panel;
    Label caption;
    Control<QComboBox> list;
    QRect place;
    Face face;
    Label unit;
    std::optional<calc::Input> input;
    const char *name; // what the list holds, where it is spoken of without its caption
};

// A number field with its caption (of one or two lines, or with the designation of the
// model's part after it) and its unit.
struct FieldRow
{
    Panel panel;
    Label caption;
    Label secondLine;
    Label designation;
    Control<QLineEdit> field;
    QPoint place;
    const char *start; // the start text; null where the start model's choice writes it
    Label unit;
    calc::Input input;
};

// A result: its caption, the figure the calculation writes and its unit.
struct ResultRow
{
    Label caption;
    Label figure;
    Label unit;
    calc::Result result;
};

struct ButtonRow
{
    Control<QPushButton> button;
    const char *text;
    QRect place;
    Face face;
};

// What a model choice writes into a designation label.
struct ModelText
{
    QLabel *WindowControls::*control;
    std::string_view catalogue::ModelChoice::*text;
};

using catalogue::ModelChoice;
inline constexpr Panel window = nullptr;
inline constexpr Label none{};
inline constexpr Panel Panel1 = &WindowControls::Panel1;
inline constexpr Panel Panel2 = &WindowControls::Panel2;
inline constexpr Face normal = Face::Normal;
inline constexpr Face bold = Face::Bold;

// clang-format off
inline constexpr PanelRow panelRows[] = {
    {ZOLK_CONTROL(Panel1), {0, 0, 305, 178}}, // the apparatus
    {ZOLK_CONTROL(Panel2), {304, 0, 337, 77}}, // the thickness
};

inline constexpr ListRow listRows[] = {
    {Panel1, {ZOLK_CONTROL(Label56), "Выберите аппарат:", {74, 10}, bold},
     ZOLK_CONTROL(V), {192, 5, 105, 21}, bold, none, std::nullopt, "Аппарат"},
    {Panel2, {ZOLK_CONTROL(Label3), "Выберите толщину разр. металла", {8, 7}, bold},
     ZOLK_CONTROL(D), {{216, 4}, fieldSize}, normal, {ZOLK_CONTROL(Label4), "мм", {280, 7}},
     calc::Input::thickness, "Толщина разр. металла"},
};

inline constexpr FieldRow fieldRows[] = {
    {Panel1, {ZOLK_CONTROL(Label55), "Потребляемая мощность аппрата", {8, 36}}, none, none,
     ZOLK_CONTROL(Edit13), {192, 32}, nullptr, {ZOLK_CONTROL(Label30), "кВт", {256, 38}},
     calc::Input::power},
    {Panel1, {ZOLK_CONTROL(Label11), "Стоимость аппарата", {72, 58}}, none, none,
     ZOLK_CONTROL(Edit6), {192, 56}, nullptr, {ZOLK_CONTROL(Label12), "руб", {256, 60}},
     calc::Input::devcost},
    {Panel1, {ZOLK_CONTROL(Label16), "Стоимость плазмотрона", {8, 83}}, none,
     {ZOLK_CONTROL(Label60), nullptr, {138, 83}},
     ZOLK_CONTROL(Edit8), {192, 80}, nullptr, {ZOLK_CONTROL(Label17), "руб", {256, 85}},
     calc::Input::torchcost},
    {Panel1, {ZOLK_CONTROL(Label20), "Стоимость катода ЭЛ-07", {53, 107}}, none, none,
     ZOLK_CONTROL(Edit10), {192, 104}, "69,62", {ZOLK_CONTROL(Label21), "руб", {256, 107}},
     calc::Input::cathcost},
    {Panel1, {ZOLK_CONTROL(Label22), "Стоимость сопла", {40, 131}}, none,
     {ZOLK_CONTROL(Label59), nullptr, {136, 131}},
     ZOLK_CONTROL(Edit11), {192, 128}, "79,65", {ZOLK_CONTROL(Label23), "руб", {256, 131}},
     calc::Input::nozcost},
    {Panel1, {ZOLK_CONTROL(Label18), "Ресурс плазмотрона", {72, 154}}, none, none,
     ZOLK_CONTROL(Edit9), {192, 152}, "360", {ZOLK_CONTROL(Label19), "час", {256, 156}},
     calc::Input::torchlife},

    {Panel2, {ZOLK_CONTROL(Label7), "Скорость резки", {128, 32}}, none, none,
     ZOLK_CONTROL(Edit4), {216, 28}, nullptr, {ZOLK_CONTROL(Label8), "мм/сек", {280, 30}},
     calc::Input::speed},
    {Panel2, {ZOLK_CONTROL(Label9), "Длина реза 1 катодом", {96, 56}}, none, none,
     ZOLK_CONTROL(Edit5), {216, 52}, nullptr, {ZOLK_CONTROL(Label10), "м", {280, 55}},
     calc::Input::cathlen},

    {window, {ZOLK_CONTROL(Label1), "Стоимость электроэнергии", {368, 82}}, none, none,
     ZOLK_CONTROL(Edit1), {520, 79}, "150", {ZOLK_CONTROL(Label2), "коп./кВт*ч", {584, 82}},
     calc::Input::price},
    {window, {ZOLK_CONTROL(Label5), "Количество рабочих часов в день", {336, 105}}, none, none,
     ZOLK_CONTROL(Edit3), {520, 103}, "8", {ZOLK_CONTROL(Label6), "час", {584, 106}},
     calc::Input::hours},
    {window, {ZOLK_CONTROL(Label13), "Коэфф. использования", {360, 123}},
     {ZOLK_CONTROL(Label14), "рабочего времени резчиком", {360, 139}}, none,
     ZOLK_CONTROL(Edit7), {520, 127}, "30", {ZOLK_CONTROL(Label15), "%", {584, 131}},
     calc::Input::util},
    {window, {ZOLK_CONTROL(Label24), "Коэфф. использования", {360, 156}},
     {ZOLK_CONTROL(Label25), "электроэнергии", {360, 172}}, none,
     ZOLK_CONTROL(Edit12), {520, 159}, "35", {ZOLK_CONTROL(Label26), "%", {584, 163}},
     calc::Input::eutil},
};

// The explanation of the standard sheet (its two lines come first), and the heading of the
// results.
inline constexpr std::size_t explanationLines = 2;
inline constexpr Label fixedTexts[] = {
    {ZOLK_CONTROL(Label27), "Все расчеты производятся для листа из углеродистой стали размером "
                            "12х2.5м, плотность стали принята равной 7.8 тонн/м3. ", {0, 184}},
    {ZOLK_CONTROL(Label29), "Общая длина реза: 4х12+7х2.5=65.5м. Лист разделывается на куски "
                            "размером 500х500х1500мм.", {0, 200}},
    {ZOLK_CONTROL(Label44), "Общие данные:", {120, 224}, Face::BoldItalic},
};

// In the order they are laid out: the sheet's figures, then the total.
inline constexpr ResultRow resultRows[] = {
    {{ZOLK_CONTROL(Label42), "Масса листа = ", {136, 242}},
     {ZOLK_CONTROL(Label43), nullptr, {216, 242}},
     {ZOLK_CONTROL(Label33), "тонн", {256, 242}}, calc::Result::sheetMass},
    {{ZOLK_CONTROL(Label45), "Затраты на разделку листа = ", {62, 258}},
     {ZOLK_CONTROL(Label46), nullptr, {216, 258}},
     {ZOLK_CONTROL(Label34), "руб", {256, 257}}, calc::Result::sheetCost},
    {{ZOLK_CONTROL(Label47), "Затраты на 1 тонну = ", {104, 274}},
     {ZOLK_CONTROL(Label48), nullptr, {216, 274}},
     {ZOLK_CONTROL(Label35), "руб", {256, 273}}, calc::Result::tonneCost},
    {{ZOLK_CONTROL(Label49), "Время разделки листа листа = ", {54, 290}},
     {ZOLK_CONTROL(Label50), nullptr, {216, 290}},
     {ZOLK_CONTROL(Label36), "час", {256, 289}}, calc::Result::sheetTime},
    {{ZOLK_CONTROL(Label51), "Производительность разделки в час = ", {14, 306}},
     {ZOLK_CONTROL(Label52), nullptr, {216, 306}},
     {ZOLK_CONTROL(Label37), "тонн/час", {256, 305}}, calc::Result::perHour},
    {{ZOLK_CONTROL(Label53), widestCaption, {7, 322}},
     {ZOLK_CONTROL(Label54), nullptr, {216, 322}},
     {ZOLK_CONTROL(Label38), "тонн/день", {256, 321}}, calc::Result::perDay},
    {{ZOLK_CONTROL(Label31), "Себестоимость 1 метра реза =", {352, 256}, bold},
     {ZOLK_CONTROL(Label32), nullptr, {544, 256}, bold},
     {ZOLK_CONTROL(Label28), "руб.", {571, 256}, bold}, calc::Result::metreCost},
};

inline constexpr ButtonRow buttonRows[] = {
    {ZOLK_CONTROL(Button1), "Рассчитать", {320, 312, 169, 25}, bold},
    {ZOLK_CONTROL(Button2), "Закрыть", {560, 312, 75, 25}, normal},
};

// The order the Tab key visits the controls in: the apparatus group, the thickness group, the
// operating conditions, the buttons.
inline constexpr const char *keyboardOrder[] = {
    "V",     "Edit13", "Edit6", "Edit8", "Edit10", "Edit11",  "Edit9",  "Edit4",
    "Edit5", "D",      "Edit1", "Edit3", "Edit7",  "Edit12", "Button1", "Button2",
};

// What a model choice writes after its fields (catalogue::modelFields) and after the thickness
// is selected: the designations.
inline constexpr ModelText modelLabels[] = {
    {&WindowControls::Label59, &ModelChoice::nozzle},
    {&WindowControls::Label60, &ModelChoice::torch},
};
// clang-format on

#undef ZOLK_CONTROL

// The row of the field an input is read from; null for the thickness, read from its list.
constexpr const FieldRow *fieldRowOf(calc::Input input)
{
    for (const FieldRow &row : fieldRows)
        if (row.input == input)
            return &row;
    return nullptr;
}

// The row of a result.
constexpr const ResultRow &rowOf(calc::Result result)
{
    for (const ResultRow &row : resultRows)
        if (row.result == result)
            return row;
    return resultRows[0]; // not reached: every result has its row (checked below)
}

// The name of the control an input is read from.
constexpr const char *controlName(calc::Input input)
{
    if (const FieldRow *row = fieldRowOf(input))
        return row->field.name;
    for (const ListRow &row : listRows)
        if (row.input == input)
            return row.list.name;
    return nullptr; // not reached: every input has its control (checked below)
}

// The name of the label a result is written to.
constexpr const char *controlName(calc::Result result)
{
    return rowOf(result).figure.control.name;
}

namespace check {

constexpr bool readsEveryInputFromOneControl()
{
    for (calc::Input input : calc::allInputs) {
        int controls = 0;
        for (const FieldRow &row : fieldRows)
            controls += row.input == input;
        for (const ListRow &row : listRows)
            controls += row.input == input;
        if (controls != 1)
            return false;
    }
    return true;
}

constexpr bool writesEveryResultToOneLabel()
{
    for (calc::Result result : calc::allResults) {
        int labels = 0;
        for (const ResultRow &row : resultRows)
            labels += row.result == result;
        if (labels != 1)
            return false;
    }
    return std::size(resultRows) == calc::allResults.size();
}

// A field has a start text of its own exactly when the model choice does not write it, and
// a designation is written by the model choice.
constexpr bool startTextsOnce()
{
    for (const FieldRow &row : fieldRows) {
        int written = 0;
        for (const catalogue::ModelField &field : catalogue::modelFields)
            written += field.input == row.input;
        if (written != (row.start ? 0 : 1))
            return false;
        if (row.designation) {
            int named = 0;
            for (const ModelText &text : modelLabels)
                named += text.control == row.designation.control.member;
            if (named != 1 || row.designation.text)
                return false;
        }
    }
    return true;
}

constexpr int timesInKeyboardOrder(const char *name)
{
    int times = 0;
    for (const char *stop : keyboardOrder)
        times += std::string_view(stop) == name;
    return times;
}

// Every field, list and button is a stop of the Tab key, once.
constexpr bool keyboardOrderHasEveryControlOnce()
{
    int stops = 0;
    for (const FieldRow &row : fieldRows)
        stops += timesInKeyboardOrder(row.field.name) == 1;
    for (const ListRow &row : listRows)
        stops += timesInKeyboardOrder(row.list.name) == 1;
    for (const ButtonRow &row : buttonRows)
        stops += timesInKeyboardOrder(row.button.name) == 1;
    return stops == int(std::size(keyboardOrder));
}

static_assert(readsEveryInputFromOneControl(), "every input is read from exactly one control");
static_assert(writesEveryResultToOneLabel(), "every result is written to exactly one label");
static_assert(startTextsOnce(), "every start text comes from one place");
static_assert(keyboardOrderHasEveryControlOnce(), "every control is a stop of the Tab key, once");

} // namespace check

} // namespace layout
