// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/number_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace calc {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// 10^n in extended precision; exact up to 10^27. Infinite once beyond the extended range.
Extended powerOfTen(long long n)
{
    Extended result = 1;
    Extended base = 10;
    for (;;) {
        if (n & 1)
            result *= base;
        n >>= 1;
        if (n == 0 || std::isinf(result))
            return result;
        base *= base;
    }
}

// A reading: the value, or what stopped it.
struct Reading
{
    Extended value;
    Refusal refusal;
};

// Why a reading of `text` stopped at `stop`, the first character it could not take as part of
// the number, or the end of a text with no number in it; `inExponent` where it was reading an
// exponent.
Refusal refusalAt(std::string_view text, std::size_t stop, bool inExponent)
{
    std::size_t after = stop;
    while (after < text.size() && text[after] == ' ')
        ++after;
    if (after == text.size())
        return text.find_first_not_of(' ') == std::string_view::npos ? Refusal::empty
                                                                     : Refusal::notANumber;
    if (after > stop)
        return Refusal::blankInside;
    if (inExponent)
        return isDigit(text[stop]) ? Refusal::exponentTooLarge : Refusal::afterExponent;
    if (text[stop] == '.')
        return Refusal::fullStop;
    if (text[stop] == ',')
        return Refusal::secondComma;
    return Refusal::notANumber;
}

// The one reading rule, for StrToFloat and refusalOf alike. Inlined in both, so that reading a
// number costs what it did before a refusal could say why.
[[gnu::always_inline]] inline Reading read(std::string_view text)
{
    const std::size_t end = text.size();
    std::size_t i = 0;
    while (i < end && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    Extended value = 0;
    bool tookNumber = false;
    long long fractionDigits = 0;
    while (i < end && isDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        tookNumber = true;
        ++i;
    }
    if (i < end && text[i] == ',') {
        tookNumber = true;
        ++i;
        while (i < end && isDigit(text[i])) {
            value = value * 10 + (text[i] - '0');
            ++fractionDigits;
            ++i;
        }
    }
    if (!tookNumber)
        return {0, refusalAt(text, i, false)};

    long long exponent = 0;
    bool inExponent = false;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        inExponent = true;
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // Digits past an exponent of 500 are not taken, so they leave the text invalid.
        while (i < end && isDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }

    const std::size_t stop = i;
    while (i < end && text[i] == ' ')
        ++i;
    if (i != end)
        return {0, refusalAt(text, stop, inExponent)};

    // A run of digits too long for the extended range has already become infinite here.
    const long long scale = exponent - fractionDigits;
    const Extended power = powerOfTen(scale >= 0 ? scale : -scale);
    if (std::isinf(value) || std::isinf(power))
        return {0, Refusal::outOfRange};
    value = scale >= 0 ? value * power : value / power;
    if (!std::isfinite(value))
        return {0, Refusal::outOfRange};
    return {negative ? -value : value, Refusal::none};
}

} // namespace

Extended StrToFloat(std::string_view text)
{
    const Reading reading = read(text);
    if (reading.refusal != Refusal::none)
        throw ConvertError(std::string(text));
    return reading.value;
}

Refusal refusalOf(std::string_view text)
{
    return read(text).refusal;
}

bool readsAlike(std::string_view a, std::string_view b)
{
    try {
        return StrToFloat(a) == StrToFloat(b);
    } catch (const FloatFailure &) {
        return false;
    }
}

double RoundTo(Extended value, int digit)
{
    const Extended power = powerOfTen(digit >= 0 ? digit : -digit);
    const double factor = static_cast<double>(digit >= 0 ? power : 1 / power);
    // Not a checked division: an infinite quotient or a NaN must fail as the rounding into
    // the integer does.
    const Extended quotient = value / factor;
    const Extended nearest = std::nearbyint(quotient); // ties to even in the default mode
    if (!(nearest >= -0x1p63L && nearest < 0x1p63L))
        throw InvalidOperation();
    const auto whole = static_cast<std::int64_t>(nearest);
    return store(static_cast<Extended>(whole) * factor);
}

namespace {

// Shows `value` with 15 significant digits. `exact` must hold the exact decimal expansion of
// any value of the type: 767 significant digits for a double, 16 446 for an extended value.
template <class Floating, std::size_t Room> std::string show(Floating value)
{
    if (value == 0)
        return "0";

    std::array<char, Room + 32> exact;
    const auto [last, error] =
        std::to_chars(exact.data(), exact.data() + exact.size(), value < 0 ? -value : value,
                      std::chars_format::scientific, int(Room));
    if (error != std::errc())
        return "?";

    // exact holds "d.ddd…e±x": the value is 0.d ddd… × 10^(x+1).
    std::string digits(1, exact[0]);
    const char *p = exact.data() + 2;
    while (*p != 'e')
        digits += *p++;
    int decimalExponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), last, decimalExponent);
    decimalExponent += 1;

    // Fifteen significant digits, an exact half rounding away from zero. `exact` has Room > 15
    // of them after the first; the padding, never needed, shows the compiler the sixteenth.
    static_assert(Room > 15);
    if (digits.size() < 16)
        digits.resize(16, '0');
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int k = 14;
        while (k >= 0 && digits[k] == '9')
            digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++decimalExponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string shown = value < 0 ? "-" : "";
    if (decimalExponent >= -3 && decimalExponent <= 15) {
        const int count = static_cast<int>(digits.size());
        if (decimalExponent <= 0) {
            shown += "0," + std::string(-decimalExponent, '0') + digits;
        } else if (count <= decimalExponent) {
            shown += digits + std::string(decimalExponent - count, '0');
        } else {
            shown += digits.substr(0, decimalExponent) + "," + digits.substr(decimalExponent);
        }
    } else {
        shown += digits[0];
        if (digits.size() > 1)
            shown += "," + digits.substr(1);
        shown += "E" + std::to_string(decimalExponent - 1);
    }
    return shown;
}

} // namespace

std::string FloatToStr(double value)
{
    return show<double, 770>(value);
}

std::string FloatToStr(Extended value)
{
    return show<Extended, 16450>(value);
}

} // namespace calc
