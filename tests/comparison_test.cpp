// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "catalogue/comparison.h"

#include "calc/number_text.h"
#include "catalogue/choice.h"
#include "tests/cell_window.h"
#include "tests/fake_sheet.h"
#include "tests/local_conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using calc::Input;
using catalogue::Failure;

namespace {

// Finds the cell of one model at one thickness. A thickness outside the table gives a null row,
// and a model index past the end, or a negative one turned huge by the cast, makes at() throw, so
// a mistyped case fails with an exception instead of reading stray memory. The reference points
// into the comparison passed in and must not outlive it.
const catalogue::Cell &cellOf(const catalogue::Comparison &comparison, int model, int thickness)
{
    const catalogue::Row *row = comparison.row(thickness);
    if (!row)
        throw std::out_of_range("no row for " + std::to_string(thickness) + " mm");
    return row->cells.at(static_cast<std::size_t>(model));
}

// One cell of the table and the texts it must show. The model is a zero-based index into
// catalogue::models, the thickness is in millimetres, and the expected figures are texts with a
// decimal comma, compared character by character.
struct CellCase
{
    // Also becomes the last part of the gtest name, so it must be unique within its suite and hold
    // only ASCII letters, digits or underscores.
    const char *name;
    int model;
    int thickness;
    // An empty map means the start-up conditions as they stand. Only local inputs may be keys,
    // since LocalConditions throws std::out_of_range for the others.
    std::map<Input, std::string> changes; // to the start-up local conditions
    const char *total;
    const char *sheetTime;
    const char *perDay;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the struct.
// Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.name;
}

// Adds nothing to the gtest base. A class of its own gives these cases their own suite name and
// parameter type, so that the other parameterised tests can use different structs.
class CompareCell : public testing::TestWithParam<CellCase>
{
};

// The figures were worked out apart from the program, with exact fractions, from the cost
// model's steps: e.g. ЗОЛК-50 at 100 mm cuts 0,5 mm/s × 30 % = 0,54 m/h, and a metre costs
// 79,65 / 2,25 + 69,62 / 0,75 + 249570 / 10800 + 6490 / 194,4 + 60 × 150 × 35 / 5400
// = 243,0499…
TEST_P(CompareCell, ShowsTheFiguresOfTheCostModel)
{
    const CellCase &c = GetParam();
    catalogue::LocalConditions conditions = startUpConditions();
    for (const auto &[input, text] : c.changes)
        conditions[input] = text;
    // One call works out the whole table, so the changed conditions must be complete before it.
    const catalogue::Comparison comparison = catalogue::compare(conditions);
    const catalogue::Cell &cell = cellOf(comparison, c.model, c.thickness);
    EXPECT_TRUE(cell.cuts);
    EXPECT_FALSE(cell.failure);
    // ASSERT, not EXPECT: the lines below dereference the optional figure, which must not happen
    // when it is empty.
    ASSERT_TRUE(cell.figure);
    EXPECT_EQ(cell.figure->total, c.total);
    // The numeric value is that of the shown text, not of the exact result: 243,05 for model 4 at
    // 100 mm, where the sum is 243,0499…
    EXPECT_DOUBLE_EQ(cell.figure->value, static_cast<double>(calc::StrToFloat(c.total)));
    EXPECT_EQ(cell.figure->sheetTime, c.sheetTime);
    EXPECT_EQ(cell.figure->perDay, c.perDay);
}

// A case with one condition changed can be checked against its unchanged neighbour. Free
// electricity takes 60 × 150 × 35 / 5400 = 58,33 off the 243,05 of model 4 at 100 mm, leaving
// 184,72, while the sheet time and the daily figure stay as they were. The daily figure depends on
// thickness as well as time: model 2 at 50 mm needs half the time of model 4 at 100 mm, 60,65
// against 121,3, yet both show 1,54.
INSTANTIATE_TEST_SUITE_P(
    Cells, CompareCell,
    testing::Values(
        CellCase{"Z50At100mm", 4, 100, {}, "243,05", "121,3", "1,54"},
        CellCase{"Z10At5mm", 0, 5, {}, "1,31", "1,9", "4,94"},
        // the window's own start-up figures
        CellCase{"Z30At20mm", 2, 20, {}, "5,52", "4,85", "7,72"},
        // the first item of the only list that does not start at 5 mm
        CellCase{"Z50At10mm", 4, 10, {}, "1,82", "0,91", "20,68"},
        // shares its cutting modes with ЗОЛК-30
        CellCase{"Z20At35mm", 1, 35, {}, "16,2", "15,16", "4,32"},
        CellCase{"Z30At50mm", 2, 50, {}, "109,06", "60,65", "1,54"},
        CellCase{"Z40At80mm", 3, 80, {}, "148,6", "86,64", "1,73"},
        // each local condition where the calculation reads it
        CellCase{"FreeElectricity", 4, 100, {{Input::price, "0"}}, "184,72", "121,3", "1,54"},
        CellCase{"TwoShifts", 3, 40, {{Input::hours, "16"}}, "12,93", "7,88", "19,01"},
        CellCase{"CutterBusier", 0, 20, {{Input::util, "60"}}, "4,42", "3,57", "10,49"},
        CellCase{"FullPower", 1, 10, {{Input::eutil, "100"}}, "3,22", "2,25", "8,33"},
        CellCase{"FreeCathodes", 2, 30, {{Input::cathcost, "0"}}, "6,72", "10,11", "5,56"},
        CellCase{"FreeNozzles", 4, 50, {{Input::nozcost, "0"}}, "18,88", "11,03", "8,49"},
        CellCase{
            "TorchLastsTwiceAsLong", 3, 5, {{Input::torchlife, "720"}}, "1,54", "0,93", "10,03"}),
    [](const testing::TestParamInfo<CellCase> &info) { return std::string(info.param.name); });

// Checks the shape of the table, not its prices. Under start-up conditions a cell has a figure
// exactly when its thickness lies within the model's first and last thickness, and no cell has a
// failure.
TEST(Compare, RowsRunFrom5To100mmWithACellForEveryThicknessAModelCuts)
{
    const catalogue::Comparison comparison = catalogue::compare(startUpConditions());
    int expected = 5;
    for (const catalogue::Row &row : comparison.rows) {
        EXPECT_EQ(row.thickness, expected);
        // Compares addresses: row() must hand out the row stored in the table, not an equal one
        // from elsewhere.
        EXPECT_EQ(comparison.row(expected), &row);
        // A cell's position in its row is the model's position in catalogue::models; the tests
        // that index by model rely on this order.
        for (std::size_t m = 0; m < catalogue::models.size(); ++m) {
            const catalogue::Model &model = catalogue::models[m];
            const catalogue::Cell &cell = row.cells[m];
            const bool cuts =
                row.thickness >= model.firstThickness && row.thickness <= model.lastThickness;
            EXPECT_EQ(cell.cuts, cuts) << model.name << " at " << row.thickness << " mm";
            EXPECT_EQ(bool(cell.figure), cuts) << model.name << " at " << row.thickness << " mm";
            EXPECT_FALSE(cell.failure) << model.name << " at " << row.thickness << " mm";
        }
        expected += 5;
    }
    // Proves that the loop ran to the end. The last row is 100 mm and the step after it leaves
    // 105, so an empty or shortened table fails here even though each row it did have passed.
    EXPECT_EQ(expected, 105);
    // Below the table, between two rows and just past the last: row() answers null for a thickness
    // without a row and does not pick the nearest one.
    EXPECT_EQ(comparison.row(0), nullptr);
    EXPECT_EQ(comparison.row(12), nullptr);
    EXPECT_EQ(comparison.row(105), nullptr);
}

// Checks the table against a second path to the same numbers. For each model and each item of its
// thickness list it fills a fake window by hand, runs calc::calculate on it and expects the three
// texts of the cell to match exactly.
TEST(Compare, EveryCellIsTheWindowsCalculationAfterChoosingItsModelAndThickness)
{
    // The window with the start-up local conditions, as the choices in its two lists fill
    // it: the model's texts, then the thickness's cutting mode.
    const catalogue::Comparison comparison = catalogue::compare(startUpConditions());
    for (int m = 0; m < static_cast<int>(catalogue::models.size()); ++m) {
        const auto choice = catalogue::chooseModel(m);
        ASSERT_TRUE(choice);
        // Here k is a position in this model's own list, not a thickness. Model 4 starts at 10 mm,
        // so its item 0 is 10 while item 0 of the other models is 5.
        for (int k = 0; k < static_cast<int>(choice->thicknesses.size()); ++k) {
            // A new window for each thickness, so no text or result of the previous cell can carry
            // over into this one.
            FakeSheet window;
            window.inputs[Input::power] = choice->power;
            window.inputs[Input::devcost] = choice->devcost;
            window.inputs[Input::torchcost] = choice->torchcost;
            const auto mode = catalogue::chooseThickness(m, k);
            ASSERT_TRUE(mode);
            window.inputs[Input::speed] = mode->speed;
            window.inputs[Input::cathlen] = mode->length;
            window.inputs[Input::thickness] = choice->thicknesses[static_cast<std::size_t>(k)];
            // Must follow all the assignments above: it reads the inputs as they stand and leaves
            // its answers in window.results.
            calc::calculate(window);

            const catalogue::Cell &cell =
                cellOf(comparison, m, std::stoi(window.inputs[Input::thickness]));
            ASSERT_TRUE(cell.figure);
            const std::string where = choice->thicknesses[static_cast<std::size_t>(k)] + " mm";
            EXPECT_EQ(cell.figure->total, window.results[calc::Result::metreCost]) << where;
            EXPECT_EQ(cell.figure->sheetTime, window.results[calc::Result::sheetTime]) << where;
            EXPECT_EQ(cell.figure->perDay, window.results[calc::Result::perDay]) << where;
        }
    }
}

// A cell made by hand, of the figure as shown.
catalogue::Cell figureCell(double value)
{
    // Text and number come from the same value, so they agree as they do in a calculated cell. The
    // two \"1\" texts merely fill the sheet time and the daily figure, which the tests using this
    // helper do not check.
    return {.cuts = true,
            .figure = catalogue::Figure{calc::FloatToStr(value), value, "1", "1"},
            .failure = {}};
}

// Works on hand-made rows to reach mixtures that start-up prices do not give: a tie, a negative
// figure, failed cells and a row without any figure. The result has one mark per model, in model
// order.
TEST(Cheapest, MarksEveryCellOfTheLowestShownFigure)
{
    // A cell the model does cut but whose calculation stopped before a total. It has no figure, so
    // it must never be marked. The numbers in the failure are, in order, the reads made and the
    // results written.
    const catalogue::Cell failed{.cuts = true,
                                 .figure = {},
                                 .failure = Failure{Failure::Kind::ZeroDivide,
                                                    "Floating point division by zero", Input::hours,
                                                    4, 0}};
    // Value-initialised, which leaves cuts false and both optionals empty: the cell of a thickness
    // outside the model's range.
    const catalogue::Cell notCut{};
    using Marks = std::array<bool, 5>;

    // The lowest figure, 3,77, stands at positions 1 and 3, and both are marked. The failed cell
    // between them neither wins nor breaks the tie.
    catalogue::Row tie{20, {figureCell(3.85), figureCell(3.77), failed, figureCell(3.77), notCut}};
    EXPECT_EQ(catalogue::cheapest(tie), (Marks{false, true, false, true, false}));

    // Zero and negative figures are ordinary values here. -1,5 wins over 0, so the search may not
    // take zero as its floor or as a sign that nothing was found.
    catalogue::Row negative{20, {notCut, figureCell(0), figureCell(-1.5), failed, figureCell(2)}};
    EXPECT_EQ(catalogue::cheapest(negative), (Marks{false, false, true, false, false}));

    // With no figure in the row nothing is marked; Marks{} is five times false.
    catalogue::Row none{20, {notCut, failed, failed, notCut, notCut}};
    EXPECT_EQ(catalogue::cheapest(none), (Marks{}));
}

TEST(Cheapest, AtStartUpPrices)
{
    using Marks = std::array<bool, 5>;
    // Kept in a variable because row() returns a pointer into it. The pointers are dereferenced
    // unchecked below, which is sound for multiples of 5 from 5 to 100, the rows the table has.
    const catalogue::Comparison comparison = catalogue::compare(startUpConditions());
    // 3,77 against ЗОЛК-40's 3,85
    EXPECT_EQ(catalogue::cheapest(*comparison.row(20)), (Marks{false, false, false, false, true}));
    // ЗОЛК-40's 5,47 against ЗОЛК-50's 5,52
    EXPECT_EQ(catalogue::cheapest(*comparison.row(25)), (Marks{false, false, false, true, false}));
    // ЗОЛК-50 does not cut 5 mm
    EXPECT_EQ(catalogue::cheapest(*comparison.row(5)), (Marks{true, false, false, false, false}));
    EXPECT_EQ(catalogue::cheapest(*comparison.row(85)), (Marks{false, false, false, false, true}));
}

// The text lists the models from cheapest to dearest with their shown totals, leaving out those
// that do not cut the thickness: at 5 mm model 4 is missing, at 100 mm it stands alone. Figures
// print without trailing zeros, so 1,60 appears as 1,6.
TEST(Ranking, TextForTheModelList)
{
    const catalogue::Comparison comparison = catalogue::compare(startUpConditions());
    EXPECT_EQ(catalogue::rankingText(comparison, 20),
              "На 20 мм при ваших ценах: ЗОЛК-50 3,77 руб; ЗОЛК-40 3,85 руб; ЗОЛК-20 5,18 руб; "
              "ЗОЛК-30 5,52 руб; ЗОЛК-10 5,63 руб");
    EXPECT_EQ(catalogue::rankingText(comparison, 5),
              "На 5 мм при ваших ценах: ЗОЛК-10 1,31 руб; ЗОЛК-40 1,6 руб; ЗОЛК-20 1,75 руб; "
              "ЗОЛК-30 1,86 руб");
    EXPECT_EQ(catalogue::rankingText(comparison, 100),
              "На 100 мм при ваших ценах: ЗОЛК-50 243,05 руб");
    // A thickness without a row gives an empty text, not the heading with nothing after it.
    EXPECT_EQ(catalogue::rankingText(comparison, 7), "");
    EXPECT_EQ(catalogue::rankingText(comparison, 105), "");
}

// Overwrites one row of a real comparison, since start-up prices give no tie at 20 mm. The
// expected order is 2 (2), 4 (3,5), then 0 and 3, which both show 4 and so fall back to model
// order; an unstable sort could swap them.
TEST(Ranking, EqualShownFiguresInModelOrder)
{
    catalogue::Comparison comparison = catalogue::compare(startUpConditions());
    // Rows start at 5 mm and step by 5, so index 3 is 20 mm. The assertion below stops the test if
    // that layout changes, before the wrong row is overwritten.
    catalogue::Row &row = comparison.rows[3];
    ASSERT_EQ(row.thickness, 20);
    // models of the same figure keep their order; a failed total is left out
    row.cells[0] = figureCell(4);
    row.cells[1] = {.cuts = true,
                    .figure = {},
                    .failure = Failure{Failure::Kind::Overflow, "Floating point overflow",
                                       Input::torchlife, 6, 0}};
    row.cells[2] = figureCell(2);
    row.cells[3] = figureCell(4);
    row.cells[4] = figureCell(3.5);
    EXPECT_EQ(catalogue::ranking(comparison, 20), (std::vector<int>{2, 4, 0, 3}));
    EXPECT_EQ(catalogue::rankingText(comparison, 20),
              "На 20 мм при ваших ценах: ЗОЛК-30 2 руб; ЗОЛК-50 3,5 руб; ЗОЛК-10 4 руб; "
              "ЗОЛК-40 4 руб");
}

// One or more local conditions whose text cannot be read as a number. It separates what a cell
// reports, the first bad field reached, from what notNumbers reports, all the bad fields.
struct NotANumberCase
{
    const char *name;
    std::map<Input, std::string> changes;
    // Must be one of the keys of changes, because the expected message is built from its text with
    // at().
    Input named;                // what every cell names
    std::vector<Input> refused; // every local condition that is not a number
};

void PrintTo(const NotANumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class CompareNotANumber : public testing::TestWithParam<NotANumberCase>
{
};

// A local condition goes into the calculation of every cell, so one bad text leaves the whole
// table without figures. Cells that are not cut stay free of failures, since nothing is calculated
// for them.
TEST_P(CompareNotANumber, EveryCellNamesTheFirstFieldReadAndNothingIsRanked)
{
    const NotANumberCase &c = GetParam();
    catalogue::LocalConditions conditions = startUpConditions();
    for (const auto &[input, text] : c.changes)
        conditions[input] = text;
    const catalogue::Comparison comparison = catalogue::compare(conditions);
    // The message quotes the text exactly as typed. An empty field therefore gives '' followed by
    // the fixed words.
    const std::string message =
        "'" + c.changes.at(c.named) + "' is not a valid floating point value";
    for (const catalogue::Row &row : comparison.rows) {
        for (const catalogue::Cell &cell : row.cells) {
            EXPECT_FALSE(cell.figure);
            if (!cell.cuts) {
                EXPECT_FALSE(cell.failure);
                continue;
            }
            ASSERT_TRUE(cell.failure) << row.thickness << " mm";
            EXPECT_EQ(cell.failure->kind, Failure::Kind::NotANumber);
            EXPECT_EQ(cell.failure->lastRead, c.named);
            EXPECT_EQ(cell.failure->message, message);
            // The stop comes while inputs are still being read, before any result has been
            // written.
            EXPECT_EQ(cell.failure->written, 0);
        }
    }
    // notNumbers looks at the conditions alone, without a comparison, and goes on past the first
    // bad one.
    EXPECT_EQ(catalogue::notNumbers(conditions), c.refused);
    EXPECT_EQ(catalogue::rankingText(comparison, 20), "");
    EXPECT_EQ(catalogue::cheapest(*comparison.row(20)), (std::array<bool, 5>{}));
}

// Each local condition has a case of its own, with a different way of being wrong: a unit after
// the number, an empty text, a letter O for a zero, a percent sign, a full stop where a comma is
// expected, a doubled comma and a lone minus. The last case sets two bad texts: the calculation
// reads the utilisation before the nozzle price, so the cells name only the former.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareNotANumber,
    testing::Values(
        NotANumberCase{
            "ElectricityPrice", {{Input::price, "150 коп"}}, Input::price, {Input::price}},
        NotANumberCase{"HoursEmpty", {{Input::hours, ""}}, Input::hours, {Input::hours}},
        NotANumberCase{"Utilisation", {{Input::util, "3O"}}, Input::util, {Input::util}},
        NotANumberCase{
            "ElectricityUtilisation", {{Input::eutil, "35%"}}, Input::eutil, {Input::eutil}},
        NotANumberCase{
            "CathodePrice", {{Input::cathcost, "69.62"}}, Input::cathcost, {Input::cathcost}},
        NotANumberCase{
            "NozzlePrice", {{Input::nozcost, "79,,65"}}, Input::nozcost, {Input::nozcost}},
        NotANumberCase{
            "TorchLife", {{Input::torchlife, "-"}}, Input::torchlife, {Input::torchlife}},
        // the cells stop at the first read; the list names both, in the window's order
        NotANumberCase{"NozzleAndUtilisation",
                       {{Input::nozcost, "x"}, {Input::util, "y"}},
                       Input::util,
                       {Input::util, Input::nozcost}}),
    [](const testing::TestParamInfo<NotANumberCase> &info) {
        return std::string(info.param.name);
    });

// Conditions that are all proper numbers but make the arithmetic fail, with the exact place where
// the calculation must stop.
struct ArithmeticCase
{
    const char *name;
    std::map<Input, std::string> changes;
    int model;
    int thickness;
    Failure::Kind kind;
    Input lastRead;
    // Counts reads, not distinct fields: the cathode length is the last input read both after 11
    // reads and after 13. Changing the order or number of reads in the calculation changes these
    // values.
    int reads;
    // Results already written when the calculation stopped. It is 0 where no total was reached.
    int written;
    const char *total; // nullptr: no figure
};

void PrintTo(const ArithmeticCase &c, std::ostream *os)
{
    *os << c.name;
}

class CompareArithmeticFailure : public testing::TestWithParam<ArithmeticCase>
{
};

// Checks both outcomes of a stopped calculation: a stop before the total leaves no figure at all,
// while a stop after it leaves a figure with the total alone.
TEST_P(CompareArithmeticFailure, CellSaysWhereItStopped)
{
    const ArithmeticCase &c = GetParam();
    catalogue::LocalConditions conditions = startUpConditions();
    for (const auto &[input, text] : c.changes)
        conditions[input] = text;
    // Rules out the other kind of failure first: each text is a valid number, even 1E4932, so
    // whatever stops the cell is arithmetic.
    EXPECT_EQ(catalogue::notNumbers(conditions), std::vector<Input>{});
    const catalogue::Comparison comparison = catalogue::compare(conditions);
    const catalogue::Cell &cell = cellOf(comparison, c.model, c.thickness);
    ASSERT_TRUE(cell.failure);
    EXPECT_EQ(cell.failure->kind, c.kind);
    EXPECT_EQ(cell.failure->lastRead, c.lastRead);
    EXPECT_EQ(cell.failure->reads, c.reads);
    EXPECT_EQ(cell.failure->written, c.written);
    if (c.total) {
        ASSERT_TRUE(cell.figure);
        EXPECT_EQ(cell.figure->total, c.total);
        // The sheet time and the daily figure come after the sheet's cost, so a stop there leaves
        // both empty although the total is present.
        EXPECT_FALSE(cell.figure->sheetTime);
        EXPECT_FALSE(cell.figure->perDay);
    } else {
        EXPECT_FALSE(cell.figure);
    }
}

// The extremes aim at different limits. Extended reaches about 1,19E4932: 6490 / (0,54 × 1E-4930)
// is about 1,2E4934 and 1E4932 / 0,75 is 1,33E4932, so both shares overflow at once. At 95 mm the
// same cathode price gets through its share and fails later, at the total. 1E30 fits a double
// easily, so its failure is an invalid operation in rounding, not an overflow. With 1E16 the total
// is 1,33E16 and still rounds, but 65,5 times that, about 8,7E17, does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareArithmeticFailure,
    testing::Values(
        // no metres cut: the apparatus share divides by zero once the hours are read
        ArithmeticCase{"UtilisationZero",
                       {{Input::util, "0"}},
                       2,
                       20,
                       Failure::Kind::ZeroDivide,
                       Input::hours,
                       4,
                       0,
                       nullptr},
        ArithmeticCase{"TorchLifeZero",
                       {{Input::torchlife, "0"}},
                       0,
                       5,
                       Failure::Kind::ZeroDivide,
                       Input::torchlife,
                       6,
                       0,
                       nullptr},
        ArithmeticCase{"TorchShareBeyondExtended",
                       {{Input::torchlife, "1E-4930"}},
                       4,
                       100,
                       Failure::Kind::Overflow,
                       Input::torchlife,
                       6,
                       0,
                       nullptr},
        // only the shortest cut per cathode, 0,75 m, takes the cathode share beyond the range
        ArithmeticCase{"CathodeShareBeyondExtended",
                       {{Input::cathcost, "1E4932"}},
                       4,
                       100,
                       Failure::Kind::Overflow,
                       Input::cathlen,
                       11,
                       0,
                       nullptr},
        ArithmeticCase{"TotalBeyondDouble",
                       {{Input::cathcost, "1E4932"}},
                       4,
                       95,
                       Failure::Kind::Overflow,
                       Input::cathlen,
                       13,
                       0,
                       nullptr},
        ArithmeticCase{"TotalTooLargeToRound",
                       {{Input::cathcost, "1E30"}},
                       1,
                       20,
                       Failure::Kind::InvalidOperation,
                       Input::cathlen,
                       13,
                       0,
                       nullptr},
        // the total is shown, the sheet's cost (65,5 times as much) is too large to round
        ArithmeticCase{"SheetCostTooLargeToRound",
                       {{Input::cathcost, "1E16"}},
                       4,
                       100,
                       Failure::Kind::InvalidOperation,
                       Input::thickness,
                       14,
                       2,
                       "1,33333333333335E16"}),
    [](const testing::TestParamInfo<ArithmeticCase> &info) {
        return std::string(info.param.name);
    });

