// SPDX-License-Identifier: MIT
#include "catalogue/choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->thicknesses.size(), r.items);
    EXPECT_EQ(choice->thicknesses.front(), r.first);
    EXPECT_EQ(choice->thicknesses.back(), r.last);
    EXPECT_EQ(choice->rowsShown, r.rows);
    EXPECT_EQ(choice->thicknessSelected, r.selected);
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
    for (int mm = 10; mm <= 100; mm += 5)
        expected.push_back(std::to_string(mm));
    EXPECT_EQ(choice->thicknesses, expected);
}

TEST(ModelChoice, NoSelectionChangesNothing)
{
    for (int index : {-1, 5, 100})
        EXPECT_FALSE(catalogue::chooseModel(index)) << index;
}

struct ModeRow
{
    int model;
    int thicknessIndex;
    const char *thickness;
    const char *speed;
    const char *length;
};

void PrintTo(const ModeRow &r, std::ostream *os)
{
    *os << catalogue::models[r.model].name << " " << r.thickness << " mm";
}

class ThicknessChoiceWrites : public testing::TestWithParam<ModeRow>
{
};

TEST_P(ThicknessChoiceWrites, SpeedAndCutLength)
{
    const ModeRow &r = GetParam();
    const auto choice = catalogue::chooseModel(r.model);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->thicknesses.at(r.thicknessIndex), r.thickness);
    const auto mode = catalogue::chooseThickness(r.model, r.thicknessIndex);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->speed, r.speed);
    EXPECT_EQ(mode->length, r.length);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ThicknessChoiceWrites,
    testing::Values(ModeRow{0, 0, "5", "32", "144"}, ModeRow{0, 7, "40", "1", "3"},
                    ModeRow{1, 4, "25", "8,5", "20,4"}, ModeRow{2, 9, "50", "1", "1,2"},
                    ModeRow{3, 4, "25", "19", "28,5"}, ModeRow{3, 10, "55", "4,15", "6,23"},
                    ModeRow{3, 15, "80", "0,7", "1,05"}, ModeRow{4, 0, "10", "67", "100"},
                    ModeRow{4, 4, "30", "15,3", "22,95"}, ModeRow{4, 18, "100", "0,5", "0,75"}));

TEST(ThicknessChoice, SecondAndThirdModelsShareTheirModes)
{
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
    EXPECT_FALSE(catalogue::chooseThickness(0, 8));  // "ЗОЛК-10" ends at 40 mm
    EXPECT_FALSE(catalogue::chooseThickness(4, 19)); // "ЗОЛК-50" has 19 items
    EXPECT_TRUE(catalogue::chooseThickness(3, 15));
}

} // namespace
