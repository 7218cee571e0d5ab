// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The cost of one metre worked out apart from the program, with exact fractions, to give the
// figures a test expects: the cost model's steps without any rounding, over the decimal values
// of the texts. Fractions over __int128, kept in lowest terms; a step that would overflow throws,
// so that a figure is exact or there is none.

#include "calc/cost.h"

#include <compare>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace exact {

using Int = __int128;

inline void overflowed(bool beyond)
{
    if (beyond)
        throw std::overflow_error("an exact fraction beyond 128 bits");
}
inline Int times(Int a, Int b)
{
    Int product;
    overflowed(__builtin_mul_overflow(a, b, &product));
    return product;
}
inline Int plus(Int a, Int b)
{
    Int sum;
    overflowed(__builtin_add_overflow(a, b, &sum));
    return sum;
}
inline Int gcd(Int a, Int b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

class Fraction
{
public:
    Fraction(long long whole = 0) : num_(whole), den_(1) {}
    Fraction(Int num, Int den) : num_(num), den_(den)
    {
        if (den_ == 0)
            throw std::domain_error("an exact fraction over zero");
        if (den_ < 0) {
            num_ = -num_;
            den_ = -den_;
        }
        const Int common = gcd(num_, den_);
        if (common > 1) {
            num_ /= common;
            den_ /= common;
        }
    }
    Int num() const { return num_; }
    Int den() const { return den_; }

    friend Fraction operator+(const Fraction &a, const Fraction &b)
    {
        const Int common = gcd(a.den_, b.den_);
        return {plus(times(a.num_, b.den_ / common), times(b.num_, a.den_ / common)),
                times(a.den_ / common, b.den_)};
    }
    friend Fraction operator-(const Fraction &a) { return {-a.num_, a.den_}; }
    friend Fraction operator-(const Fraction &a, const Fraction &b) { return a + -b; }
    friend Fraction operator*(const Fraction &a, const Fraction &b)
    {
        // Cancelled crosswise first, so that a product in lowest terms never overflows early.
        const Int ab = gcd(a.num_, b.den_);
        const Int ba = gcd(b.num_, a.den_);
        const Int g1 = ab == 0 ? 1 : ab;
        const Int g2 = ba == 0 ? 1 : ba;
        return {times(a.num_ / g1, b.num_ / g2), times(a.den_ / g2, b.den_ / g1)};
    }
    friend Fraction operator/(const Fraction &a, const Fraction &b)
    {
        return a * Fraction(b.den_, b.num_);
    }
    friend bool operator==(const Fraction &a, const Fraction &b) = default;
    friend std::strong_ordering operator<=>(const Fraction &a, const Fraction &b)
    {
        const Int difference = (a - b).num_;
        return difference <=> Int(0);
    }

    long double approx() const
    {
        return static_cast<long double>(num_) / static_cast<long double>(den_);
    }

private:
    Int num_;
    Int den_;
};

inline Fraction abs(const Fraction &f)
{
    return f < 0 ? -f : f;
}

inline Int powerOfTen(int n)
{
    Int power = 1;
    for (int k = 0; k < n; ++k)
        power = times(power, 10);
    return power;
}

// The decimal value of a number text as the window writes one: "69,62", "-4,5", "2,7E18".
inline Fraction ofText(std::string_view text)
{
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    Int digits = 0;
    int fraction = 0;
    bool afterComma = false;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == ',') {
            afterComma = true;
            continue;
        }
        if (text[i] < '0' || text[i] > '9')
            throw std::invalid_argument("not a plain number text: " + std::string(text));
        digits = plus(times(digits, 10), text[i] - '0');
        if (afterComma)
            ++fraction;
    }
    const int exponent = i < text.size() ? std::stoi(std::string(text.substr(i + 1))) : 0;
    Fraction value = exponent - fraction >= 0
                         ? Fraction(times(digits, powerOfTen(exponent - fraction)), 1)
                         : Fraction(digits, powerOfTen(fraction - exponent));
    return negative ? -value : value;
}

// The nearest whole number, an exact half to the even one.
inline Int nearest(const Fraction &f)
{
    Int floor = f.num() / f.den();
    if (f.num() % f.den() != 0 && f.num() < 0)
        --floor;
    const Fraction rest = f - Fraction(floor, 1);
    if (rest > Fraction(1, 2) || (rest == Fraction(1, 2) && floor % 2 != 0))
        ++floor;
    return floor;
}

inline std::string digitsOf(Int n)
{
    std::string text;
    do {
        text.insert(text.begin(), char('0' + int(n % 10)));
        n /= 10;
    } while (n != 0);
    return text;
}

// A count of 10^-places as the window shows a figure: a decimal comma, no trailing zeros unless
// `keepZeros`, a minus before a figure below zero and no sign on a zero.
inline std::string decimal(Int count, int places, bool keepZeros = false)
{
    const bool negative = count < 0;
    std::string digits = digitsOf(negative ? -count : count);
    if (digits.size() <= static_cast<std::size_t>(places))
        digits.insert(0, places + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - places);
    std::string part = digits.substr(digits.size() - places);
    while (!keepZeros && !part.empty() && part.back() == '0')
        part.pop_back();
    std::string shown = whole + (part.empty() ? "" : "," + part);
    return negative && count != 0 ? "-" + shown : shown;
}

// A figure rounded to hundredths, as every figure is shown: "5,52", "-0,21", "0".
inline std::string hundredths(const Fraction &f)
{
    return decimal(nearest(f * 100), 2);
}

// A percentage to one decimal, its trailing zero kept: "4,7", "-3,8", "0,0".
inline std::string tenthsOfPercent(const Fraction &part, const Fraction &whole)
{
    return decimal(nearest(part * 1000 / whole), 1, true);
}

using Values = std::map<calc::Input, Fraction>;

// The cost model's steps: P, the metres cut per hour; the shares A, B, C, X, Y; T, their sum.
inline Fraction metreCost(const Values &v)
{
    using calc::Input;
    const Fraction P = v.at(Input::speed) * v.at(Input::util) * 3600 / 100000;
    const Fraction A = v.at(Input::devcost) / (P * 10 * 250 * v.at(Input::hours));
    const Fraction B = v.at(Input::torchcost) / (v.at(Input::torchlife) * P);
    const Fraction C = v.at(Input::power) * v.at(Input::price) * v.at(Input::eutil) / (10000 * P);
    const Fraction X = v.at(Input::cathcost) / v.at(Input::cathlen);
    const Fraction Y = v.at(Input::nozcost) / (3 * v.at(Input::cathlen));
    return A + B + C + X + Y;
}

// The same cost as a line in the electricity price, T = a + b × price, or in the reciprocal of
// the working hours, T = a + b / hours: its two coefficients, from the steps above.
struct Line
{
    Fraction a;
    Fraction b;
};
inline Line priceLine(Values v)
{
    v[calc::Input::price] = 0;
    const Fraction a = metreCost(v);
    v[calc::Input::price] = 1;
    return {a, metreCost(v) - a};
}
inline Line hoursLine(Values v)
{
    v[calc::Input::hours] = 1;
    const Fraction once = metreCost(v);
    v[calc::Input::hours] = 2;
    const Fraction b = (once - metreCost(v)) * 2;
    return {once - b, b};
}

} // namespace exact
