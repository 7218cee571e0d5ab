// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// Values no workshop has, each field's bounds with the values on both sides of them, and what
// is never flagged.
#include "catalogue/unusual_values.h"

#include <gtest/gtest.h>

#include <string>

using calc::Input;

namespace {

// One row of the table: what is passed to the check and the reason expected back. The rows are
// built by position, so a new member must go last and have a default, as unit does, or the
// existing rows stop matching.
struct UnusualCase
{
    // Becomes the last part of the test's name, so GoogleTest needs it unique in the table and
    // made of letters, digits and underscores only.
    const char *name;
    Input input;
    std::string text;
    std::optional<std::string> reason; // none for a usual value
    std::string unit = "";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnusualCase. A failing case is then shown by its name, not as a dump of bytes.
void PrintTo(const UnusualCase &c, std::ostream *os)
{
    *os << c.name;
}

// Has no state of its own: it ties the test body to the table, both of which refer to it by name.
class UnusualValues : public testing::TestWithParam<UnusualCase>
{
};

// The whole optional is compared, so a usual value fails the test if it gets any reason, and an
// unusual one if its wording differs by a character.
TEST_P(UnusualValues, AreFlaggedWithTheirReason)
{
    const UnusualCase &c = GetParam();
    EXPECT_EQ(catalogue::unusualValue(c.input, c.text, c.unit), c.reason);
}

// The limit itself passes: 24 is usual, 24,01 is not.
const std::string day = "в сутках 24 часа";
// Shared by both utilisation fields, with 100 itself still usual.
const std::string whole = "больше 100 %";
// The text quotes the catalogue's range, but a value is flagged only beyond a tenfold margin: 20 /
// 10 = 2 and 60 * 10 = 600 pass, 1,99 and 600,01 do not.
const std::string power = "в каталоге от 20 до 60 кВт";
// The same margin gives 0,05 and 670 as the last usual values.
const std::string speed = "в каталоге от 0,5 до 67 мм/сек";
// Here the margin runs from 0,075 to 1440, and both ends must pass however the tenth is rounded.
const std::string length = "в каталоге от 0,75 до 144 м";
// Wins over the other reasons: -30 kW is also under the power limit of 2, and -5,5 under the price
// limit of 10.
const std::string belowZero = "меньше нуля";

// A price is flagged above 0 and below 10, and its reason restates it divided by 100: 9,99 becomes
// 0,0999. The lambda at the end names each test after its row instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Bounds, UnusualValues,
    testing::Values(
        UnusualCase{"HoursOfADay", Input::hours, "24", std::nullopt},
        UnusualCase{"HoursBeyondADay", Input::hours, "24,01", day},
        UnusualCase{"HoursTheFullStopDropped", Input::hours, "75", day},
        UnusualCase{"HoursStartUp", Input::hours, "8", std::nullopt},
        UnusualCase{"CutterUtilisationWhole", Input::util, "100", std::nullopt},
        UnusualCase{"CutterUtilisationBeyond", Input::util, "100,01", whole},
        UnusualCase{"CutterUtilisationTripled", Input::util, "300", whole},
        UnusualCase{"ElectricityUtilisationWhole", Input::eutil, "100", std::nullopt},
        UnusualCase{"ElectricityUtilisationBeyond", Input::eutil, "100,01", whole},
        UnusualCase{"PriceNothing", Input::price, "0", std::nullopt},
        UnusualCase{"PriceTenKopecks", Input::price, "10", std::nullopt},
        UnusualCase{"PriceJustBelowTen", Input::price, "9,99",
                    "цена в копейках за кВт*ч: 9,99 коп. = 0,0999 руб"},
        UnusualCase{"PriceInRoubles", Input::price, "5,5",
                    "цена в копейках за кВт*ч: 5,5 коп. = 0,055 руб"},
        // The field's own value, written as the window writes a value: not rounded.
        UnusualCase{"PriceWrittenOtherwise", Input::price, "5,50",
                    "цена в копейках за кВт*ч: 5,5 коп. = 0,055 руб"},
        UnusualCase{"PriceTiny", Input::price, "1E-5",
                    "цена в копейках за кВт*ч: 1E-5 коп. = 1E-7 руб"},
        UnusualCase{"PriceStartUp", Input::price, "150", std::nullopt},
        UnusualCase{"PowerATenthOfTheSmallest", Input::power, "2", std::nullopt, "кВт"},
        UnusualCase{"PowerBelowATenth", Input::power, "1,99", power, "кВт"},
        UnusualCase{"PowerTenTimesTheLargest", Input::power, "600", std::nullopt, "кВт"},
        UnusualCase{"PowerBeyondTenTimes", Input::power, "600,01", power, "кВт"},
        UnusualCase{"SpeedATenthOfTheSmallest", Input::speed, "0,05", std::nullopt, "мм/сек"},
        UnusualCase{"SpeedBelowATenth", Input::speed, "0,0499", speed, "мм/сек"},
        UnusualCase{"SpeedTenTimesTheLargest", Input::speed, "670", std::nullopt, "мм/сек"},
        UnusualCase{"SpeedBeyondTenTimes", Input::speed, "670,01", speed, "мм/сек"},
        UnusualCase{"LengthATenthOfTheSmallest", Input::cathlen, "0,075", std::nullopt, "м"},
        UnusualCase{"LengthBelowATenth", Input::cathlen, "0,0749", length, "м"},
        UnusualCase{"LengthTenTimesTheLargest", Input::cathlen, "1440", std::nullopt, "м"},
        UnusualCase{"LengthBeyondTenTimes", Input::cathlen, "1440,01", length, "м"},
        // A negative value is said so, even where the field has a range.
        UnusualCase{"NegativePower", Input::power, "-30", belowZero, "кВт"},
        UnusualCase{"NegativeHours", Input::hours, "-1", belowZero},
        UnusualCase{"NegativePrice", Input::price, "-5,5", belowZero},
        UnusualCase{"NegativeCathodeCost", Input::cathcost, "-69,62", belowZero},
        UnusualCase{"NegativeZero", Input::util, "-0", std::nullopt},
        // Prices of parts and the torch's life have no bound.
        UnusualCase{"HugeApparatusCost", Input::devcost, "145730150000", std::nullopt},
        UnusualCase{"HugeCathodeCost", Input::cathcost, "300000000000000000", std::nullopt},
        UnusualCase{"TinyNozzleCost", Input::nozcost, "0,01", std::nullopt},
        UnusualCase{"HugeTorchCost", Input::torchcost, "1E20", std::nullopt},
        UnusualCase{"LongTorchLife", Input::torchlife, "1E9", std::nullopt},
        // A text that reads as no number is the error box's.
        UnusualCase{"NotANumber", Input::hours, "7.5", std::nullopt},
        UnusualCase{"Empty", Input::power, "", std::nullopt, "кВт"},
        UnusualCase{"BeyondTheRange", Input::hours, "1E5000", std::nullopt}),
    [](const testing::TestParamInfo<UnusualCase> &info) { return std::string(info.param.name); });

} // namespace
