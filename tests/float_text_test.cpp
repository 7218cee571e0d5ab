// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// FloatToStr shows every value as it did when it wrote out the whole exact decimal expansion
// (referenceFloatToStr): on the fuzz corpus, on the values where rounding to fifteen digits is
// hardest, and on values of every size.

#include "calc/number_text.h"
#include "calc/significant_digits.h"
#include "tests/shown_as_before.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

using calc::Extended;

namespace {

// The correctly rounded double and extended value of a text without a decimal point.
std::optional<double> readDouble(const std::string &text)
{
    double value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value == 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// From the C library: libstdc++ reads a long double as a double where it has no uselocale,
// as on Windows. Without a decimal point the text reads alike in any locale.
std::optional<Extended> readExtended(const std::string &text)
{
    const Extended value = std::strtold(text.c_str(), nullptr);
    if (value == 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A value, its `steps` nearest neighbours on either side, and the negatives of all of them.
template <class Floating>
void addAround(std::vector<Floating> &values, Floating value, int steps = 2)
{
    constexpr Floating infinity = std::numeric_limits<Floating>::infinity();
    std::vector<Floating> around{value};
    Floating below = value, above = value;
    for (int i = 0; i < steps; ++i) {
        below = std::nextafter(below, Floating{0});
        above = std::nextafter(above, infinity);
        around.push_back(below);
        if (std::isfinite(above))
            around.push_back(above);
    }
    for (Floating v : around) {
        values.push_back(v);
        values.push_back(-v);
    }
}

// 15-digit half points and the values near them, as the digits before "e" times 10^(k - 15)
// for a first digit at 10^k: an exact half between two 15-digit numbers, one that carries to
// a sixteenth digit, one just above a power of ten; a 16-digit number ending in zero (no half
// point); a 17-digit half point of the 17-digit rounding that carries, and a power of ten.
struct Mantissa
{
    const char *digits;
    int belowPoint;
};
constexpr Mantissa hardMantissas[] = {
    {"1234567890123455", 15}, {"9999999999999995", 15}, {"1", 0},
    {"1000000000000005", 15}, {"1234567890123450", 15}, {"99999999999999995", 16},
};

template <class Floating, class Read>
void addHalfPoints(std::vector<Floating> &values, int lowest, int highest, int stride, Read read,
                   int steps = 2, std::size_t mantissas = std::size(hardMantissas))
{
    for (int k = lowest; k <= highest; k += stride)
        for (std::size_t i = 0; i < mantissas; ++i) {
            const Mantissa &m = hardMantissas[i];
            if (const auto value = read(m.digits + ("e" + std::to_string(k - m.belowPoint))))
                addAround(values, *value, steps);
        }
}

std::vector<double> hardDoubles()
{
    std::vector<double> values;
    addHalfPoints(values, -324, 308, 1, readDouble);
    for (double edge : {std::numeric_limits<double>::denorm_min(), DBL_MIN, DBL_MAX, 1e15, 1e-4,
                        999999999999999.5, 0.00009999999999999995, 2.2250738585072014e-308})
        addAround(values, edge, 3);
    // All that tools/near_half_points.py finds for a double: within 2^-56 below a half point,
    // beyond the powers of five the product holds exactly, which it leaves in doubt.
    for (double nearHalf : {0x1.fc6c26f899dd1p-949, 0x1.acc46749dccfep-868, 0x1.5f2df5e675a0fp-456,
                            0x1.5f2df5e675a0fp-455, 0x1.5b490d7f6b9b9p-227, 0x1.eebabe0957af3p+167})
        addAround(values, nearHalf, 1);
    return values;
}

std::vector<Extended> hardExtendedValues()
{
    std::vector<Extended> values;
    // Every power of ten from 10^-30 to 10^45, and beyond one for each power of five in the
    // product's table (10^k takes 5^(27 q) with q = floor((15 - k) / 27) or of k + 1): the
    // expansion of a value far from one is long, and the reference slow to write it out.
    addHalfPoints(values, -30, 45, 1, readExtended);
    addHalfPoints(values, -4951, -31, 27, readExtended, 1, 3);
    addHalfPoints(values, 46, 4932, 27, readExtended, 1, 3);
    for (Extended edge : {std::numeric_limits<Extended>::denorm_min(), LDBL_MIN, LDBL_MAX, 1e-4900L,
                          1e4900L, 1e-400L, 1e15L, 1e-4L, static_cast<Extended>(DBL_MAX),
                          static_cast<Extended>(std::numeric_limits<double>::denorm_min())})
        addAround(values, edge, 3);
    // Exact half points from 10^16, where the product is not exact, up to 10^21.
    for (const char *half :
         {"51529847712998450", "123456789012345500", "1234567890123455e4", "1111111111111115e6"})
        addAround(values, *readExtended(half), 1);
    // From tools/near_half_points.py: within 2^-70 above a half point, where the truncated
    // product might fall below it (the 24 it finds), then 16 of those within 2^-56 below one.
    for (Extended nearHalf :
         {0xc.aae07b86c48f848p-9146L,  0x9.80285ca5136ba36p-9143L,  0xf.d5989a6875b365ap-9143L,
          0xb.474f0ffaaf2cfc7p-6712L,  0x8.35f1dca7a599375p-4754L,  0xf.e484c8608ff7508p-3938L,
          0x9.eed2fd3c59fa925p-3934L,  0xa.c9776eea3a2bc52p-3856L,  0xa.46caa5223640b24p-2990L,
          0xa.46caa5223640b24p-2989L,  0xf.6a2ff7b351610b6p-2988L,  0xc.d87d4e6ac3d0dedp-2987L,
          0xc.d87d4e6ac3d0dedp-2986L,  0x8.4d6240a3473b707p-2495L,  0x8.4d6240a3473b707p-2494L,
          0x9.9d54550bcc03433p-1898L,  0xc.2b6eb3ddaa5b864p+292L,   0xc.2b6eb3ddaa5b864p+293L,
          0x9.209306e63fc4a4bp+295L,   0xf.364a60d514f267dp+295L,   0xf.364a60d514f267dp+296L,
          0xf.b5c3529c178d7c1p+517L,   0x8.da1ca8531a14873p+3298L,  0x9.591b4fae2d6bb8fp+6029L,
          0xd.0a0490f2b39fb61p+12498L, 0xd.d9e287058bdc6edp-9629L,  0xf.27965b470a077e5p+14905L,
          0xf.efdba0e490ce33ap-3971L,  0xc.36cdce2cc211726p-9583L,  0xc.f01205a8b5aa29ap-675L,
          0xa.ba6802cff15f814p+10383L, 0x8.4d022fa6ab37241p-14228L, 0xd.77455fd56c882dp+7084L,
          0x8.911050d4188cfaap+11598L, 0xf.c2039dc71b50b9p+6854L,   0x9.b2f07f30d018f65p+12986L,
          0xa.9e5ab9af72b43acp-674L,   0xa.33ef510fb30a0c4p-16303L, 0xc.7f1acc5f3778326p-3314L,
          0xe.85e1c5f2b3d728p+11596L})
        addAround(values, nearHalf, 1);
    return values;
}

template <class Floating> int expansionsAmong(const std::vector<Floating> &values)
{
    int expansions = 0;
    for (Floating value : values) {
        expectShownAsBefore(value);
        expansions += calc::roundedByProduct(value) ? 0 : 1;
    }
    return expansions;
}

TEST(FloatText, HardDoublesShownAsBefore)
{
    const std::vector<double> values = hardDoubles();
    const int expansions = expansionsAmong(values);
    std::cout << values.size() << " doubles, " << expansions << " from the expansion\n";
    // The lattice's values make sure that the way through the expansion is tried.
    EXPECT_GT(expansions, 0);
}

TEST(FloatText, HardExtendedValuesShownAsBefore)
{
    const std::vector<Extended> values = hardExtendedValues();
    const int expansions = expansionsAmong(values);
    std::cout << values.size() << " extended values, " << expansions << " from the expansion\n";
    EXPECT_GT(expansions, 0);
}

// Whether the value's exact expansion is fifteen digits and a 5.
bool onHalfPoint(Extended value)
{
    char text[64];
    char *end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 40).ptr;
    const std::string digits = text[0] + std::string(text + 2, std::find(text + 2, end, 'e'));
    return digits[15] == '5' && digits.find_first_not_of('0', 16) == std::string::npos;
}

// A value exactly on a half point is decided by the product, exactly, never by the expansion:
// from 10^-7, where a half point first has an extended value, to 10^21, where it last has.
TEST(FloatText, HalfPointsDecidedWithoutTheExpansion)
{
    int halfPoints = 0;
    for (int k = -7; k <= 21; ++k)
        for (const char *digits : {"1234567890123445", "1111111111111115", "9999999999999995",
                                   "1000000000000005", "3814697265625005"}) {
            const std::string text = digits + ("e" + std::to_string(k - 15));
            const auto value = readExtended(text);
            ASSERT_TRUE(value) << text;
            if (!onHalfPoint(*value))
                continue;
            ++halfPoints;
            EXPECT_TRUE(calc::roundedByProduct(*value)) << text;
            EXPECT_TRUE(calc::roundedByProduct(-*value)) << text;
            expectShownAsBefore(*value, text);
            expectShownAsBefore(-*value, text);
        }
    EXPECT_GT(halfPoints, 20);
}

// Bits drawn at random: every binary exponent is as likely, whatever its value.
TEST(FloatText, RandomBitsShownAsBefore)
{
    std::mt19937_64 bits(20240601);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t drawn = bits();
        double value;
        std::memcpy(&value, &drawn, sizeof value);
        if (std::isfinite(value))
            expectShownAsBefore(value);
    }
    for (int i = 0; i < 2500; ++i) {
        std::uint64_t significand = bits();
        const auto signAndField = static_cast<std::uint16_t>(bits());
        if ((signAndField & 0x7fff) == 0x7fff)
            continue;
        // The integer bit is set exactly where the exponent is not the lowest.
        if ((signAndField & 0x7fff) == 0)
            significand &= ~(std::uint64_t{1} << 63);
        else
            significand |= std::uint64_t{1} << 63;
        Extended value = 0;
        std::memcpy(&value, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<char *>(&value) + sizeof significand, &signAndField,
                    sizeof signAndField);
        expectShownAsBefore(value);
    }
}

// The texts of each seed of the fuzz targets, split as each target splits its input, and the
// values they read as: extended, as a double, and rounded to hundredths.
std::vector<std::string> textsOf(const std::string &target, const std::string &input)
{
    if (target != "calculate")
        return {input};
    // calculate.cpp: thirteen texts, one a line, the last taking the rest.
    std::vector<std::string> texts;
    std::size_t from = 0;
    for (int k = 0; k < 13 && from <= input.size(); ++k) {
        const std::size_t end = k + 1 < 13 ? input.find('\n', from) : std::string::npos;
        texts.push_back(input.substr(from, end == std::string::npos ? end : end - from));
        from = end == std::string::npos ? input.size() + 1 : end + 1;
    }
    return texts;
}

TEST(FloatText, FuzzCorpusShownAsBefore)
{
    int values = 0;
    for (const char *target : {"read_number", "calculate"}) {
        const std::filesystem::path folder = std::filesystem::path(ZOLK_FUZZ_CORPUS_DIR) / target;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        for (const auto &entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string input{std::istreambuf_iterator<char>(file), {}};
            const std::string where = entry.path().filename().string();
            // read_number.cpp also takes the first eight bytes as a double.
            if (std::string(target) == "read_number" && input.size() >= sizeof(double)) {
                double raw;
                std::memcpy(&raw, input.data(), sizeof raw);
                if (std::isfinite(raw))
                    expectShownAsBefore(raw, where);
            }
            for (const std::string &text : textsOf(target, input)) {
                Extended read;
                try {
                    read = calc::StrToFloat(text);
                } catch (const calc::FloatFailure &) {
                    continue;
                }
                ++values;
                expectShownAsBefore(read, where + ": " + text.substr(0, 40));
                if (std::fabs(read) > DBL_MAX)
                    continue;
                const double figure = static_cast<double>(read);
                expectShownAsBefore(figure, where + ": " + text.substr(0, 40));
                try {
                    expectShownAsBefore(calc::RoundTo(figure, -2),
                                        where + ": " + text.substr(0, 40));
                } catch (const calc::InvalidOperation &) {
                }
            }
        }
    }
    EXPECT_GT(values, 100);
}

} // namespace
