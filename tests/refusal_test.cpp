// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// What is wrong with a text that is not a number: where its reading stops decides it.
#include "calc/refusal.h"

#include "calc/float_failure.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <string>

using calc::Refusal;

namespace {

struct Refused
{
    const char *name;
    std::string text;
    Refusal refusal;
    std::string fault; // as it follows the field's caption
};

void PrintTo(const Refused &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedText : public testing::TestWithParam<Refused>
{
};

TEST_P(RefusedText, SaysWhatIsWrong)
{
    const Refused &c = GetParam();
    EXPECT_EQ(calc::refusalOf(c.text), c.refusal);
    EXPECT_EQ(calc::faultOf(calc::refusalOf(c.text)), c.fault);
    // A refusal exactly where StrToFloat refuses.
    bool refused = false;
    try {
        calc::StrToFloat(c.text);
    } catch (const calc::ConvertError &) {
        refused = true;
    }
    EXPECT_EQ(refused, c.refusal != Refusal::none);
}

const std::string fullStop = "точка вместо запятой: дробную часть отделяйте запятой";
const std::string notANumber = "не число";
const std::string outOfRange = "число вне допустимого диапазона";

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedText,
    testing::Values(
        Refused{"FullStop", "1.5,3", Refusal::fullStop, fullStop},
        Refused{"FullStopFirst", ".5", Refusal::fullStop, fullStop},
        Refused{"SecondComma", "12,5,1", Refusal::secondComma, "две запятые"},
        Refused{"BlankInside", "1 2", Refusal::blankInside, "пробел внутри числа"},
        Refused{"BlankAfterASign", "- 5", Refusal::blankInside, "пробел внутри числа"},
        Refused{"BlankInTheExponent", "1E 5", Refusal::blankInside, "пробел внутри числа"},
        Refused{"AfterAnExponent", "1EE", Refusal::afterExponent, notANumber},
        // Not a full stop's fault: a comma there is no number either.
        Refused{"FullStopInTheExponent", "1E5.3", Refusal::afterExponent, notANumber},
        Refused{"ExponentTooLarge", "1E5000", Refusal::exponentTooLarge,
                "слишком большой показатель степени"},
        Refused{"BeyondTheRange", "1E4999", Refusal::outOfRange, outOfRange},
        Refused{"BelowTheRange", "1E-4999", Refusal::outOfRange, outOfRange},
        Refused{"Letters", "abc", Refusal::notANumber, notANumber},
        Refused{"SignAlone", "-", Refusal::notANumber, notANumber},
        Refused{"Empty", "", Refusal::empty, "поле пустое"},
        Refused{"OnlyBlanks", "   ", Refusal::empty, "поле пустое"},
        // The digits alone run past the extended range.
        Refused{"LongestDigitRun", std::string(32767, '9'), Refusal::outOfRange, outOfRange},
        Refused{"LeadingBlank", " 12", Refusal::none, ""},
        Refused{"TrailingBlank", "12 ", Refusal::none, ""},
        Refused{"BareExponent", "1E", Refusal::none, ""},
        Refused{"SignedBareExponent", "1E+", Refusal::none, ""}),
    [](const testing::TestParamInfo<Refused> &info) { return std::string(info.param.name); });

} // namespace
