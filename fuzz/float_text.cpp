// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// Shows values made from arbitrary bytes as the program does and as it did when it wrote out
// the whole exact decimal expansion (tests/reference_float_text.h): the texts must be the same.
// The input's first eight bytes are a double, its first ten an extended value; and its bytes
// after the first also name a value near a 15-digit half point, where rounding is hardest.

#include "calc/number_text.h"
#include "properties.h"
#include "tests/reference_float_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

using calc::Extended;

namespace {

template <class Floating> void requireAsBefore(Floating value, std::string_view input)
{
    if (!std::isfinite(value))
        return;
    fuzz::require(calc::FloatToStr(value) == referenceFloatToStr(value),
                  "a value is shown as from its exact expansion", input);
}

// An extended value of ten bytes, its integer bit set as a number's must be: set above the
// lowest exponent, clear at it.
Extended extendedOf(const std::uint8_t *bytes)
{
    std::uint64_t significand;
    std::uint16_t signAndField;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndField, bytes + sizeof significand, sizeof signAndField);
    if ((signAndField & 0x7fff) == 0)
        significand &= ~(std::uint64_t{1} << 63);
    else
        significand |= std::uint64_t{1} << 63;
    Extended value = 0;
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char *>(&value) + sizeof significand, &signAndField,
                sizeof signAndField);
    return value;
}

// A value and its nearest neighbours.
template <class Floating> void requireAroundAsBefore(Floating value, std::string_view input)
{
    requireAsBefore(value, input);
    requireAsBefore(std::nextafter(value, Floating{0}), input);
    requireAsBefore(std::nextafter(value, std::numeric_limits<Floating>::infinity()), input);
}

// The half point the bytes name, fifteen digits and a 5 times a power of ten across the
// extended range, read correctly rounded as an extended value and as a double.
void nearHalfPoint(const std::uint8_t *bytes, std::size_t size, std::string_view input)
{
    std::uint64_t digits = 0;
    std::uint16_t signAndPower = 0;
    std::memcpy(&digits, bytes, std::min(size, sizeof digits));
    if (size > sizeof digits)
        std::memcpy(&signAndPower, bytes + sizeof digits,
                    std::min(size - sizeof digits, sizeof signAndPower));
    const std::uint64_t fifteen = 100'000'000'000'000 + digits % 900'000'000'000'000;
    const int exponent = (signAndPower & 0x7fff) % 9900 - 4966;
    // The process stays in the "C" locale; the text has no decimal point anyway.
    const std::string text = std::string(signAndPower >> 15 != 0 ? "-" : "") +
                             std::to_string(fifteen) + "5e" + std::to_string(exponent);
    requireAroundAsBefore(std::strtold(text.c_str(), nullptr), input);
    requireAroundAsBefore(std::strtod(text.c_str(), nullptr), input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        requireAsBefore(raw, input);
    }
    if (size >= 10)
        requireAsBefore(extendedOf(data), input);
    if (size > 1)
        nearHalfPoint(data + 1, size - 1, input);
    return 0;
}