// The same cathode price can break one cell and leave another whole. At 144 m per cathode 1E16
// adds only about 6,9E13 a metre, far below the limit, so that cell is complete down to its daily
// figure.
TEST(Compare, SheetCostTooLargeForSomeCellsOnly)
{
    // 1E16 roubles a cathode: a total above 1,4E15 leaves the sheet's cost too large to round
    catalogue::LocalConditions conditions = startUpConditions();
    conditions[Input::cathcost] = "1E16";
    const catalogue::Comparison comparison = catalogue::compare(conditions);
    const catalogue::Cell &longLived = cellOf(comparison, 0, 5); // 144 m per cathode
    ASSERT_TRUE(longLived.figure);
    EXPECT_FALSE(longLived.failure);
    EXPECT_TRUE(longLived.figure->perDay);
    // a figure shown with a failure after it still ranks
    const std::vector<int> at100 = catalogue::ranking(comparison, 100);
    EXPECT_EQ(at100, std::vector<int>{4});
}

// Tests Failure::inputs, which differs from lastRead. With a utilisation of 0 the last input read
// is the hours, but the set names the utilisation, the field that made the divisor zero.
TEST(Compare, FailureNamesTheInputsOfItsStep)
{
    // What the window would name for the same calculation: the fields to check.
    const auto namedBy = [](Input input, const char *text, int model, int thickness) {
        catalogue::LocalConditions conditions = startUpConditions();
        conditions[input] = text;
        // Takes a copy on purpose. The comparison is a temporary that is gone at the end of this
        // statement, and a reference from cellOf would then dangle.
        const catalogue::Cell cell = cellOf(catalogue::compare(conditions), model, thickness);
        // No failure gives a set with every bit on, which equals none of the expected sets, not
        // even the empty one expected for a text that is not a number.
        return cell.failure ? cell.failure->inputs : ~calc::InputSet(0);
    };
    // a divisor of zero: no metres cut per hour, a torch that never lasts
    EXPECT_EQ(namedBy(Input::util, "0", 2, 20), calc::bit(Input::util));
    EXPECT_EQ(namedBy(Input::torchlife, "0", 0, 5), calc::bit(Input::torchlife));
    // a value far too large
    EXPECT_EQ(namedBy(Input::cathcost, "1E4932", 4, 100), calc::bit(Input::cathcost));
    // a text that is not a number names its field by where it stopped, not by its step
    EXPECT_EQ(namedBy(Input::price, "x", 3, 20), 0u);
}

