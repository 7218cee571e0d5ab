// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// What the comparison says of its cells, of its failures, of what its figures are based on and
// of what keeps them from being computed, in the window's words: the texts the comparison
// window shows today, read off the running window.
#include "catalogue/comparison_words.h"

#include "calc/cost.h"
#include "catalogue/comparison.h"
#include "tests/local_conditions.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

using calc::bit;
using calc::Input;
using catalogue::Failure;

namespace {

using Changes = std::map<Input, std::string>; // to the start-up local conditions

// The window's line naming the fields to check for each set the cases name, as the window
// writes it (in the order of the Tab key, three at most); any other set names itself, so
// that a case naming other fields fails.
std::string windowsCheckLine(calc::InputSet fields)
{
    // The union of the bits of localInputs. It serves as the key of the last entry, the line a
    // failure gets when its set holds all the local fields, as in FailedRightAfterItsTotal, where
    // the cathode price is 1E16.
    calc::InputSet local = 0;
    for (Input input : catalogue::localInputs)
        local |= bit(input);
    // The keys are bit masks, so the order in which a key joins its bits does not matter, but the
    // order inside the text does: hours with nozcost lists the nozzle price first, since the Tab
    // key reaches it first. The map is built on the first call and kept, so a new case with
    // another set of fields needs its own entry here.
    static const std::map<calc::InputSet, std::string> lines = {
        {0, ""},
        {bit(Input::price), "Проверьте: «Стоимость электроэнергии»"},
        {bit(Input::hours), "Проверьте: «Количество рабочих часов в день»"},
        {bit(Input::util), "Проверьте: «Коэфф. использования рабочего времени резчиком»"},
        {bit(Input::eutil), "Проверьте: «Коэфф. использования электроэнергии»"},
        {bit(Input::torchlife), "Проверьте: «Ресурс плазмотрона»"},
        {bit(Input::speed), "Проверьте: «Скорость резки»"},
        {bit(Input::hours) | bit(Input::util),
         "Проверьте: «Количество рабочих часов в день», «Коэфф. использования рабочего времени "
         "резчиком»"},
        {bit(Input::torchlife) | bit(Input::util),
         "Проверьте: «Ресурс плазмотрона», «Коэфф. использования рабочего времени резчиком»"},
        {bit(Input::hours) | bit(Input::nozcost),
         "Проверьте: «Стоимость сопла НЗ-25», «Количество рабочих часов в день»"},
        {local, "Проверьте: «Стоимость катода ЭЛ-07», «Стоимость сопла НЗ-25», «Ресурс "
                "плазмотрона» и др."},
    };
    // The match is exact. A set with one bit too many, such as util together with speed where util
    // alone is due, finds nothing, and so the tests notice fields that should have been left out.
    const auto found = lines.find(fields);
    // The fallback has the mask as a decimal number. It equals no expected text, so the comparison
    // fails and its message shows which set was asked for.
    return found != lines.end() ? found->second : "(fields " + std::to_string(fields) + ")";
}

// The window's words at start-up, ЗОЛК-30 chosen.
catalogue::ComparisonWords startUpWords()
{
    // Each text test starts from these words, so changing one of them changes the expected strings
    // of many cases below. The function returns a fresh object, which lets a test alter its own
    // copy.
    catalogue::ComparisonWords words;
    // Each field has a caption and a unit. The captions begin with a capital, as they stand
    // between quotation marks in the failure texts; the basis line has the same captions with a
    // small first letter, followed by the value and the unit.
    words.local = {
        {Input::price, {"Стоимость электроэнергии", "коп./кВт*ч"}},
        {Input::hours, {"Количество рабочих часов в день", "час"}},
        {Input::util, {"Коэфф. использования рабочего времени резчиком", "%"}},
        {Input::eutil, {"Коэфф. использования электроэнергии", "%"}},
        {Input::cathcost, {"Стоимость катода ЭЛ-07", "руб"}},
        {Input::nozcost, {"Стоимость сопла НЗ-25", "руб"}},
        {Input::torchlife, {"Ресурс плазмотрона", "час"}},
    };
    // The unit after the sheet time in a cell's tip, as in "2,25 час"; the next one follows the
    // throughput, as in "16,67 тонн/день". Neither is taken from the units of the local fields
    // above.
    words.sheetTimeUnit = "час";
    words.perDayUnit = "тонн/день";
    // The nozzle, torch and model go into the closing sentence of the basis line. The captions
    // above carry the nozzle's designation in a string of their own, so a change of model has to
    // change both.
    words.nozzle = "НЗ-25";
    words.torch = "ТР-25";
    words.model = "ЗОЛК-30";
    // This order differs from the one in which the basis line lists the conditions, which begins
    // with the electricity price. It decides how noRankingText names several fields: nozcost comes
    // before hours, and hours before eutil.
    words.keyboardOrder = {Input::cathcost, Input::nozcost, Input::torchlife, Input::price,
                           Input::hours,    Input::util,    Input::eutil};
    // A callback: the functions under test choose the set of fields and hand it over, and the line
    // that comes back ends their text. What the tests check is therefore the choice of the set,
    // while the wording after the failure's name comes from the table above.
    words.fieldsToCheck = windowsCheckLine;
    return words;
}

// Hours so many that the throughput per day cannot be rounded for the three fastest cells.
const Changes endlessHours = {{Input::hours, "4E16"}};

// One cell of the table under the start-up conditions with some of them changed. The three
// expected texts belong together: what is drawn, what is read aloud and what the tip says.
struct CellCase
{
    // Used by PrintTo and, through the lambda at the end of the instantiation, as the suffix of
    // the test's name. GoogleTest wants such names unique within an instantiation and made of
    // letters, digits and underscores.
    const char *name;
    Changes changes;
    // Index of the model in the row's cells, counted from 0: 0 is ЗОЛК-10 and 4 is ЗОЛК-50, as the
    // expected tips show.
    int model;
    // In millimetres. It has to be a thickness the comparison has a row for, because the test
    // dereferences the result of row() directly.
    int thickness;
    // A total, with "▼ " in front when it is the lowest of its row, "—" where the model does not
    // cut that thickness, or "?" where no total was reached.
    const char *shown;
    // The same state without the signs: "▼" becomes "дешевле всех", "—" becomes "не режет" and "?"
    // becomes "не рассчитано", and a total gets its currency.
    const char *spoken;
    const char *tip; // also the cell's accessible description
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type it prints. Without it a failure message would show the bytes of the struct instead of
// the case's name. The other case types have overloads for the same reason.
void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.name;
}

// Empty on purpose of the macros: TEST_P and INSTANTIATE_TEST_SUITE_P find each other through the
// class name, and the base class supplies GetParam().
class CellWords : public testing::TestWithParam<CellCase>
{
};

TEST_P(CellWords, AsTheTableShowsThem)
{
    // The whole comparison is calculated for each case, so the texts are checked against real
    // results of the calculation and not against cells filled in by hand.
    const CellCase &c = GetParam();
    const catalogue::Comparison comparison = catalogue::compare(startUpConditionsWith(c.changes));
    const catalogue::Row &row = *comparison.row(c.thickness);
    const auto model = static_cast<std::size_t>(c.model);
    // Whether a cell is the cheapest depends on its neighbours, so it is worked out from the row
    // and passed in beside the cell. The index is the same for the cells and for the result of
    // cheapest().
    const catalogue::CellTexts texts =
        catalogue::cellTexts(row.cells[model], catalogue::cheapest(row)[model]);
    EXPECT_EQ(texts.shown, c.shown);
    EXPECT_EQ(texts.spoken, c.spoken);
    // The tip takes the model's index and the row as well, since it names the model and the
    // thickness. It does not repeat that the cell is the cheapest: the tip of CheapestOfItsRow
    // gives just the figures.
    EXPECT_EQ(catalogue::cellTip(startUpWords(), model, row, row.cells[model]), c.tip);
}

// How far a cell got decides its tip. With torchlife 0 there is no total, hence "?". With cathcost
// 1E16 the total is there but no sheet time. With hours 1E308 the total 3,52 and the sheet time
// 2,25 are there and the throughput is not. A cell that failed after its total still shows it and
// can still be the cheapest, as the 1,65 of ЗОЛК-50 at 10 mm does.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellWords,
    testing::Values(
        CellCase{"Cuts",
                 {},
                 3,
                 20,
                 "3,85",
                 "3,85 руб",
                 "ЗОЛК-40, 20 мм: 3,85 руб; время разделки листа 2,25 час; производительность "
                 "16,67 тонн/день"},
        CellCase{"CheapestOfItsRow",
                 {},
                 4,
                 20,
                 "▼ 3,77",
                 "3,77 руб, дешевле всех",
                 "ЗОЛК-50, 20 мм: 3,77 руб; время разделки листа 1,88 час; производительность "
                 "19,88 тонн/день"},
        CellCase{
            "DoesNotCut", {}, 0, 45, "—", "не режет", "ЗОЛК-10 не режет металл толщиной 45 мм"},
        CellCase{"DoesNotCutTheThinnest",
                 {},
                 4,
                 5,
                 "—",
                 "не режет",
                 "ЗОЛК-50 не режет металл толщиной 5 мм"},
        CellCase{"FailedBeforeItsTotal",
                 {{Input::torchlife, "0"}},
                 1,
                 30,
                 "?",
                 "не рассчитано",
                 "ЗОЛК-20, 30 мм: не рассчитано — деление на ноль. Проверьте: «Ресурс "
                 "плазмотрона»"},
        CellCase{"NotANumber",
                 {{Input::eutil, "35%"}},
                 2,
                 20,
                 "?",
                 "не рассчитано",
                 "ЗОЛК-30, 20 мм: не рассчитано — не число. Проверьте: «Коэфф. использования "
                 "электроэнергии»"},
        // of two fields that are not numbers, the one the calculation reads first
        CellCase{"NotANumberNamesTheFieldRefused",
                 {{Input::hours, "x"}, {Input::nozcost, "79.65"}},
                 3,
                 20,
                 "?",
                 "не рассчитано",
                 "ЗОЛК-40, 20 мм: не рассчитано — не число. Проверьте: «Количество рабочих часов "
                 "в день»"},
        // the local fields of the failing step, and not the catalogue's speed
        CellCase{"OverflowNamesTheLocalFieldsOfItsStep",
                 {{Input::torchlife, "1E-4930"}},
                 3,
                 20,
                 "?",
                 "не рассчитано",
                 "ЗОЛК-40, 20 мм: не рассчитано — переполнение. Проверьте: «Ресурс плазмотрона», "
                 "«Коэфф. использования рабочего времени резчиком»"},
        CellCase{"FailedAfterItsTotal", endlessHours, 4, 10, "▼ 1,65", "1,65 руб, дешевле всех",
                 "ЗОЛК-50, 10 мм: 1,65 руб; время разделки листа 0,91 час; остальное не "
                 "рассчитано — недопустимая операция. Проверьте: «Количество рабочих часов в "
                 "день», «Коэфф. использования рабочего времени резчиком»"},
        CellCase{"FailedRightAfterItsTotal",
                 {{Input::cathcost, "1E16"}},
                 4,
                 100,
                 "▼ 1,33333333333335E16",
                 "1,33333333333335E16 руб, дешевле всех",
                 "ЗОЛК-50, 100 мм: 1,33333333333335E16 руб; остальное не рассчитано — "
                 "недопустимая операция. Проверьте: «Стоимость катода ЭЛ-07», «Стоимость сопла "
                 "НЗ-25», «Ресурс плазмотрона» и др."},
        CellCase{"OverflowAfterItsSheetTime",
                 {{Input::hours, "1E308"}},
                 3,
                 20,
                 "3,52",
                 "3,52 руб",
                 "ЗОЛК-40, 20 мм: 3,52 руб; время разделки листа 2,25 час; остальное не "
                 "рассчитано — переполнение. Проверьте: «Количество рабочих часов в день»"}),
    [](const testing::TestParamInfo<CellCase> &info) { return std::string(info.param.name); });

