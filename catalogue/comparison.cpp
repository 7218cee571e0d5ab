// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "catalogue/comparison.h"

#include "calc/float_failure.h"
#include "calc/number_text.h"
#include "calc/recording_sheet.h"

#include <algorithm>
#include <stdexcept>

namespace catalogue {

namespace {

// Runs the calculator once for a model at a thickness and turns what comes out into figures,
// failures, rankings and differences from the catalogue. compare and tryCell share computeCell,
// which finds the cutting mode, gives calc::calculate a CellSheet that answers its reads and
// collects its results, and turns a thrown FloatFailure into data. cheapest, ranking and
// rankingText then work on finished cells without calculating again, by the total rounded to
// hundredths. Functions that take a model index pass it through modelAt, so a bad index ends in an
// empty answer.
constexpr std::size_t localIndex(calc::Input input)
{
    const auto *found = std::ranges::find(localInputs, input);
    // The end position equals localInputs.size(), so without this check an input such as thickness
    // would index past texts_.
    if (found == localInputs.end())
        throw std::out_of_range("not a local condition: " + std::string(calc::nameOf(input)));
    return static_cast<std::size_t>(found - localInputs.begin());
}

// Null means that placeInList found no place for the thickness between the model's limits. The
// place is used directly as an index, so model.modes must stand in the order of the model's
// thicknesses.
const CuttingMode *modeOf(const Model &model, int thickness)
{
    const std::optional<std::size_t> place =
        placeInList(thickness, model.firstThickness, model.lastThickness);
    return place ? &model.modes[*place] : nullptr;
}

// An input's text as one cell of the comparison reads it: the catalogue's in the fields the
// choice of the model and the thickness writes, the user's in the others.
std::string textOf(const LocalConditions &conditions, const Model &model, const CuttingMode &mode,
                   int thickness, calc::Input input)
{
    // The thickness is answered here because it is not one of localInputs: conditions[input] below
    // would throw std::out_of_range for it.
    if (input == calc::Input::thickness)
        return std::to_string(thickness);
    if (const ModelField *field = modelFieldOf(input))
        return std::string(referenceText(*field, model, mode));
    return conditions[input];
}

// The window as one cell sees it, one of its texts replaced where a trial asks for it.
class CellSheet : public calc::RecordingSheet
{
public:
    // The sheet keeps references to all but the thickness, so the conditions, model, mode and
    // replacement must outlive it.
    CellSheet(const LocalConditions &conditions, const Model &model, const CuttingMode &mode,
              int thickness, const std::optional<Replacement> &replaced)
        : conditions_(conditions), model_(model), mode_(mode), thickness_(thickness),
          replaced_(replaced)
    {
    }

    void showTotalUnit() override {}

    void showShares(const calc::MetreShares &, double total) override
    {
        unrounded = total;
        // The second argument is a power of ten: -2 rounds to hundredths, so 3.768 becomes 3.77.
        // The unrounded total is kept beside it because a trial may change the cost by less than
        // that.
        figure.value = calc::RoundTo(total, -2);
    }

    // Starts with a zero value and empty texts, so it means something only once a result has been
    // written; computeCell checks that before taking it.
    Figure figure{};
    std::optional<double> unrounded;

protected:
    // The replacement wins over every source, the catalogue's fields included. The cutting mode
    // was chosen before the sheet was made, so replacing the thickness changes the text read but
    // not the mode.
    std::string textOf(calc::Input input) const override
    {
        if (replaced_ && replaced_->input == input)
            return replaced_->text;
        // The qualification is needed: inside the class the member textOf hides the free function
        // of the same name.
        return catalogue::textOf(conditions_, model_, mode_, thickness_, input);
    }

