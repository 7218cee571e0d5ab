// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "catalogue/choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What choosing one model must give. The fields items, first and last describe its thickness list,
// rows is the number of rows shown, and selected is the zero-based item chosen along with the
// model. The figures are texts with a decimal comma and are compared as texts.
struct ModelRow
{
    int index;
    const char *name;
    std::size_t items;
    const char *first;
    const char *last;
    int rows;
    int selected;
    const char *power, *speed, *length, *devcost, *torchcost, *nozzle, *torch;
};

void PrintTo(const ModelRow &r, std::ostream *os)
{
    *os << r.name;
}

class ModelChoiceWrites : public testing::TestWithParam<ModelRow>
{
};

TEST_P(ModelChoiceWrites, TheModelsReferenceValues)
{
    const ModelRow &r = GetParam();
    EXPECT_EQ(catalogue::models[r.index].name, r.name);
    const auto choice = catalogue::chooseModel(r.index);
    // The ASSERT lines end the test on failure, because the lines after them dereference the
    // optional and index into the list, which is undefined when either is empty.
    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->thicknesses.size(), r.items);
    EXPECT_EQ(choice->thicknesses.front(), r.first);
    EXPECT_EQ(choice->thicknesses.back(), r.last);
    EXPECT_EQ(choice->rowsShown, r.rows);
    EXPECT_EQ(choice->thicknessSelected, r.selected);
    // Wherever the list starts, the selected item is 20 mm: item 3 where it runs 5, 10, 15, 20,
    // and item 2 where it starts at 10.
    EXPECT_EQ(choice->thicknesses[r.selected], "20");
    EXPECT_EQ(choice->power, r.power);
    EXPECT_EQ(choice->speed, r.speed);
    EXPECT_EQ(choice->length, r.length);
    EXPECT_EQ(choice->devcost, r.devcost);
    EXPECT_EQ(choice->torchcost, r.torchcost);
    EXPECT_EQ(choice->nozzle, r.nozzle);
    EXPECT_EQ(choice->torch, r.torch);
    // The speed and cut length always belong to the thickness the choice selects.
    const auto mode = catalogue::chooseThickness(r.index, choice->thicknessSelected);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->speed, choice->speed);
    EXPECT_EQ(mode->length, choice->length);
}

// The last row expects 20 rows shown for 19 items, so the two counts are not interchangeable; in
// the other four rows they agree.
INSTANTIATE_TEST_SUITE_P(Models, ModelChoiceWrites,
                         testing::Values(ModelRow{0, "ЗОЛК-10", 8, "5", "40", 8, 3, "20", "8,5",
                                                  "30", "97350", "2478", "НЗ-15", "ТР-15"},
                                         ModelRow{1, "ЗОЛК-20", 10, "5", "50", 10, 3, "24", "12,5",
                                                  "30", "118000", "2950", "НЗ-25", "ТР-25"},
                                         ModelRow{2, "ЗОЛК-30", 10, "5", "50", 10, 3, "30", "12,5",
                                                  "30", "145730", "2950", "НЗ-25", "ТР-25"},
                                         // the 20 mm mode, not the 25 mm one ("19", "28,5")
                                         ModelRow{3, "ЗОЛК-40", 16, "5", "80", 16, 3, "48", "27",
                                                  "40,5", "194110", "2950", "НЗ-25", "ТР-25"},
                                         // the 20 mm mode, not the rounded "32", "48"
                                         ModelRow{4, "ЗОЛК-50", 19, "10", "100", 20, 2, "60",
                                                  "32,2", "48,3", "249570", "6490", "НЗ-35",
                                                  "ТР-35"}));

TEST(ModelChoice, ItemsRunInStepsOfFive)
{
    const auto choice = catalogue::chooseModel(4);
    ASSERT_TRUE(choice);
    std::vector<std::string> expected;
    // From 10 to 100 in steps of 5 makes 19 texts, the item count expected of this model above.
    for (int mm = 10; mm <= 100; mm += 5)
        expected.push_back(std::to_string(mm));
    EXPECT_EQ(choice->thicknesses, expected);
}

TEST(ModelChoice, NoSelectionChangesNothing)
{
    // One before the first index, one just past the last of the five models and one far beyond.
    // The streamed index tells which of them failed.
    for (int index : {-1, 5, 100})
        EXPECT_FALSE(catalogue::chooseModel(index)) << index;
}

// The cutting-mode table as the reference gives it: per thickness, the speed and the cut
// length of each model column; an empty cell where the model's list has no such thickness.
struct Mode
{
    // Null marks an empty cell. Empty braces in the table leave both members null, and everyMode()
    // looks at speed alone, so a filled cell must have its speed.
    const char *speed = nullptr;
    const char *length = nullptr;
};

struct ModeTableRow
{
    int thickness;   // mm
    // Four columns serve five models, because the second holds the modes of two. columnOf in
    // everyMode() maps a model to its column.
    Mode columns[4]; // "ЗОЛК-10", "ЗОЛК-20" and "ЗОЛК-30", "ЗОЛК-40", "ЗОЛК-50"
};