// One trial calculation of a single cell. A total and a failure may both be expected, when the
// calculation stops after the total has been shown.
struct TrialCase
{
    const char *name;
    int model;
    int thickness;
    // Any input may be replaced, a catalogue text such as the speed as well as a local condition.
    // nullopt runs the cell as it is.
    std::optional<catalogue::Replacement> replaced;
    const char *total; // nullptr: no figure
    std::optional<Failure::Kind> failure;
};

void PrintTo(const TrialCase &c, std::ostream *os)
{
    *os << c.name;
}

class TryCell : public testing::TestWithParam<TrialCase>
{
};

// A trial is the main window's own calculation with the cell's texts in its fields and the one
// text replaced, and keeps the total that calculation shows the shares of.
TEST_P(TryCell, IsTheWindowsCalculationWithOneTextReplaced)
{
    const TrialCase &c = GetParam();
    const catalogue::Trial trial =
        catalogue::tryCell(startUpConditions(), c.model, c.thickness, c.replaced);
    EXPECT_TRUE(trial.cell.cuts);
    // Both sides are optionals, so this also checks that no failure appears where none is
    // expected.
    EXPECT_EQ(trial.cell.failure ? std::optional(trial.cell.failure->kind) : std::nullopt,
              c.failure);
    ASSERT_EQ(bool(trial.cell.figure), c.total != nullptr);
    // The unrounded total is present exactly when the figure is, even if the calculation fails
    // later on.
    ASSERT_EQ(bool(trial.unrounded), c.total != nullptr);
    if (!c.total)
        return;
    EXPECT_EQ(trial.cell.figure->total, c.total);

    // Repeats the trial on a sheet that also keeps the unrounded total. The replacement has to
    // come after the choices, which fill in the catalogue texts and would otherwise overwrite it.
    TotalSheet window = windowAfterChoosing(c.model, c.thickness, startUpConditions());
    if (c.replaced)
        window.inputs[c.replaced->input] = c.replaced->text;
    // A case that stops after its total throws here too. The exception is swallowed because the
    // results written before it stay on the sheet, and those are what is compared.
    try {
        calc::calculate(window);
    } catch (const calc::FloatFailure &) {
    }
    EXPECT_EQ(window.results[calc::Result::metreCost], c.total);
    ASSERT_TRUE(window.total);
    // Exact equality, without a tolerance: the trial must do the same arithmetic in the same order
    // as the window, not merely come close.
    EXPECT_EQ(trial.unrounded, window.total);
}

