// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/significant_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

namespace calc {

namespace {

using Wide = unsigned __int128;

static_assert(std::endian::native == std::endian::little, "an extended value's bits in x86 order");

// A value as ±significand × 2^exponent.
struct Binary
{
    bool finite;
    bool negative;
    std::uint64_t significand;
    int exponent;
};

Binary binaryOf(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63 != 0;
    const int field = static_cast<int>(bits >> 52 & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7ff)
        return {false, negative, 0, 0};
    if (field == 0)
        return {true, negative, fraction, -1074};
    return {true, negative, fraction | std::uint64_t{1} << 52, field - 1075};
}

// Read from memory, never loaded into the x87 unit: valgrind's x87 keeps double precision
// only, and bench/run.sh counts these instructions under callgrind.
Binary binaryOf(Extended value)
{
    std::uint64_t significand;
    std::uint16_t signAndField;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndField, reinterpret_cast<const char *>(&value) + sizeof significand,
                sizeof signAndField);
    const bool negative = signAndField >> 15 != 0;
    const int field = signAndField & 0x7fff;
    // Without its integer bit above the lowest exponent it is no number to the x87 unit.
    if (field == 0x7fff || (field != 0 && significand >> 63 == 0))
        return {false, negative, 0, 0};
    return {true, negative, significand, field == 0 ? -16445 : field - 16446};
}

constexpr int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// floor(e × log10 2) for the binary exponents of the extended range.
constexpr int floorLog10Pow2(int e)
{
    return static_cast<int>(static_cast<std::int64_t>(e) * 1292913986 >> 32);
}

// Proof of floorLog10Pow2 over [from, to]: log10 2 = 0.301029995663981195213738894724493026…
// lies between its 33 decimals and one unit more; where e times both bounds has the same
// floor, that is the floor of e × log10 2.
constexpr bool floorLog10Pow2Holds(int from, int to)
{
    using Signed = __int128;
    constexpr Signed scale = Signed{1'000'000'000'000'000'000} * 1'000'000'000'000'000;
    constexpr Signed below =
        Signed{301'029'995'663'981'195} * 1'000'000'000'000'000 + 213'738'894'724'493;
    const auto floorOf = [](Signed a) { return a >= 0 ? a / scale : -((-a + scale - 1) / scale); };
    for (int e = from; e <= to; ++e) {
        const Signed low = floorOf(e * below);
        if (low != floorOf(e * (below + 1)) || low != floorLog10Pow2(e))
            return false;
    }
    return true;
}

// floor(log2) of the smallest and the largest extended value; a double's lie between.
constexpr int lowestBinaryExponent = -16445;
constexpr int highestBinaryExponent = 16383;
static_assert(floorLog10Pow2Holds(lowestBinaryExponent, 0));
static_assert(floorLog10Pow2Holds(0, highestBinaryExponent));

// The value is scaled by 10^s, s = 15 - floorLog10Pow2(...); 5^s is 5^(27 q) from a table
// times 5^r from another, r = s - 27 q in [0, 26]: 5^27 is the largest power below 2^63.
constexpr int step = 27;
constexpr int lowestScale = 15 - floorLog10Pow2(highestBinaryExponent);
constexpr int highestScale = 15 - floorLog10Pow2(lowestBinaryExponent);

constexpr std::array<std::uint64_t, step + 1> smallPowers = [] {
    std::array<std::uint64_t, step + 1> powers{};
    powers[0] = 1;
    for (int r = 1; r <= step; ++r)
        powers[r] = powers[r - 1] * 5;
    return powers;
}();

// 5^(27 q) ≈ (high × 2^64 + low) × 2^exponent, the top bit of high set: truncated where the
// 128 bits cannot hold it (exact is false), so never above it.
struct Power
{
    std::uint64_t high, low;
    int exponent;
    bool exact;
};

// A natural number of up to 184 limbs, the lowest first: enough for 5^(27 × 184), the last
// product of `upward`, and for 2^11775 to keep 300 bits when divided by 5^(27 × 183).
struct Big
{
    static constexpr int limbs = 184;
    std::array<std::uint64_t, limbs> limb{};
    int used = 0;

    constexpr int bitLength() const
    {
        return used == 0 ? 0 : 64 * (used - 1) + std::bit_width(limb[used - 1]);
    }
    // The 64 bits from bit `from` up, with zeros below bit 0.
    constexpr std::uint64_t bitsFrom(int from) const
    {
        if (from <= -64)
            return 0;
        if (from < 0)
            return limb[0] << -from;
        const int i = from / 64, shift = from % 64;
        std::uint64_t bits = i < limbs ? limb[i] >> shift : 0;
        if (shift != 0 && i + 1 < limbs)
            bits |= limb[i + 1] << (64 - shift);
        return bits;
    }
    constexpr bool zeroBelow(int bit) const
    {
        for (int i = 0; i < bit / 64; ++i)
            if (limb[i] != 0)
                return false;
        return bit % 64 == 0 || (limb[bit / 64] & ((std::uint64_t{1} << bit % 64) - 1)) == 0;
    }
    // The top 128 bits of this number times 2^scale.
    constexpr Power top(int scale) const
    {
        const int from = bitLength() - 128;
        return {bitsFrom(from + 64), bitsFrom(from), from + scale, from <= 0 || zeroBelow(from)};
    }
};

constexpr int highestStep = floorDiv(highestScale, step);
constexpr int lowestStep = floorDiv(lowestScale, step);
static_assert(highestStep == 183 && lowestStep == -183, "Big's limbs are counted for these");

// 5^(27 q) for q = 0 … highestStep.
constexpr std::array<Power, highestStep + 1> upward = [] {
    std::array<Power, highestStep + 1> table{};
    Big power;
    power.limb[0] = 1;
    power.used = 1;
    for (int q = 0; q <= highestStep; ++q) {
        table[q] = power.top(0);
        std::uint64_t carry = 0;
        for (int i = 0; i < power.used; ++i) {
            const Wide product = Wide{power.limb[i]} * smallPowers[step] + carry;
            power.limb[i] = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0)
            power.limb[power.used++] = carry;
    }
    return table;
}();

// 5^(-27 j) for j = 0 … -lowestStep, as floor(2^11775 / 5^(27 j)): each division by 5^27
// truncates, and truncating twice is truncating once.
constexpr std::array<Power, -lowestStep + 1> downward = [] {
    std::array<Power, -lowestStep + 1> table{};
    Big quotient;
    quotient.limb[Big::limbs - 1] = std::uint64_t{1} << 63;
    quotient.used = Big::limbs;
    constexpr int top = 64 * Big::limbs - 1;
    for (int j = 0; j <= -lowestStep; ++j) {
        if (j > 0) {
            std::uint64_t remainder = 0;
            for (int i = quotient.used - 1; i >= 0; --i) {
                const Wide current = Wide{remainder} << 64 | quotient.limb[i];
                quotient.limb[i] = static_cast<std::uint64_t>(current / smallPowers[step]);
                remainder = static_cast<std::uint64_t>(current % smallPowers[step]);
            }
            while (quotient.limb[quotient.used - 1] == 0)
                --quotient.used;
        }
        table[j] = quotient.top(-top);
        table[j].exact = j == 0;
    }
    return table;
}();

// 5^(27 q) fits in 128 bits up to q = 2: the product is exact for s from 0 to 80.
static_assert(upward[0].exact && upward[2].exact && !upward[3].exact && !downward[1].exact);

// a × (high × 2^64 + low), in four limbs, the lowest first.
std::array<std::uint64_t, 4> multiply(Wide a, std::uint64_t high, std::uint64_t low)
{
    const auto a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
    const Wide p00 = Wide{a0} * low, p01 = Wide{a0} * high;
    const Wide p10 = Wide{a1} * low, p11 = Wide{a1} * high;
    const Wide second =
        (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
    const Wide third = (second >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<std::uint64_t>(p11);
    return {static_cast<std::uint64_t>(p00), static_cast<std::uint64_t>(second),
            static_cast<std::uint64_t>(third),
            static_cast<std::uint64_t>((third >> 64) + (p11 >> 64))};
}

// The 64 bits of `p` from bit `from` up; 64 <= from < 256.
std::uint64_t bitsFrom(const std::array<std::uint64_t, 4> &p, int from)
{
    const int i = from / 64, shift = from % 64;
    std::uint64_t bits = p[i] >> shift;
    if (shift != 0 && i < 3)
        bits |= p[i + 1] << (64 - shift);
    return bits;
}

// Whether m × 2^e × 10^s >= n, decided exactly where the numbers fit in 128 bits: for
// -27 <= s < 0, as m × 2^(e + s) >= n × 5^-s. Nothing elsewhere.
std::optional<bool> reaches(std::uint64_t m, int e, int s, std::uint64_t n)
{
    const int t = e + s;
    if (s >= 0 || s < -step || t > 63 || t < -63)
        return std::nullopt;
    // Both sides are near m × 2^max(t, 0), below 2^127, since n is within one of the value.
    const Wide scaled = Wide{n} * smallPowers[-s];
    return t >= 0 ? Wide{m} << t >= scaled : Wide{m} >= scaled << -t;
}

// Why one product decides. Let x = m × 2^e with 2^63 <= m < 2^64, and s = 15 - k with
// k = floor((e + 63) log10 2): floor(log10 x) is k or k + 1, so Q = x × 10^s lies in
// [10^15, 10^17). With u = 10 where Q < 10^16 and 100 above, the fifteen digits (an exact half
// rounding away from zero) are floor((Q + u/2) / u), and x is shown as digits × 10^(log10 u - s).
// The half points, Q = j u - u/2, are integers: the digits depend on floor(Q) alone. (Where
// floor(Q) is just below 10^16 rather than at it, u = 10 carries to 10^15 digits, the value that
// u = 100 gives; no half point is near.)
// The product gives Q' = m × 5^r × B / 2^below, B the table's 128 bits of 5^(27 q). Where B is
// exact, Q' = Q. Elsewhere B is truncated, by less than one of its units, and it is at least
// 2^127 of them: 0 <= Q - Q' < Q' / 2^127 < 2^-70. So floor(Q') = floor(Q) unless an integer n
// lies in (Q', Q], and that changes the digits only where n is a half point: then Q' is within
// 2^-70 below it. Only there (with room to spare: within 2^-56) is Q >= n decided apart,
// exactly where the numbers fit in 128 bits, or else from the expansion.
// A half point that an extended value can equal, 5 (2j + 1) × 10^(k - 15) with
// 10^14 <= j < 10^15 and an odd part below 2^64, has -7 <= k <= 21, so s in [-6, 23]: where B
// is exact (0 <= s <= 80) or Q >= n is decided exactly (-27 <= s < 0). No value on a half point
// goes to the expansion; one within 2^-56 below a half point does.
std::optional<Rounded> rounded(const Binary &b)
{
    if (!b.finite)
        return std::nullopt;
    if (b.significand == 0)
        return Rounded{b.negative, 0, 0};
    const int shift = std::countl_zero(b.significand);
    const std::uint64_t m = b.significand << shift;
    const int e = b.exponent - shift;
    const int s = 15 - floorLog10Pow2(e + 63);
    const int q = floorDiv(s, step);
    const Power &power = q >= 0 ? upward[q] : downward[-q];
    const auto p = multiply(Wide{m} * smallPowers[s - q * step], power.high, power.low);
    // The product is below 2^253 and at least 2^190, Q' below 2^57 and at least 2^49.
    const int below = -(power.exponent + e + s);
    std::uint64_t whole = bitsFrom(p, below);
    const std::uint64_t fraction = bitsFrom(p, below - 64);

    const std::uint64_t unit = whole >= 10'000'000'000'000'000 ? 100 : 10;
    const std::uint64_t half = unit / 2;
    if (!power.exact && fraction > ~std::uint64_t{0} - 256 && (whole + 1 + half) % unit == 0) {
        const std::optional<bool> reached = reaches(m, e, s, whole + 1);
        if (!reached)
            return std::nullopt;
        whole += *reached ? 1 : 0;
    }
    Rounded result{b.negative, (whole + half) / unit, (unit == 10 ? 1 : 2) - s};
    if (result.digits == 1'000'000'000'000'000) {
        result.digits /= 10;
        ++result.exponent;
    }
    return result;
}

// `Room` digits after the first hold the exact decimal expansion of any value of the type:
// 767 significant digits for a double, 16 446 for an extended value.
template <class Floating, std::size_t Room> Rounded fromExpansion(Floating value)
{
    if (value == 0)
        return {std::signbit(value), 0, 0};
    std::array<char, Room + 32> exact;
    const auto last =
        std::to_chars(exact.data(), exact.data() + exact.size(), value < 0 ? -value : value,
                      std::chars_format::scientific, int(Room))
            .ptr;
    // "d.ddd…e±x": the value is d.ddd… × 10^x; its sixteenth digit rounds the fifteen.
    std::uint64_t sixteen = exact[0] - '0';
    for (int i = 2; i <= 16; ++i)
        sixteen = sixteen * 10 + (exact[i] - '0');
    const char *sign = exact.data() + Room + 3;
    int x = 0;
    std::from_chars(sign + (*sign == '+' ? 1 : 0), last, x);
    Rounded result{value < 0, (sixteen + 5) / 10, x - 14};
    if (result.digits == 1'000'000'000'000'000) {
        result.digits /= 10;
        ++result.exponent;
    }
    return result;
}

} // namespace

std::optional<Rounded> roundedByProduct(double value)
{
    return rounded(binaryOf(value));
}

std::optional<Rounded> roundedByProduct(Extended value)
{
    return rounded(binaryOf(value));
}

Rounded roundedFromExpansion(double value)
{
    return fromExpansion<double, 770>(value);
}

Rounded roundedFromExpansion(Extended value)
{
    return fromExpansion<Extended, 16450>(value);
}

} // namespace calc
