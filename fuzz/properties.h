// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// What every reading and every shown result must satisfy, checked by the fuzz targets. A
// broken property stops the run with the text that broke it.

#include "calc/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace fuzz {

[[noreturn]] inline void broken(const char *what, std::string_view text)
{
    std::fprintf(stderr, "property broken: %s\ntext (%zu bytes): '", what, text.size());
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fprintf(stderr, "'\n");
    std::abort();
}

inline void require(bool holds, const char *what, std::string_view text)
{
    if (!holds)
        broken(what, text);
}

inline std::string convertMessage(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid floating point value";
}

// Reads a text: either a finite value, or exactly a ConvertError that quotes the whole text.
inline std::optional<calc::Extended> readChecked(std::string_view text)
{
    try {
        const calc::Extended value = calc::StrToFloat(text);
        require(std::isfinite(value), "a value read is finite", text);
        return value;
    } catch (const calc::ConvertError &e) {
        require(typeid(e) == typeid(calc::ConvertError), "refusal is a ConvertError", text);
        require(e.message() == convertMessage(text), "refusal quotes the whole text", text);
        return std::nullopt;
    } catch (...) {
        broken("reading throws only ConvertError", text);
    }
}

// The shape of a shown value: an optional "-", then below 10^15 and from 10^-4 the fixed form
// (the integer digits without leading zeros, "0" below one, and a comma only before fraction
// digits that do not end in zero), or else the E form (one non-zero digit, the fraction as
// before, "E", an optional "-" and the exponent without leading zeros); at most 15 significant
// digits in either.
inline bool isShownForm(std::string_view s)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return s.substr(from, i - from);
    };
    const bool negative = i < s.size() && s[i] == '-';
    if (negative)
        ++i;
    const std::string_view whole = digits();
    std::string_view fraction;
    if (i < s.size() && s[i] == ',') {
        ++i;
        fraction = digits();
        if (fraction.empty() || fraction.back() == '0')
            return false;
    }
    if (whole.empty())
        return false;
    if (i < s.size() && s[i] == 'E') {
        ++i;
        const bool negativeExponent = i < s.size() && s[i] == '-';
        if (negativeExponent)
            ++i;
        const std::string_view exponent = digits();
        if (i != s.size() || exponent.empty() || exponent[0] == '0' || exponent.size() > 3)
            return false;
        const int e = std::stoi(std::string(exponent));
        return whole.size() == 1 && whole[0] != '0' && 1 + fraction.size() <= 15 &&
               (negativeExponent ? e >= 5 : e >= 15);
    }
    if (i != s.size() || whole.size() > 15)
        return false;
    if (whole != "0")
        return whole[0] != '0' && whole.size() + fraction.size() <= 15;
    if (fraction.empty())
        return !negative; // zero is "0"
    const std::size_t zeros = fraction.find_first_not_of('0');
    return zeros <= 3 && fraction.size() - zeros <= 15;
}

// The power of ten of the first significant digit of a text of the shown form.
inline int leadingPower(std::string_view s)
{
    const std::size_t e = s.find('E');
    if (e != s.npos)
        return std::stoi(std::string(s.substr(e + 1)));
    const std::size_t from = s[0] == '-' ? 1 : 0;
    const std::size_t comma = s.find(',');
    const std::size_t wholeDigits = (comma == s.npos ? s.size() : comma) - from;
    if (s.substr(from, wholeDigits) != "0")
        return static_cast<int>(wholeDigits) - 1;
    return -static_cast<int>(s.find_first_not_of('0', comma + 1) - comma);
}

// A shown result has the shown form and reads back.
inline void requireShownResult(const std::string &shown)
{
    require(isShownForm(shown), "a shown result has the shown form", shown);
    try {
        calc::StrToFloat(shown);
    } catch (...) {
        broken("a shown result reads back", shown);
    }
}

// The text shown for a value has the shown form and reads back to the value rounded to 15
// significant digits: within half a unit of the 15th digit, at any size.
inline void requireShows(double value, const std::string &shown, std::string_view input)
{
    require(isShownForm(shown), "a shown value has the shown form", input);
    if (value == 0) {
        require(shown == "0", "zero is shown as 0", input);
        return;
    }
    require(shown != "0", "only zero is shown as 0", input);
    // Read back correctly rounded by the C library (the process stays in the "C" locale, with
    // its full stop): the program's own reading of a large exponent is a few units off in
    // its last place, which would blur the bound at a near tie.
    std::string stop = shown;
    std::replace(stop.begin(), stop.end(), ',', '.');
    const calc::Extended back = std::strtold(stop.c_str(), nullptr);
    // The unit comes from the shown text: where the rounding carried into one more digit
    // (9,99…95 to 10) it is ten times the value's, which only widens the bound. The slack
    // is half a unit in the last place of the extended value read back.
    const calc::Extended unit = std::pow(10.0L, leadingPower(shown) - 14);
    require(std::signbit(back) == std::signbit(value) &&
                std::fabs(back - value) <= unit / 2 + std::fabs(value) * 0x1p-62L,
            "a shown value reads back within half a unit of its 15th digit", input);
}

} // namespace fuzz