// A free electricity trial gives 184,72, the same as comparing with that price in the conditions.
// A shorter cathode length raises two shares, those of the cathode and the nozzle: 3,20 × (30 / 27
// - 1) is 0,36, hence 5,88. A length of 0 makes their divisor zero, so no total is reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, TryCell,
    testing::Values(TrialCase{"NothingReplaced", 2, 20, std::nullopt, "5,52", std::nullopt},
                    // 0,26 more, as a speed a tenth lower makes it
                    TrialCase{"ReferenceInput", 2, 20,
                              catalogue::Replacement{Input::speed, "11,25"}, "5,78", std::nullopt},
                    TrialCase{"LocalCondition", 4, 100, catalogue::Replacement{Input::price, "0"},
                              "184,72", std::nullopt},
                    // 5,52 + (2,32 + 0,88) × (30 / 27 - 1)
                    TrialCase{"Rounded", 2, 20, catalogue::Replacement{Input::cathlen, "27"},
                              "5,88", std::nullopt},
                    TrialCase{"StoppedBeforeTheTotal", 2, 20,
                              catalogue::Replacement{Input::cathlen, "0"}, nullptr,
                              Failure::Kind::ZeroDivide},
                    // the total is shown, the sheet's cost is too large to round
                    TrialCase{"StoppedAfterTheTotal", 4, 100,
                              catalogue::Replacement{Input::cathcost, "1E16"},
                              "1,33333333333335E16", Failure::Kind::InvalidOperation}),
    [](const testing::TestParamInfo<TrialCase> &info) { return std::string(info.param.name); });

