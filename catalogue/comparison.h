// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The five models side by side: the cost of one metre of cut for every model and every
// thickness it can cut, at the user's own prices. Each cell is one calculation, as a press of
// "Рассчитать" would make it with the model's reference values and the thickness's cutting
// mode from the catalogue in the five fields it writes, and the user's texts in the others.

#include "calc/cost.h"
#include "catalogue/catalogue.h"
#include "catalogue/choice.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace catalogue {

// The conditions of the user's own workshop, which the catalogue never writes: electricity
// price, working hours, both utilisations, cathode and nozzle prices and torch life.
inline constexpr std::array localInputs = {
    calc::Input::price,    calc::Input::hours,   calc::Input::util,      calc::Input::eutil,
    calc::Input::cathcost, calc::Input::nozcost, calc::Input::torchlife,
};

// What the catalogue writes for a model and a thickness: the model's own values (power,
// apparatus and torch cost), then its cutting mode's (speed and cut length per cathode).
inline constexpr std::array referenceInputs = [] {
    std::array<calc::Input, modelFields.size()> inputs{};
    std::size_t next = 0;
    for (bool ofModel : {true, false})
        for (const ModelField &field : modelFields)
            if ((field.model != nullptr) == ofModel)
                inputs[next++] = field.input;
    return inputs;
}();

// The texts of the local conditions, as they stand in the window's fields.
class LocalConditions
{
public:
    // Throws std::out_of_range for an input that is not one of localInputs.
    std::string &operator[](calc::Input input);
    const std::string &operator[](calc::Input input) const;

    // The same texts: the comparison computed at one holds for the other.
    friend bool operator==(const LocalConditions &, const LocalConditions &) = default;

private:
    std::array<std::string, localInputs.size()> texts_;
};

// The figures of a cell, as the window shows them.
struct Figure
{
    std::string total; // the cost of one metre, as the window shows it
    double value;      // that figure as shown, rounded to hundredths: what cells are ranked by
    // The time to cut up the sheet and the throughput per day; missing
    // when the calculation failed after the total.
    std::optional<std::string> sheetTime;
    std::optional<std::string> perDay;
};

// Why a cell's calculation stopped.
struct Failure
{
    enum class Kind
    {
        NotANumber,       // a text that is not a number: lastRead is the input refused
        ZeroDivide,       // "Floating point division by zero"
        InvalidOperation, // "Invalid floating point operation"
        Overflow,         // "Floating point overflow"
    };
    Kind kind;
    std::string message; // the failure's message, as the error box would show it
    // Where the calculation stopped: the last input read (the refused one, for a text that is
    // not a number), how many reads were made (the failing one counted) and how many results
    // were written, in the calculation's fixed order.
    calc::Input lastRead;
    int reads;
    int written;
    // The inputs whose values make the failing step fail (calc::FloatFailure::inputs); none
    // for a text that is not a number.
    calc::InputSet inputs = 0;
};

struct Cell
{
    bool cuts = false; // the model's thickness list has this thickness
    // What a model that cuts the thickness gives: a figure, or a failure, or both where the
    // calculation stopped after the total (a total too large for the sheet's cost to round).
    std::optional<Figure> figure;
    std::optional<Failure> failure;
};

// Every thickness any model cuts, 5 to 100 mm.
inline constexpr int firstThickness =
    std::ranges::min(models, {}, &Model::firstThickness).firstThickness;
inline constexpr int lastThickness =
    std::ranges::max(models, {}, &Model::lastThickness).lastThickness;
inline constexpr int thicknessRows = (lastThickness - firstThickness) / thicknessStep + 1;

struct Row
{
    int thickness;                         // mm
    std::array<Cell, models.size()> cells; // in the order of models
};

struct Comparison
{
    std::array<Row, thicknessRows> rows; // from the thinnest
    // Nothing for a thickness outside the rows.
    const Row *row(int thickness) const;
};

Comparison compare(const LocalConditions &conditions);

// A text read in place of the one a cell's calculation would read for an input.
struct Replacement
{
    calc::Input input;
    std::string text;
};

// A cell's calculation, as compare makes it, with one input read otherwise; and the total
// before it is rounded for showing, by which a change of an input is measured.
struct Trial
{
    Cell cell;
    std::optional<double> unrounded; // missing where the calculation stopped before the total
};
Trial tryCell(const LocalConditions &conditions, int modelIndex, int thickness,
              const std::optional<Replacement> &replaced = std::nullopt);

// The text a cell's calculation reads for an input: the catalogue's for the fields a model
// writes, the row's thickness, the user's for the others. Nothing for an index outside the
// models or a thickness the model does not cut.
std::optional<std::string> cellText(const LocalConditions &conditions, int modelIndex,
                                    int thickness, calc::Input input);

// Which cells of a row hold its lowest figure, as shown: every one of them where several
// figures round to the same hundredths.
std::array<bool, models.size()> cheapest(const Row &row);

// The models with a figure at a thickness, cheapest first; equal figures in model order.
std::vector<int> ranking(const Comparison &comparison, int thickness);

// The model list's summary of the ranking, "На 20 мм при ваших ценах: ЗОЛК-50 3,77 руб; …";
// empty where no model has a figure at that thickness. A model whose cell failed before its
// total is left out.
std::string rankingText(const Comparison &comparison, int thickness);

// The local conditions whose text is not a number, in the order of localInputs.
std::vector<calc::Input> notNumbers(const LocalConditions &conditions);

// The catalogue's text of a reference input for a model and thickness; nothing for an input
// that is not one of referenceInputs, an index outside the models or a thickness the model
// does not cut.
std::optional<std::string_view> catalogueText(int modelIndex, int thickness, calc::Input input);

// The reference inputs among the window's texts whose value differs from the catalogue's
// for that model and thickness (a text that is not a number always differs), in the order of
// referenceInputs; inputs missing from the texts are not compared.
std::vector<calc::Input> differingFromCatalogue(int modelIndex, int thickness,
                                                const std::map<calc::Input, std::string> &texts);

} // namespace catalogue