// The failure is written out directly instead of being taken from a comparison, which allows
// combinations of kind and fields to be tried one by one.
struct FailureCase
{
    const char *name;
    // In the cases below the third member is the single field concerned and the last is the set of
    // fields of the failing step. Which of the two is named depends on the kind.
    Failure failure;
    // Begins with a small letter, because the text follows a dash in the tips and in the counts of
    // failing cells.
    const char *text;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class FailureText : public testing::TestWithParam<FailureCase>
{
};

// Which fields a failure names, whatever the calculation it comes from.
TEST_P(FailureText, NamesTheFieldsToCheck)
{
    const FailureCase &c = GetParam();
    EXPECT_EQ(catalogue::failureText(startUpWords(), c.failure), c.text);
}

// The cases fix the choice in steps. A text that is not a number names its own field, here price,
// and ignores the set holding hours. Other kinds name the local fields of the set: util with speed
// gives util. With no local field the catalogue's are named, but without thickness: speed with
// thickness gives speed. When nothing is left, the text ends after the failure's name, with no
// full stop.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureText,
    testing::Values(
        FailureCase{"NotANumberNamesTheFieldRefusedOnly",
                    {Failure::Kind::NotANumber, "", Input::price, 1, 0, bit(Input::hours)},
                    "не число. Проверьте: «Стоимость электроэнергии»"},
        FailureCase{"LocalFieldsRatherThanTheCatalogues",
                    {Failure::Kind::ZeroDivide, "", Input::util, 4, 0,
                     bit(Input::util) | bit(Input::speed)},
                    "деление на ноль. Проверьте: «Коэфф. использования рабочего времени "
                    "резчиком»"},
        FailureCase{"TheCataloguesWhereNoLocalField",
                    {Failure::Kind::InvalidOperation, "", Input::speed, 4, 0,
                     bit(Input::speed) | bit(Input::thickness)},
                    "недопустимая операция. Проверьте: «Скорость резки»"},
        FailureCase{"NeverTheThicknessOfTheRow",
                    {Failure::Kind::Overflow, "", Input::thickness, 4, 0, bit(Input::thickness)},
                    "переполнение"},
        FailureCase{
            "NoFields", {Failure::Kind::Overflow, "", Input::thickness, 4, 0, 0}, "переполнение"}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

// Ends with a dash and a space, so that the local conditions can follow at once.
const std::string fromTheCatalogue =
    "Из каталога — мощность, стоимость аппарата и плазмотрона каждого аппарата и режим резки "
    "каждой толщины (скорость, длина реза 1 катодом); из окна — ";
// The values are those of the start-up conditions, each as caption, value and unit. A change to
// those conditions has to be made here too, and withPrice relies on this text beginning with the
// electricity price and its 150.
const std::string startUpFromTheWindow =
    "стоимость электроэнергии 150 коп./кВт*ч, количество рабочих часов в день 8 час, коэфф. "
    "использования рабочего времени резчиком 30 %, коэфф. использования электроэнергии 35 %, "
    "стоимость катода ЭЛ-07 69,62 руб, стоимость сопла НЗ-25 79,65 руб, ресурс плазмотрона 360 "
    "час";
// Begins with the full stop that ends the list of conditions, so the strings before it must not
// bring one of their own.
const std::string takenForAll =
    ". Цены катода и сопла НЗ-25 и ресурс плазмотрона ТР-25 от ЗОЛК-30 взяты для всех аппаратов.";

// The local conditions of the line at start-up, with the electricity price's text in place.
std::string withPrice(const std::string &quoted)
{
    // Drops the first part of the start-up text, up to and including "150", and puts the new value
    // in its place; the rest, from " коп./кВт*ч" on, is kept. The length is counted in bytes,
    // which is right here because both strings are in the same encoding.
    return "стоимость электроэнергии " + quoted +
           startUpFromTheWindow.substr(std::string("стоимость электроэнергии 150").size());
}

// One basis line, of which the test supplies the unchanging parts. A case gives the part about the
// local conditions and the sentence that may follow at the end.
struct BasisCase
{
    const char *name;
    Changes changes;
    // The catalogue's inputs whose value in the window is another one. The list is handed to
    // basisText as it is and does not follow from the changes, so a case can vary either alone.
    std::vector<Input> differing;
    // A string and not a pointer, because withPrice returns a temporary: a pointer into it would
    // be dangling by the time the test runs.
    std::string fromTheWindow; // what the line says of the local conditions
    // Starts with the space that parts it from the sentence before, and is empty when nothing
    // differs, so that no space is left at the end of the line.
    const char *differ;        // what it says after what is taken for all models
};

void PrintTo(const BasisCase &c, std::ostream *os)
{
    *os << c.name;
}

class BasisText : public testing::TestWithParam<BasisCase>
{
};

TEST_P(BasisText, SaysWhatIsTheCataloguesAndWhatTheWindows)
{
    const BasisCase &c = GetParam();
    // The expected line is joined from four pieces in the order the window shows them, with no
    // separators added: each piece carries its own punctuation.
    EXPECT_EQ(catalogue::basisText(startUpWords(), startUpConditionsWith(c.changes), c.differing),
              fromTheCatalogue + c.fromTheWindow + takenForAll + c.differ);
}

// Texts that are not numbers are limited to 24 UTF-16 units, and a longer one keeps 23 and gets
// "…". Twelve emoji make 24 and stay whole. A "1" before them makes 25, so the "1" and eleven
// emoji remain. With the "1" after them, the 23rd unit is half of the twelfth emoji and comes out
// as "?". A number has no such limit: the one of 40 digits is read and written with 15 significant
// digits, as 1,23456789012346E39. An empty text leaves two spaces before its unit.
INSTANTIATE_TEST_SUITE_P(
    Lines, BasisText,
    testing::Values(
        BasisCase{"NothingDiffers", {}, {}, startUpFromTheWindow, ""},
        // one word: the singular, of its gender; all five are feminine
        BasisCase{"OneDiffers",
                  {},
                  {Input::power},
                  startUpFromTheWindow,
                  " Мощность в окне не такая, как в каталоге: сравнение берёт каталожную."},
        BasisCase{"TheApparatusCostAlone",
                  {},
                  {Input::devcost},
                  startUpFromTheWindow,
                  " Стоимость аппарата в окне не такая, как в каталоге: сравнение берёт "
                  "каталожную."},
        BasisCase{"TheTorchCostAlone",
                  {},
                  {Input::torchcost},
                  startUpFromTheWindow,
                  " Стоимость плазмотрона в окне не такая, как в каталоге: сравнение берёт "
                  "каталожную."},
        BasisCase{"TheSpeedAlone",
                  {},
                  {Input::speed},
                  startUpFromTheWindow,
                  " Скорость резки в окне не такая, как в каталоге: сравнение берёт каталожную."},
        BasisCase{"TheCutLengthAlone",
                  {},
                  {Input::cathlen},
                  startUpFromTheWindow,
                  " Длина реза 1 катодом в окне не такая, как в каталоге: сравнение берёт "
                  "каталожную."},
        BasisCase{"TwoDiffer",
                  {},
                  {Input::power, Input::speed},
                  startUpFromTheWindow,
                  " Мощность и скорость резки в окне не такие, как в каталоге: сравнение берёт "
                  "каталожные."},
        BasisCase{"SeveralDiffer",
                  {},
                  {Input::power, Input::torchcost, Input::cathlen},
                  startUpFromTheWindow,
                  " Мощность, стоимость плазмотрона и длина реза 1 катодом в окне не такие, как в "
                  "каталоге: сравнение берёт каталожные."},
        BasisCase{"EveryOneDiffers",
                  {},
                  {Input::power, Input::devcost, Input::torchcost, Input::speed, Input::cathlen},
                  startUpFromTheWindow,
                  " Мощность, стоимость аппарата, стоимость плазмотрона, скорость резки и длина "
                  "реза 1 катодом в окне не такие, как в каталоге: сравнение берёт каталожные."},
        // a number as the estimate writes the value read; a text that is none as it is
        BasisCase{"ValuesAsRead",
                  {{Input::price, "150,"}, {Input::hours, "008"}, {Input::util, " 30,50 "}},
                  {},
                  "стоимость электроэнергии 150 коп./кВт*ч, количество рабочих часов в день 8 "
                  "час, коэфф. использования рабочего времени резчиком 30,5 %, коэфф. "
                  "использования электроэнергии 35 %, стоимость катода ЭЛ-07 69,62 руб, "
                  "стоимость сопла НЗ-25 79,65 руб, ресурс плазмотрона 360 час",
                  ""},
        BasisCase{"NotNumbersAsTheyAre",
                  {{Input::hours, "4E16"}, {Input::eutil, "35%"}, {Input::torchlife, ""}},
                  {},
                  "стоимость электроэнергии 150 коп./кВт*ч, количество рабочих часов в день 4E16 "
                  "час, коэфф. использования рабочего времени резчиком 30 %, коэфф. использования "
                  "электроэнергии 35% %, стоимость катода ЭЛ-07 69,62 руб, стоимость сопла НЗ-25 "
                  "79,65 руб, ресурс плазмотрона  час",
                  ""},
        BasisCase{"LongNumberAsRead",
                  {{Input::price, "1234567890123456789012345678901234567890"}},
                  {},
                  withPrice("1,23456789012346E39"),
                  ""},
        BasisCase{"LongTextCutShort",
                  {{Input::price, "1234567890123456789012345678901234567890x"}},
                  {},
                  withPrice("12345678901234567890123…"),
                  ""},
        // counted in characters, not in the bytes of UTF-8
        BasisCase{"TwentyFourLettersWhole",
                  {{Input::price, "абвгдежзийклмнопрстуфхцч"}},
                  {},
                  withPrice("абвгдежзийклмнопрстуфхцч"),
                  ""},
        BasisCase{"TwentyFiveLettersCutShort",
                  {{Input::price, "абвгдежзийклмнопрстуфхцчш"}},
                  {},
                  withPrice("абвгдежзийклмнопрстуфхц…"),
                  ""},
        // a character outside the BMP counts twice, as the window counts it
        BasisCase{"TwelveOutsideTheBmpWhole",
                  {{Input::price, "😀😀😀😀😀😀😀😀😀😀😀😀"}},
                  {},
                  withPrice("😀😀😀😀😀😀😀😀😀😀😀😀"),
                  ""},
        BasisCase{"OutsideTheBmpCountsTwice",
                  {{Input::price, "1😀😀😀😀😀😀😀😀😀😀😀😀"}},
                  {},
                  withPrice("1😀😀😀😀😀😀😀😀😀😀😀…"),
                  ""},
        // cut across such a character: as the copied table has always had it
        BasisCase{"CutAcrossACharacterOutsideTheBmp",
                  {{Input::price, "😀😀😀😀😀😀😀😀😀😀😀😀1"}},
                  {},
                  withPrice("😀😀😀😀😀😀😀😀😀😀😀?…"),
                  ""}),
    [](const testing::TestParamInfo<BasisCase> &info) { return std::string(info.param.name); });

// A plain test beside the parameterised ones. Those are registered under the prefix of their
// instantiation, as Lines/BasisText, so the two do not share a suite.
TEST(BasisText, NamesTheChosenModelsDesignations)
{
    catalogue::ComparisonWords words = startUpWords();
    // The nozzle is named in its field's caption and again in the closing sentence, so both
    // strings are changed. The cathode's caption is left alone, and the expected text still has
    // ЭЛ-07.
    words.local.at(Input::nozcost).caption = "Стоимость сопла НЗ-35";
    words.nozzle = "НЗ-35";
    words.torch = "ТР-35";
    words.model = "ЗОЛК-50";
    // Written out in full, since the constants above hold the designations of the start-up model
    // and cannot be reused here.
    EXPECT_EQ(catalogue::basisText(words, startUpConditions(), {}),
              "Из каталога — мощность, стоимость аппарата и плазмотрона каждого аппарата и режим "
              "резки каждой толщины (скорость, длина реза 1 катодом); из окна — стоимость "
              "электроэнергии 150 коп./кВт*ч, количество рабочих часов в день 8 час, коэфф. "
              "использования рабочего времени резчиком 30 %, коэфф. использования "
              "электроэнергии 35 %, стоимость катода ЭЛ-07 69,62 руб, стоимость сопла НЗ-35 79,65 "
              "руб, ресурс плазмотрона 360 час. Цены катода и сопла НЗ-35 и ресурс плазмотрона "
              "ТР-35 от ЗОЛК-50 взяты для всех аппаратов.");
}

// One set of conditions and the message for the whole table, which may have several lines. The
// text is empty when there is nothing to report.
struct ProblemCase
{
    const char *name;
    Changes changes;
    const char *text;
};

void PrintTo(const ProblemCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProblemText : public testing::TestWithParam<ProblemCase>
{
};

TEST_P(ProblemText, SaysWhatKeepsFiguresFromBeingComputed)
{
    const ProblemCase &c = GetParam();
    // Kept in a variable because the same conditions must go to compare and to problemText. The
    // cells stop at the first field that is not a number, so the full list of such fields has to
    // come from the conditions themselves.
    const catalogue::LocalConditions conditions = startUpConditionsWith(c.changes);
    EXPECT_EQ(catalogue::problemText(startUpWords(), conditions, catalogue::compare(conditions)),
              c.text);
}

// A field that is not a number stops the whole table, so that message has no count. Otherwise the
// cells are counted by failure, one line each, joined by a line break with none at the end: hours
// 1E308 gives 55 and 8, together the 63 that fail when util is 0. A cell whose model does not cut
// the thickness is no failure, since AllComputed expects an empty text.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProblemText,
    testing::Values(
        ProblemCase{"AllComputed", {}, ""},
        ProblemCase{"NotANumber",
                    {{Input::price, "150 коп"}},
                    "Таблица и график не рассчитаны: не число. Проверьте: «Стоимость "
                    "электроэнергии»"},
        ProblemCase{"Empty",
                    {{Input::hours, ""}},
                    "Таблица и график не рассчитаны: не число. Проверьте: «Количество рабочих "
                    "часов в день»"},
        // every field that is not a number, not only the one the cells stop at
        ProblemCase{"TwoNotNumbers",
                    {{Input::hours, "x"}, {Input::nozcost, "79.65"}},
                    "Таблица и график не рассчитаны: не число. Проверьте: «Стоимость сопла "
                    "НЗ-25», «Количество рабочих часов в день»"},
        ProblemCase{"EveryLocalConditionNotANumber",
                    {{Input::price, "a"},
                     {Input::hours, "b"},
                     {Input::util, "c"},
                     {Input::eutil, "d"},
                     {Input::cathcost, "e"},
                     {Input::nozcost, "f"},
                     {Input::torchlife, "g"}},
                    "Таблица и график не рассчитаны: не число. Проверьте: «Стоимость катода "
                    "ЭЛ-07», «Стоимость сопла НЗ-25», «Ресурс плазмотрона» и др."},
        ProblemCase{"EveryCellFailing",
                    {{Input::util, "0"}},
                    "Не всё рассчитано в ячейках: 63 — деление на ноль. Проверьте: «Коэфф. "
                    "использования рабочего времени резчиком»"},
        ProblemCase{"SomeCellsFailing", endlessHours,
                    "Не всё рассчитано в ячейках: 3 — недопустимая операция. Проверьте: "
                    "«Количество рабочих часов в день», «Коэфф. использования рабочего времени "
                    "резчиком»"},
        ProblemCase{"SomeCellsFailingAfterTheirTotal",
                    {{Input::cathcost, "1E16"}},
                    "Не всё рассчитано в ячейках: 24 — недопустимая операция. Проверьте: "
                    "«Стоимость катода ЭЛ-07», «Стоимость сопла НЗ-25», «Ресурс плазмотрона» и "
                    "др."},
        // a line for each failure, in the order of the first cell failing so
        ProblemCase{"TwoFailuresCountedApart",
                    {{Input::hours, "1E308"}},
                    "Не всё рассчитано в ячейках: 55 — недопустимая операция. Проверьте: "
                    "«Количество рабочих часов в день»\n"
                    "Не всё рассчитано в ячейках: 8 — переполнение. Проверьте: «Количество "
                    "рабочих часов в день»"},
        // failures alike but for the fields they name are told apart
        ProblemCase{"CountedByWhatTheyName",
                    {{Input::util, "1E18"}},
                    "Не всё рассчитано в ячейках: 54 — недопустимая операция. Проверьте: "
                    "«Количество рабочих часов в день», «Коэфф. использования рабочего времени "
                    "резчиком»\n"
                    "Не всё рассчитано в ячейках: 1 — недопустимая операция. Проверьте: «Коэфф. "
                    "использования рабочего времени резчиком»"}),
    [](const testing::TestParamInfo<ProblemCase> &info) { return std::string(info.param.name); });

// Asks about one row, unlike the message for the whole table, so the same conditions can give
// another answer at another thickness.
struct NoRankingCase
{
    const char *name;
    Changes changes;
    int thickness;
    // Empty when the row has a ranking, and otherwise the reason why it has none.
    const char *text;
};

void PrintTo(const NoRankingCase &c, std::ostream *os)
{
    *os << c.name;
}

class NoRankingText : public testing::TestWithParam<NoRankingCase>
{
};

TEST_P(NoRankingText, SaysWhyTheModelsAreNotRanked)
{
    const NoRankingCase &c = GetParam();
    const catalogue::LocalConditions conditions = startUpConditionsWith(c.changes);
    // The conditions are passed beside the comparison made from them, so that the fields that are
    // not numbers can all be named. Both arguments must come from the same conditions.
    EXPECT_EQ(catalogue::noRankingText(startUpWords(), conditions, catalogue::compare(conditions),
                                       c.thickness),
              c.text);
}

// Fields that are not numbers are named before the reason, with "не число" for one and "не числа"
// for several. The case writes hours, nozcost and eutil, and the text has nozcost first. A failed
// calculation uses the same words as failureText. In SomeRanked the row at 10 mm keeps its
// ranking, as ЗОЛК-50 has its total of 1,65 although it fails later.
INSTANTIATE_TEST_SUITE_P(
    Lines, NoRankingText,
    testing::Values(
        NoRankingCase{"Ranked", {}, 20, ""},
        // some models fail, the others are ranked
        NoRankingCase{"SomeRanked", endlessHours, 10, ""},
        NoRankingCase{"NotANumber",
                      {{Input::price, "150 коп"}},
                      20,
                      "Сравнение недоступно: «Стоимость электроэнергии» — не число"},
        NoRankingCase{"Empty",
                      {{Input::torchlife, ""}},
                      45,
                      "Сравнение недоступно: «Ресурс плазмотрона» — не число"},
        // all of them, in the order of the Tab key
        NoRankingCase{"SeveralNotNumbers",
                      {{Input::hours, "x"}, {Input::nozcost, "79.65"}, {Input::eutil, "35%"}},
                      20,
                      "Сравнение недоступно: «Стоимость сопла НЗ-25», «Количество рабочих часов "
                      "в день», «Коэфф. использования электроэнергии» — не числа"},
        NoRankingCase{"EveryCellOfTheRowFailing",
                      {{Input::util, "0"}},
                      20,
                      "Сравнение недоступно: деление на ноль. Проверьте: «Коэфф. использования "
                      "рабочего времени резчиком»"}),
    [](const testing::TestParamInfo<NoRankingCase> &info) { return std::string(info.param.name); });

// A list of names and the phrase it becomes within a sentence.
struct ListedCase
{
    const char *name;
    std::vector<std::string> items;
    const char *text;
};

void PrintTo(const ListedCase &c, std::ostream *os)
{
    *os << c.name;
}

class Listed : public testing::TestWithParam<ListedCase>
{
};

TEST_P(Listed, JoinsTheLastWithAnd)
{
    EXPECT_EQ(catalogue::listed(GetParam().items), GetParam().text);
}

// The lengths from none to three cover each form: nothing, the name alone, "и" between two, and
// commas up to the last pair, with no comma before "и". An empty list gives an empty text and not
// an error.
INSTANTIATE_TEST_SUITE_P(
    Lists, Listed,
    testing::Values(ListedCase{"None", {}, ""}, ListedCase{"One", {"ЗОЛК-10"}, "ЗОЛК-10"},
                    ListedCase{"Two", {"ЗОЛК-10", "ЗОЛК-50"}, "ЗОЛК-10 и ЗОЛК-50"},
                    ListedCase{
                        "Three", {"ЗОЛК-10", "ЗОЛК-40", "ЗОЛК-50"}, "ЗОЛК-10, ЗОЛК-40 и ЗОЛК-50"}),
    [](const testing::TestParamInfo<ListedCase> &info) { return std::string(info.param.name); });

} // namespace