// A pair without a cell gives an empty trial, not an exception, unlike cellOf in these tests.
TEST(TryCell, NoTrialWhereTheModelDoesNotCut)
{
    const catalogue::LocalConditions conditions = startUpConditions();
    // In order: thinner than the model's first thickness, thicker than its last, an index past the
    // last model, a negative index, and a thickness between two rows. The first pair is spelled
    // out because the list's element type is deduced from it; bare braces alone would not compile.
    for (const auto &[model, thickness] : {std::pair{4, 5}, {0, 45}, {5, 20}, {-1, 20}, {2, 22}}) {
        const catalogue::Trial trial = catalogue::tryCell(conditions, model, thickness);
        EXPECT_FALSE(trial.cell.cuts) << model << " at " << thickness << " mm";
        EXPECT_FALSE(trial.cell.figure);
        EXPECT_FALSE(trial.unrounded);
    }
}

// One input of one cell and the text the calculation would read for it; nullopt where there is no
// such cell.
struct CellTextCase
{
    const char *name;
    int model;
    int thickness;
    Input input;
    std::optional<std::string> text;
};

void PrintTo(const CellTextCase &c, std::ostream *os)
{
    *os << c.name;
}

class CellText : public testing::TestWithParam<CellTextCase>
{
};

TEST_P(CellText, IsWhatTheCellsCalculationReads)
{
    const CellTextCase &c = GetParam();
    catalogue::LocalConditions conditions = startUpConditions();
    // Moved away from the start-up price of 150, so the case expecting 175 passes only if the text
    // comes from the conditions handed in.
    conditions[Input::price] = "175";
    EXPECT_EQ(catalogue::cellText(conditions, c.model, c.thickness, c.input), c.text);
}

