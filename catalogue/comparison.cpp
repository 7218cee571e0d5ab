// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "catalogue/comparison.h"

#include "calc/float_failure.h"
#include "calc/number_text.h"

#include <algorithm>
#include <stdexcept>

namespace catalogue {

namespace {

constexpr std::size_t localIndex(calc::Input input)
{
    const auto *found = std::ranges::find(localInputs, input);
    if (found == localInputs.end())
        throw std::out_of_range("not a local condition: " + std::string(calc::nameOf(input)));
    return static_cast<std::size_t>(found - localInputs.begin());
}

const CuttingMode *modeOf(const Model &model, int thickness)
{
    const std::optional<std::size_t> place =
        placeInList(thickness, model.firstThickness, model.lastThickness);
    return place ? &model.modes[*place] : nullptr;
}

// The window as one cell sees it: the catalogue's texts in the fields the choice of the model
// and the thickness writes, the user's in the others.
class CellSheet : public calc::CostSheet
{
public:
    CellSheet(const LocalConditions &conditions, const Model &model, const CuttingMode &mode,
              int thickness)
        : conditions_(conditions), model_(model), mode_(mode), thickness_(thickness)
    {
    }

    std::string inputText(calc::Input input) const override
    {
        lastRead = input;
        ++reads;
        if (input == calc::Input::thickness)
            return std::to_string(thickness_);
        if (const ModelField *field = modelFieldOf(input))
            return std::string(referenceText(*field, model_, mode_));
        return conditions_[input];
    }

    void setResultText(calc::Result result, const std::string &text) override
    {
        ++written;
        switch (result) {
        case calc::Result::metreCost:
            figure.total = text;
            break;
        case calc::Result::sheetTime:
            figure.sheetTime = text;
            break;
        case calc::Result::perDay:
            figure.perDay = text;
            break;
        default:
            break;
        }
    }

    void showTotalUnit() override {}

    void showShares(const calc::MetreShares &, double total) override
    {
        figure.value = calc::RoundTo(total, -2);
    }

    mutable calc::Input lastRead = calc::Input::thickness;
    mutable int reads = 0;
    int written = 0;
    Figure figure{};

private:
    const LocalConditions &conditions_;
    const Model &model_;
    const CuttingMode &mode_;
    int thickness_;
};

Failure::Kind kindOf(const calc::FloatFailure &failure)
{
    if (dynamic_cast<const calc::ConvertError *>(&failure))
        return Failure::Kind::NotANumber;
    if (dynamic_cast<const calc::ZeroDivide *>(&failure))
        return Failure::Kind::ZeroDivide;
    if (dynamic_cast<const calc::Overflow *>(&failure))
        return Failure::Kind::Overflow;
    return Failure::Kind::InvalidOperation;
}

Cell computeCell(const LocalConditions &conditions, const Model &model, int thickness)
{
    Cell cell;
    const CuttingMode *mode = modeOf(model, thickness);
    if (!mode)
        return cell;
    cell.cuts = true;
    CellSheet sheet(conditions, model, *mode, thickness);
    try {
        calc::calculate(sheet);
    } catch (const calc::FloatFailure &failure) {
        cell.failure = Failure{kindOf(failure), failure.message(), sheet.lastRead,
                               sheet.reads,     sheet.written,     failure.inputs()};
    }
    // The total is the first result written.
    if (sheet.written > 0)
        cell.figure = std::move(sheet.figure);
    return cell;
}

} // namespace

std::string &LocalConditions::operator[](calc::Input input)
{
    return texts_[localIndex(input)];
}

const std::string &LocalConditions::operator[](calc::Input input) const
{
    return texts_[localIndex(input)];
}

const Row *Comparison::row(int thickness) const
{
    const std::optional<std::size_t> place = placeInList(thickness, firstThickness, lastThickness);
    return place ? &rows[*place] : nullptr;
}

Comparison compare(const LocalConditions &conditions)
{
    Comparison comparison;
    for (std::size_t r = 0; r < comparison.rows.size(); ++r) {
        Row &row = comparison.rows[r];
        row.thickness = firstThickness + static_cast<int>(r) * thicknessStep;
        for (std::size_t m = 0; m < models.size(); ++m)
            row.cells[m] = computeCell(conditions, models[m], row.thickness);
    }
    return comparison;
}

std::array<bool, models.size()> cheapest(const Row &row)
{
    std::optional<double> lowest;
    for (const Cell &cell : row.cells)
        if (cell.figure && (!lowest || cell.figure->value < *lowest))
            lowest = cell.figure->value;
    std::array<bool, models.size()> marks{};
    for (std::size_t m = 0; m < models.size(); ++m)
        marks[m] = row.cells[m].figure && row.cells[m].figure->value == lowest;
    return marks;
}

std::vector<int> ranking(const Comparison &comparison, int thickness)
{
    std::vector<int> order;
    const Row *row = comparison.row(thickness);
    if (!row)
        return order;
    for (std::size_t m = 0; m < models.size(); ++m)
        if (row->cells[m].figure)
            order.push_back(static_cast<int>(m));
    std::ranges::stable_sort(
        order, {}, [row](int m) { return row->cells[static_cast<std::size_t>(m)].figure->value; });
    return order;
}

std::string rankingText(const Comparison &comparison, int thickness)
{
    const std::vector<int> order = ranking(comparison, thickness);
    if (order.empty())
        return {};
    const Row &row = *comparison.row(thickness);
    std::string text = "На " + std::to_string(thickness) + " мм при ваших ценах: ";
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto m = static_cast<std::size_t>(order[i]);
        if (i > 0)
            text += "; ";
        text += std::string(models[m].name) + " " + row.cells[m].figure->total + " руб";
    }
    return text;
}

std::vector<calc::Input> notNumbers(const LocalConditions &conditions)
{
    std::vector<calc::Input> refused;
    for (calc::Input input : localInputs) {
        try {
            calc::StrToFloat(conditions[input]);
        } catch (const calc::FloatFailure &) {
            refused.push_back(input);
        }
    }
    return refused;
}

std::optional<std::string_view> catalogueText(int modelIndex, int thickness, calc::Input input)
{
    const ModelField *field = modelFieldOf(input);
    if (modelIndex < 0 || modelIndex >= static_cast<int>(models.size()) || !field)
        return std::nullopt;
    const Model &model = models[static_cast<std::size_t>(modelIndex)];
    const CuttingMode *mode = modeOf(model, thickness);
    if (!mode)
        return std::nullopt;
    return referenceText(*field, model, *mode);
}

std::vector<calc::Input> differingFromCatalogue(int modelIndex, int thickness,
                                                const std::map<calc::Input, std::string> &texts)
{
    std::vector<calc::Input> differing;
    for (calc::Input input : referenceInputs) {
        const auto window = texts.find(input);
        const auto reference = catalogueText(modelIndex, thickness, input);
        if (window == texts.end() || !reference)
            continue;
        // "30" and "30,0" are the same power: only a different value changes the figure.
        if (!calc::readsAlike(window->second, *reference))
            differing.push_back(input);
    }
    return differing;
}

} // namespace catalogue