// clang-format off
const ModeTableRow modeTable[] = {
//   mm   ЗОЛК-10         ЗОЛК-20, -30      ЗОЛК-40            ЗОЛК-50
    {5,   {{"32", "144"}, {"37", "88,8"},   {"65", "97,5"},    {}}},
    {10,  {{"23", "90"},  {"27", "64"},     {"50", "75"},      {"67", "100"}}},
    {15,  {{"15", "54"},  {"18", "43,2"},   {"35", "52,5"},    {"48,5", "72,5"}}},
    {20,  {{"8,5", "30"}, {"12,5", "30"},   {"27", "40,5"},    {"32,2", "48,3"}}},
    {25,  {{"5", "18"},   {"8,5", "20,4"},  {"19", "28,5"},    {"22", "33"}}},
    {30,  {{"3,3", "12"}, {"6", "14"},      {"14", "21"},      {"15,3", "22,95"}}},
    {35,  {{"2", "7"},    {"4", "9,6"},     {"9,5", "14,25"},  {"11", "16,5"}}},
    {40,  {{"1", "3"},    {"2,5", "6"},     {"7,7", "11,55"},  {"8,5", "12,75"}}},
    {45,  {{},            {"1,5", "3,6"},   {"6,1", "9,15"},   {"7", "10"}}},
    {50,  {{},            {"1", "1,2"},     {"5", "7,5"},      {"5,5", "8,25"}}},
    {55,  {{},            {},               {"4,15", "6,23"},  {"4,5", "7"}}},
    {60,  {{},            {},               {"3,3", "4,95"},   {"4", "6"}}},
    {65,  {{},            {},               {"2,8", "4,2"},    {"3,48", "5,2"}}},
    {70,  {{},            {},               {"2,1", "3,15"},   {"3", "4,5"}}},
    {75,  {{},            {},               {"1,4", "2,1"},    {"2,62", "3,85"}}},
    {80,  {{},            {},               {"0,7", "1,05"},   {"2,2", "3,3"}}},
    {85,  {{},            {},               {},                {"1,85", "2,75"}}},
    {90,  {{},            {},               {},                {"1,5", "2,25"}}},
    {95,  {{},            {},               {},                {"1", "1,5"}}},
    {100, {{},            {},               {},                {"0,5", "0,75"}}},
};
// clang-format on

struct ModeRow
{
    int model;
    // The place in the model's own list, not the row of modeTable: 10 mm is item 0 for model 4 but
    // item 1 for model 0.
    int thicknessIndex;
    std::string thickness;
    const char *speed;
    const char *length;
};

void PrintTo(const ModeRow &r, std::ostream *os)
{
    *os << catalogue::models[r.model].name << " " << r.thickness << " mm";
}

// Every filled cell of the table, for each model of its column, numbered by its place in
// the model's thickness list.
std::vector<ModeRow> everyMode()
{
    // Indexed by model: models 1 and 2 both read column 1. A new model needs an entry here and a
    // higher bound in the loop below.
    constexpr int columnOf[] = {0, 1, 1, 2, 3};
    std::vector<ModeRow> rows;
    for (int model = 0; model < 5; ++model) {
        int index = 0;
        for (const ModeTableRow &row : modeTable) {
            const Mode &mode = row.columns[columnOf[model]];
            // The index grows with filled cells alone, so it is 0 at the model's first thickness.
            // Model 0 gets 0 to 7 for 5 to 40 mm; model 4 skips the empty 5 mm cell and gets 0 to
            // 18 for 10 to 100 mm. The five models together give 8 + 10 + 10 + 16 + 19 = 63 rows.
            if (mode.speed)
                rows.push_back(
                    {model, index++, std::to_string(row.thickness), mode.speed, mode.length});
        }
    }
    return rows;
}

class ThicknessChoiceWrites : public testing::TestWithParam<ModeRow>
{
};

TEST_P(ThicknessChoiceWrites, SpeedAndCutLength)
{
    const ModeRow &r = GetParam();
    const auto choice = catalogue::chooseModel(r.model);
    ASSERT_TRUE(choice);
    // Ties the item number to its thickness before the mode is looked up by that number, so a
    // shifted list shows up as such. A number past the end makes at() throw.
    EXPECT_EQ(choice->thicknesses.at(r.thicknessIndex), r.thickness);
    const auto mode = catalogue::chooseThickness(r.model, r.thicknessIndex);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->speed, r.speed);
    EXPECT_EQ(mode->length, r.length);
}

// No name generator is given, so GoogleTest numbers these cases, and PrintTo above supplies the
// model and thickness in a failure.
INSTANTIATE_TEST_SUITE_P(EveryRow, ThicknessChoiceWrites, testing::ValuesIn(everyMode()));

TEST(ThicknessChoice, SecondAndThirdModelsShareTheirModes)
{
    // Both lists hold ten items, so 0 to 9 covers them. The results are dereferenced unchecked, so
    // the bound must not go past either list.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(catalogue::chooseThickness(1, k)->speed, catalogue::chooseThickness(2, k)->speed);
        EXPECT_EQ(catalogue::chooseThickness(1, k)->length,
                  catalogue::chooseThickness(2, k)->length);
    }
}

TEST(ThicknessChoice, OutsideTheListsChangesNothing)
{
    EXPECT_FALSE(catalogue::chooseThickness(-1, 3));
    EXPECT_FALSE(catalogue::chooseThickness(5, 3));
    EXPECT_FALSE(catalogue::chooseThickness(2, -1));
    // The first index past the end: eight items are numbered 0 to 7.
    EXPECT_FALSE(catalogue::chooseThickness(0, 8));  // "ЗОЛК-10" ends at 40 mm
    EXPECT_FALSE(catalogue::chooseThickness(4, 19)); // "ЗОЛК-50" has 19 items
    // The last of 16 items, 80 mm, is still inside the list.
    EXPECT_TRUE(catalogue::chooseThickness(3, 15));
}

} // namespace
