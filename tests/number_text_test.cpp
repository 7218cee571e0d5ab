// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/number_text.h"
#include "tests/shown_as_before.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

using calc::Extended;

namespace {

// The correctly rounded extended value of a decimal text, from the C library in the
// C locale (with a full stop).
Extended nearest(const char *text)
{
    std::setlocale(LC_NUMERIC, "C");
    return std::strtold(text, nullptr);
}

struct Valid
{
    const char *text;
    Extended value;
};

void PrintTo(const Valid &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class ReadValid : public testing::TestWithParam<Valid>
{
};

TEST_P(ReadValid, GivesTheValue)
{
    const Valid &c = GetParam();
    const Extended read = calc::StrToFloat(c.text);
    EXPECT_EQ(read, c.value) << '"' << c.text << '"';
    EXPECT_EQ(std::signbit(read), std::signbit(c.value)) << '"' << c.text << '"';
    expectShownAsBefore(read, c.text);
    expectShownAsBefore(static_cast<double>(read), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadValid,
    testing::Values(Valid{"0", 0}, Valid{"007", 7}, Valid{"30", 30}, Valid{"12,5", 12.5L},
                    // a fraction is the digits divided by a power of ten, in extended
                    Valid{"69,62", 6962.0L / 100}, Valid{"0,1", 1.0L / 10}, Valid{",", 0},
                    Valid{"5,", 5}, Valid{",5", 0.5L}, Valid{"-,", -0.0L}, Valid{"   8", 8},
                    Valid{"8   ", 8}, Valid{"  +8  ", 8}, Valid{"-2,5", -2.5L}, Valid{"1E3", 1000},
                    Valid{"1e3", 1000}, Valid{"1E+3", 1000}, Valid{"25E-2", 0.25L}, Valid{"1E", 1},
                    Valid{"1E-", 1}, Valid{",E", 0}, Valid{"1,5E15", 1.5e15L},
                    Valid{"1E0000000000000000003", 1000},
                    // exact within the 64-bit significand
                    Valid{"9999999999999999999", 9999999999999999999.0L}, Valid{"1E27", 1e27L},
                    Valid{"1E-27", 1 / 1e27L}));

TEST(Read, ExponentsBeyondTheDoubleRangeStayExtended)
{
    EXPECT_GT(calc::StrToFloat("1E400"), 1e399L);
    EXPECT_GT(calc::StrToFloat("1E4900"), 1e4899L);
    // 500 is reached after the fourth digit here, and all of them were taken.
    EXPECT_GT(calc::StrToFloat("1E0500"), 1e499L);
    // Underflow is no failure.
    EXPECT_GT(calc::StrToFloat("1E-4930"), 0);
    EXPECT_LT(calc::StrToFloat("1E-4930"), 1e-4929L);
    for (const char *text : {"1E400", "1E4900", "1E0500", "1E-4930"})
        expectShownAsBefore(calc::StrToFloat(text), text);
}

TEST(Read, MatchesTheCorrectlyRoundedValueWhereOneRoundingIsDone)
{
    for (const char *text : {"0,1", "0,3", "69,62", "79,65", "22,95", "1234567890123456789",
                             "1234567890,123456789", "123,4E-20", "5E25", "7,77E-10"}) {
        std::string stop = text;
        for (char &c : stop)
            if (c == ',')
                c = '.';
        EXPECT_EQ(calc::StrToFloat(text), nearest(stop.c_str())) << text;
        expectShownAsBefore(calc::StrToFloat(text), text);
        expectShownAsBefore(static_cast<double>(calc::StrToFloat(text)), text);
    }
}

class ReadInvalid : public testing::TestWithParam<std::string>
{
};

TEST_P(ReadInvalid, NamesTheWholeText)
{
    const std::string &text = GetParam();
    try {
        calc::StrToFloat(text);
        FAIL() << "read \"" << text << "\" as a number";
    } catch (const calc::ConvertError &e) {
        EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadInvalid,
                         testing::Values("", " ", "   ", "+", "-", "+-1", "--1", "E5", "e", "1,2,3",
                                         "1,,2", "1.5", "1 2", "\t1", "1\t", "1-", "1+", "12a",
                                         "0x10", "1E5,", "1E1E1", "1E+-1", " 1x ", "ю",
                                         "1,5E15 руб",
                                         // exponent digits stop at 500: the rest is left over
                                         "1E5000", "1E-5000", "1E99999",
                                         // even where the fraction digits would bring 10^5000
                                         // back into range
                                         "," + std::string(99, '0') + "1E5000",
                                         // too large for the extended range
                                         "1E4999", "1E4933", std::string(5000, '9'),
                                         // 10^4999 itself overflows, so this is no 0
                                         "1E-4999", std::string(4940, '1') + ",5"));

TEST(Read, FailureMessageOfTheEmptyText)
{
    EXPECT_THROW(calc::StrToFloat(""), calc::FloatFailure);
    try {
        calc::StrToFloat("");
    } catch (const calc::FloatFailure &e) {
        EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
    }
}

struct Shown
{
    double value;
    const char *text;
};

void PrintTo(const Shown &c, std::ostream *os)
{
    *os << c.value << " -> " << c.text;
}

class RoundAndShow : public testing::TestWithParam<Shown>
{
};

TEST_P(RoundAndShow, HundredthsWithADecimalComma)
{
    const Shown &c = GetParam();
    EXPECT_EQ(calc::FloatToStr(calc::RoundTo(c.value, -2)), c.text) << c.value;
    expectShownAsBefore(calc::RoundTo(c.value, -2));
    expectShownAsBefore(c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundAndShow,
    testing::Values(Shown{361.4991, "361,5"}, Shown{77.2434, "77,24"}, Shown{30, "30"},
                    Shown{0.004, "0"}, Shown{-0.004, "0"}, Shown{0, "0"},
                    // the factor is slightly above one hundredth, so halves go down
                    Shown{0.125, "0,12"}, Shown{0.375, "0,37"}, Shown{2.675, "2,67"},
                    Shown{0.015, "0,01"}, Shown{-2.675, "-2,67"},
                    // and the quotient's ties go to even: these two give exactly 0,5 and 2726,5
                    Shown{0.005, "0"}, Shown{27.265, "27,26"}, Shown{5.52, "5,52"},
                    Shown{4.68, "4,68"}, Shown{0.96, "0,96"}, Shown{7.7157, "7,72"},
                    Shown{0.0051, "0,01"}, Shown{12.5, "12,5"},
                    Shown{999999999999999.0, "999999999999999"},
                    Shown{123456789012345.67, "123456789012346"},
                    // the integer times the factor is kept in extended before it is stored
                    Shown{750665041186797.38, "750665041186797"},
                    Shown{51529847712998448.0, "5,15298477129984E16"}, Shown{1e15, "1E15"},
                    Shown{1.5e15, "1,5E15"}, Shown{-1.5e15, "-1,5E15"}, Shown{9.2e16, "9,2E16"}));

TEST(Round, QuotientOutsideTheSigned64BitRangeIsInvalid)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // 92233720368547760 over the factor is 2^63, one past the largest 64-bit integer.
    for (double value : {92233720368547760.0, 1e17, -1e17, 9.3e16, 1e300, 1.7976931348623157e308,
                         infinity, -infinity, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(calc::RoundTo(value, -2), calc::InvalidOperation) << value;
        if (std::isfinite(value))
            expectShownAsBefore(value);
    }
    EXPECT_NO_THROW(calc::RoundTo(9.2e16, -2));
    EXPECT_NO_THROW(calc::RoundTo(-9.2e16, -2));
    EXPECT_NO_THROW(calc::RoundTo(-92233720368547760.0, -2)); // -2^63 fits
}

class Show : public testing::TestWithParam<Shown>
{
};

TEST_P(Show, FifteenSignificantDigits)
{
    EXPECT_EQ(calc::FloatToStr(GetParam().value), GetParam().text) << GetParam().value;
    expectShownAsBefore(GetParam().value);
    expectShownAsBefore(-GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Show,
    testing::Values(Shown{0.0001, "0,0001"}, Shown{0.00012, "0,00012"}, Shown{0.00001, "1E-5"},
                    Shown{-0.00001, "-1E-5"}, Shown{1.25e-300, "1,25E-300"}, Shown{0.1, "0,1"},
                    Shown{1.0 / 3, "0,333333333333333"}, Shown{2.0 / 3, "0,666666666666667"},
                    Shown{100, "100"}, Shown{1e20, "1E20"},
                    Shown{123456789012345678e3, "1,23456789012346E20"},
                    // exact halves from 10^15 up round away from zero
                    Shown{1000000000000005.0, "1,00000000000001E15"},
                    Shown{-1000000000000005.0, "-1,00000000000001E15"},
                    Shown{999999999999999.5, "1E15"}, Shown{999999999999999.4, "999999999999999"},
                    Shown{1.7976931348623157e308, "1,79769313486232E308"},
                    Shown{4.9406564584124654e-324, "4,94065645841247E-324"}));

struct ReadAndShown
{
    const char *text;
    const char *shown;
};

void PrintTo(const ReadAndShown &c, std::ostream *os)
{
    *os << c.text;
}

class ShowAsRead : public testing::TestWithParam<ReadAndShown>
{
};

// A text shown from the extended value it reads as: its own digits where they are within 15,
// whatever a double would make of them.
TEST_P(ShowAsRead, FromAllTheDigitsRead)
{
    EXPECT_EQ(calc::FloatToStr(calc::StrToFloat(GetParam().text)), GetParam().shown);
    expectShownAsBefore(calc::StrToFloat(GetParam().text), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShowAsRead,
    testing::Values(ReadAndShown{"150,", "150"}, ReadAndShown{"008", "8"},
                    ReadAndShown{"69,625", "69,625"}, ReadAndShown{"69,62", "69,62"},
                    ReadAndShown{",5", "0,5"}, ReadAndShown{"-0", "0"},
                    ReadAndShown{"1,5E15", "1,5E15"}, ReadAndShown{" 12,50 ", "12,5"},
                    // beyond a double's range either way
                    ReadAndShown{"1E-400", "1E-400"}, ReadAndShown{"-2,5E4000", "-2,5E4000"},
                    ReadAndShown{"1E-4930", "1E-4930"},
                    // an exact half from 10^15 up still rounds away from zero
                    ReadAndShown{"1234567890123445", "1,23456789012345E15"},
                    ReadAndShown{"0,1234567890123456789", "0,123456789012346"}));

TEST(NumberText, IndependentOfTheCLocale)
{
    // A locale whose decimal point is the comma must change nothing, nor one with a full stop.
    // Windows names its locales differently and knows no UTF-8 ones by these names.
    for (const char *name : {"ru_RU.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "Russian_Russia.1251",
                             "German_Germany.1252", "English_United States.1252", "C"}) {
        if (!std::setlocale(LC_ALL, name))
            continue;
        EXPECT_EQ(calc::StrToFloat("69,62"), 6962.0L / 100) << name;
        EXPECT_EQ(calc::FloatToStr(calc::RoundTo(361.4991, -2)), "361,5") << name;
        EXPECT_EQ(calc::FloatToStr(1.5e15), "1,5E15") << name;
        expectShownAsBefore(calc::StrToFloat("69,62"), name);
        expectShownAsBefore(calc::RoundTo(361.4991, -2), name);
    }
    std::setlocale(LC_ALL, "C");
}

} // namespace
