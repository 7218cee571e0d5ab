// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the number-text reader, and the doubles they make to the rounding
// to hundredths and back through the shown text.

#include "properties.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

using calc::Extended;

namespace {

// The parts of a plain number text: sign, digits, comma, fraction digits, E, sign, exponent.
struct Plain
{
    bool negative = false;
    std::string whole, fraction;
    long long exponent = 0;
};

// A text without blanks of the form [+-]d*(,d*)?([Ee][+-]?d*)? with a digit or comma in front of
// the E; the exponent saturates, which leaves it far outside the range the check looks at.
std::optional<Plain> plainNumber(std::string_view t)
{
    Plain p;
    std::size_t i = 0;
    const auto digits = [&t, &i](std::string &into) {
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            into += t[i++];
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        p.negative = t[i++] == '-';
    digits(p.whole);
    bool comma = false;
    if (i < t.size() && t[i] == ',') {
        comma = true;
        ++i;
        digits(p.fraction);
    }
    if (p.whole.empty() && !comma)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        bool negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            negative = t[i++] == '-';
        std::string e;
        digits(e);
        for (char c : e)
            p.exponent = std::min(p.exponent * 10 + (c - '0'), 1000000LL);
        if (negative)
            p.exponent = -p.exponent;
    }
    if (i != t.size())
        return std::nullopt;
    return p;
}

// Where the reader does a single rounding, it must agree with the C library's correctly
// rounded reading of the same number written with a full stop.
void compareWithCLibrary(std::string_view text, const std::optional<Extended> &read)
{
    const std::optional<Plain> p = plainNumber(text);
    if (!p || p->whole.size() + p->fraction.size() > 19)
        return;
    const long long scale = p->exponent - static_cast<long long>(p->fraction.size());
    if (scale < -27 || scale > 27)
        return;
    const std::string stop =
        std::string(p->negative ? "-" : "") + (p->whole.empty() ? "0" : p->whole) + "." +
        (p->fraction.empty() ? "0" : p->fraction) + "e" + std::to_string(p->exponent);
    // The process never leaves the "C" locale, so the C library reads a full stop.
    const Extended expected = std::strtold(stop.c_str(), nullptr);
    fuzz::require(read.has_value(), "a plain number within range is read", text);
    fuzz::require(*read == expected && std::signbit(*read) == std::signbit(expected),
                  "a plain number is read correctly rounded", text);
}

// The hundredth a value must round to: of the two multiples of the factor (the double
// nearest 0,01) around it, each kept in extended and then stored, the nearer one, and the
// even one where the quotient is exactly a half in extended precision.
double expectedHundredth(double x)
{
    const Extended factor = 0.01;
    const Extended quotient = static_cast<Extended>(x) / factor;
    const Extended below = std::floor(quotient);
    const Extended above = below + 1;
    const Extended part = quotient - below;
    const bool up = part > 0.5L || (part == 0.5L && std::fmod(below, 2) != 0);
    return static_cast<double>((up ? above : below) * factor);
}

// A rounded result shown and read back rounds to itself wherever 15 significant digits hold
// its hundredths.
void roundTrip(double x, std::string_view text)
{
    double r;
    try {
        r = calc::RoundTo(x, -2);
    } catch (const calc::InvalidOperation &e) {
        fuzz::require(typeid(e) == typeid(calc::InvalidOperation), "rounding fails as invalid",
                      text);
        // Hundredths of anything below 9E16 fit a signed 64-bit integer.
        fuzz::require(!(std::fabs(x) < 9e16), "rounding refuses only what does not fit", text);
        return;
    } catch (...) {
        fuzz::broken("rounding throws only InvalidOperation", text);
    }
    fuzz::require(std::isfinite(r), "a rounded value is finite", text);
    fuzz::require(std::fabs(r - x) <= 0.0050001 + std::fabs(x) * 0x1p-50,
                  "rounding stays within half a hundredth", text);
    fuzz::require(r == expectedHundredth(x), "rounding gives the nearer hundredth, ties to even",
                  text);
    const std::string shown = calc::FloatToStr(r);
    fuzz::requireShows(r, shown, text);
    if (std::fabs(r) < 1e13) {
        const Extended back = calc::StrToFloat(shown);
        fuzz::require(calc::RoundTo(static_cast<double>(back), -2) == r,
                      "a shown hundredth reads back to itself", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const std::optional<Extended> read = fuzz::readChecked(text);
    // A text of nothing but number characters may be refused; anything else must be.
    if (text.find_first_not_of(" +-0123456789,Ee") != std::string_view::npos)
        fuzz::require(!read, "a text with other characters is refused", text);
    compareWithCLibrary(text, read);

    if (read && std::fabs(*read) <= DBL_MAX) {
        const double x = static_cast<double>(*read);
        fuzz::requireShows(x, calc::FloatToStr(x), text);
        roundTrip(x, text);
    }
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        if (std::isfinite(raw))
            fuzz::requireShows(raw, calc::FloatToStr(raw), text);
        roundTrip(raw, text);
    }
    return 0;
}
