// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/number_text.h"

#include "calc/significant_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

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

// The text of digits × 10^exponent: fixed from 10^-4 to below 10^15, else the E form.
std::string textOf(const Rounded &r)
{
    if (r.digits == 0)
        return "0";
    std::array<char, 15> digits;
    std::uint64_t rest = r.digits;
    for (int i = 14; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    int count = 15;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const char *const first = digits.data();

    // The value is 0,ddd… × 10^point.
    const int point = r.exponent + 15;
    std::array<char, 32> text;
    char *out = text.data();
    if (r.negative)
        *out++ = '-';
    if (point >= -3 && point <= 15) {
        if (point <= 0) {
            *out++ = '0';
            *out++ = ',';
            out = std::fill_n(out, -point, '0');
            out = std::copy_n(first, count, out);
        } else if (count <= point) {
            out = std::copy_n(first, count, out);
            out = std::fill_n(out, point - count, '0');
        } else {
            out = std::copy_n(first, point, out);
            *out++ = ',';
            out = std::copy_n(first + point, count - point, out);
        }
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = ',';
            out = std::copy_n(first + 1, count - 1, out);
        }
        *out++ = 'E';
        out = std::to_chars(out, text.data() + text.size(), point - 1).ptr;
    }
    return std::string(text.data(), out);
}

// The product decides almost every value; the rest take the expansion's thousands of digits.
// No caller shows an infinity or a NaN, which have no digits.
template <class Floating> std::string show(Floating value)
{
    if (const std::optional<Rounded> rounded = roundedByProduct(value))
        return textOf(*rounded);
    if (!std::isfinite(value))
        return "?";
    return textOf(roundedFromExpansion(value));
}

} // namespace

std::string FloatToStr(double value)
{
    return show(value);
}

std::string FloatToStr(Extended value)
{
    return show(value);
}

std::optional<std::string> shownAsRead(std::string_view text)
{
    try {
        return FloatToStr(StrToFloat(text));
    } catch (const FloatFailure &) {
        return std::nullopt;
    }
}

} // namespace calc