// The text comes from one of four places: the model, the cutting mode for the thickness, the
// thickness itself or the local conditions. Where the model does not cut, even a local condition
// that is set gives nothing, because there is no cell to read it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellText,
    testing::Values(CellTextCase{"ModelsOwn", 3, 20, Input::devcost, "194110"},
                    CellTextCase{"CuttingMode", 4, 100, Input::cathlen, "0,75"},
                    CellTextCase{"Thickness", 4, 100, Input::thickness, "100"},
                    CellTextCase{"LocalCondition", 0, 5, Input::price, "175"},
                    CellTextCase{"StartUpLocalCondition", 0, 5, Input::torchlife, "360"},
                    CellTextCase{"NotCut", 4, 5, Input::price, std::nullopt},
                    CellTextCase{"NoSuchModel", 5, 20, Input::power, std::nullopt}),
    [](const testing::TestParamInfo<CellTextCase> &info) { return std::string(info.param.name); });

// Goes through all inputs, so a new one has to be placed in a group. Indexing with any input
// outside localInputs throws, which keeps a catalogue value from slipping into the local
// conditions.
TEST(LocalConditions, HoldOnlyTheSevenLocalInputs)
{
    catalogue::LocalConditions conditions;
    for (Input input : calc::allInputs) {
        const bool local =
            std::ranges::find(catalogue::localInputs, input) != catalogue::localInputs.end();
        if (local)
            EXPECT_NO_THROW(conditions[input] = "1") << calc::nameOf(input);
        else
            EXPECT_THROW(conditions[input], std::out_of_range) << calc::nameOf(input);
    }
    // The 1 is the thickness, which belongs to neither list. The sum fails if an input is added to
    // allInputs without joining a group.
    EXPECT_EQ(catalogue::localInputs.size() + catalogue::referenceInputs.size() + 1,
              calc::allInputs.size());
}