    void showResult(calc::Result result, const std::string &text) override
    {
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
        // Results that a cell does not show are dropped.
        default:
            break;
        }
    }

private:
    const LocalConditions &conditions_;
    const Model &model_;
    const CuttingMode &mode_;
    int thickness_;
    const std::optional<Replacement> &replaced_;
};

// A failure that matches none of the three tests counts as an invalid operation, so a new failure
// type needs its own test here to be told apart.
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

// Where a cell's calculation stopped: the input whose text was refused, or the last one read
// (every failure of a calculation comes after its first reads).
calc::Input stoppedAt(const calc::FloatFailure &failure, const CellSheet &sheet)
{
    const auto *refused = dynamic_cast<const calc::ConvertError *>(&failure);
    // back() needs at least one recorded read. It also serves a ConvertError that does not say
    // which input it refused.
    return refused && refused->input() ? *refused->input() : sheet.inputsRead().back();
}

// Gives a default Trial, with cuts false, for a thickness the model does not cut. Otherwise a
// failure before the first result leaves only the failure, and one after it leaves both failure
// and figure. Exceptions other than FloatFailure pass through to the caller.
Trial computeCell(const LocalConditions &conditions, const Model &model, int thickness,
                  const std::optional<Replacement> &replaced)
{
    Trial trial;
    Cell &cell = trial.cell;
    const CuttingMode *mode = modeOf(model, thickness);
    if (!mode)
        return trial;
    cell.cuts = true;
    // Declared outside the try block so that the reads and results recorded before a throw can
    // still be used in the handler and after it.
    CellSheet sheet(conditions, model, *mode, thickness, replaced);
    try {
        calc::calculate(sheet);
    } catch (const calc::FloatFailure &failure) {
        cell.failure = Failure{.kind = kindOf(failure),
                               .message = failure.message(),
                               .lastRead = stoppedAt(failure, sheet),
                               .reads = static_cast<int>(sheet.inputsRead().size()),
                               .written = sheet.written(),
                               .inputs = failure.inputs()};
    }
    // The total is the first result written.
    if (sheet.written() > 0) {
        cell.figure = std::move(sheet.figure);
        trial.unrounded = sheet.unrounded;
    }
    return trial;
}

const Model *modelAt(int modelIndex)
{
    if (modelIndex < 0 || modelIndex >= static_cast<int>(models.size()))
        return nullptr;
    return &models[static_cast<std::size_t>(modelIndex)];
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

// The pointer leads into this Comparison's own rows, so it must not be used after the object is
// gone.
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
        // Comparison::row finds a row by the thickness's place counted from firstThickness, so the
        // rows have to be filled in this order.
        row.thickness = firstThickness + static_cast<int>(r) * thicknessStep;
        for (std::size_t m = 0; m < models.size(); ++m)
            row.cells[m] = computeCell(conditions, models[m], row.thickness, std::nullopt).cell;
    }
    return comparison;
}

// A bad model index gives the same answer as a thickness the model does not cut: cell.cuts is
// false and there is no figure.
Trial tryCell(const LocalConditions &conditions, int modelIndex, int thickness,
              const std::optional<Replacement> &replaced)
{
    const Model *model = modelAt(modelIndex);
    return model ? computeCell(conditions, *model, thickness, replaced) : Trial{};
}

std::optional<std::string> cellText(const LocalConditions &conditions, int modelIndex,
                                    int thickness, calc::Input input)
{
    const Model *model = modelAt(modelIndex);
    const CuttingMode *mode = model ? modeOf(*model, thickness) : nullptr;
    // One test covers both a bad index and an uncut thickness, since mode stays null without a
    // model.
    if (!mode)
        return std::nullopt;
    return textOf(conditions, *model, *mode, thickness, input);
}

std::array<bool, models.size()> cheapest(const Row &row)
{
    std::optional<double> lowest;
    for (const Cell &cell : row.cells)
        if (cell.figure && (!lowest || cell.figure->value < *lowest))
            lowest = cell.figure->value;
    std::array<bool, models.size()> marks{};
    // Totals of 3.77, 4.10 and 3.77 mark the first and third cells. Exact comparison works because
    // lowest is a copy of one of these rounded values. In a row without figures no cell is marked.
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
    // The indices were added in model order and the sort is stable, so equal totals keep that
    // order. Totals of 4.10, none and 3.77 give 2, 0.
    std::ranges::stable_sort(
        order, {}, [row](int m) { return row->cells[static_cast<std::size_t>(m)].figure->value; });
    return order;
}

std::string rankingText(const Comparison &comparison, int thickness)
{
    const std::vector<int> order = ranking(comparison, thickness);
    if (order.empty())
        return {};
    // A ranking that is not empty proves that the row exists and that each model listed has a
    // figure, so neither is tested again below.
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
            // The number itself is discarded; what matters is whether reading it throws.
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
    const Model *model = modelAt(modelIndex);
    const CuttingMode *mode = model ? modeOf(*model, thickness) : nullptr;
    if (!field || !mode)
        return std::nullopt;
    return referenceText(*field, *model, *mode);
}

std::vector<calc::Input> differingFromCatalogue(int modelIndex, int thickness,
                                                const std::map<calc::Input, std::string> &texts)
{
    std::vector<calc::Input> differing;
    // Walking referenceInputs rather than the map gives the result its fixed order. Where the
    // model or thickness has no mode, each lookup comes back empty and so does the result.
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