// catalogueText answers only for the inputs the catalogue sets. The model's own texts also need a
// thickness it cuts: the power of model 0 is given at 20 mm but not at 45 or 22. Local conditions
// and the thickness give nullopt, as do model indexes outside the list.
TEST(Catalogue, TextsTheComparisonUses)
{
    EXPECT_EQ(catalogue::catalogueText(4, 100, Input::speed), "0,5");
    EXPECT_EQ(catalogue::catalogueText(4, 100, Input::cathlen), "0,75");
    EXPECT_EQ(catalogue::catalogueText(4, 10, Input::devcost), "249570");
    EXPECT_EQ(catalogue::catalogueText(0, 40, Input::torchcost), "2478");
    EXPECT_EQ(catalogue::catalogueText(3, 20, Input::power), "48");
    EXPECT_EQ(catalogue::catalogueText(4, 5, Input::speed), std::nullopt);
    EXPECT_EQ(catalogue::catalogueText(0, 45, Input::power), std::nullopt);
    EXPECT_EQ(catalogue::catalogueText(0, 22, Input::power), std::nullopt);
    EXPECT_EQ(catalogue::catalogueText(0, 20, Input::price), std::nullopt);
    EXPECT_EQ(catalogue::catalogueText(0, 20, Input::thickness), std::nullopt);
    EXPECT_EQ(catalogue::catalogueText(5, 20, Input::power), std::nullopt);
    EXPECT_EQ(catalogue::catalogueText(-1, 20, Input::power), std::nullopt);
}

// Texts in a window, compared with the catalogue's for one model and thickness, and the fields
// that must be reported, in the order they must come.
struct DifferingCase
{
    const char *name;
    int model;
    int thickness;
    std::map<Input, std::string> changes; // to the start-up window's texts
    std::vector<Input> differing;
};

void PrintTo(const DifferingCase &c, std::ostream *os)
{
    *os << c.name;
}

class DifferingFromCatalogue : public testing::TestWithParam<DifferingCase>
{
};

// The chosen model and thickness are passed separately from the window's texts, so a case can hold
// the texts of one choice against the catalogue entry of another.
TEST_P(DifferingFromCatalogue, NamesTheReferenceFieldsOfAnotherValue)
{
    const DifferingCase &c = GetParam();
    // Starts out with the texts of model 2 at 20 mm, which is why that choice without changes
    // reports nothing.
    FakeSheet window;
    for (const auto &[input, text] : c.changes)
        window.inputs[input] = text;
    EXPECT_EQ(catalogue::differingFromCatalogue(c.model, c.thickness, window.inputs), c.differing);
}

// Values are compared, not spellings: 30,0 equals 30 and a leading zero makes no difference,
// whereas a text that is no number counts as differing. In the case with the 25 mm cutting mode
// the three model texts match, leaving only speed and cathode length. A thickness the model does
// not cut has no catalogue entry to compare with, so the list is empty although the window holds
// another model's texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, DifferingFromCatalogue,
    testing::Values(
        DifferingCase{"StartUp", 2, 20, {}, {}},
        DifferingCase{
            "SameValueOtherText", 2, 20, {{Input::power, "30,0"}, {Input::devcost, "0145730"}}, {}},
        DifferingCase{"LocalConditionsAreNotCompared", 2, 20, {{Input::price, "1"}}, {}},
        DifferingCase{"PowerAndTorch",
                      2,
                      20,
                      {{Input::power, "31"}, {Input::torchcost, "3000"}},
                      {Input::power, Input::torchcost}},
        DifferingCase{"ApparatusNotANumber", 2, 20, {{Input::devcost, "дорого"}}, {Input::devcost}},
        // the model choice writes the 25 mm cutting mode with 20 mm selected
        DifferingCase{"Z40AfterItsModelChoice",
                      3,
                      20,
                      {{Input::power, "48"},
                       {Input::devcost, "194110"},
                       {Input::torchcost, "2950"},
                       {Input::speed, "19"},
                       {Input::cathlen, "28,5"}},
                      {Input::speed, Input::cathlen}},
        DifferingCase{
            "OtherModelsValues",
            4,
            20,
            {},
            {Input::power, Input::devcost, Input::torchcost, Input::speed, Input::cathlen}},
        DifferingCase{"ThicknessTheModelDoesNotCut", 4, 5, {}, {}}),
    [](const testing::TestParamInfo<DifferingCase> &info) { return std::string(info.param.name); });

} // namespace
