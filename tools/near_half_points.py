#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
"""Finds the values that put FloatToStr's 128-bit product in doubt (calc/significant_digits.cpp):
binary values x = m × 2^e whose Q = x × 10^s lies within 2^-56 below a 15-digit half point, or
within 2^-70 above one, where the table's power of five is truncated. For each binary exponent
it looks for m with m × 10^s × 2^e / u near 1/2 modulo 1 (u = 10 or 100) as the lattice
vectors nearest a target in a Gauss-reduced two-dimensional lattice, and checks each exactly.
tests/float_text_test.cpp holds what it found (printed here as hexadecimal literals).

  tools/near_half_points.py double          every binary exponent of a double
  tools/near_half_points.py extended FROM TO  biased exponents FROM to TO - 1 of an extended value
"""
import sys
from fractions import Fraction


def floor_log10_pow2(e):
    return (e * 1292913986) >> 32  # as floorLog10Pow2 in calc/significant_digits.cpp


def gauss(b1, b2):
    dot = lambda a, b: a[0] * b[0] + a[1] * b[1]
    while True:
        if dot(b1, b1) > dot(b2, b2):
            b1, b2 = b2, b1
        mu = round(Fraction(dot(b1, b2), dot(b1, b1)))
        if mu == 0:
            return b1, b2
        b2 = (b2[0] - mu * b1[0], b2[1] - mu * b1[1])


def search(bits, e, precision=320, reach=12):
    """(m, e, distance in units of 2^-56, negative above) for 2^(bits-1) <= m < 2^bits."""
    s = 15 - floor_log10_pow2(e + bits - 1)
    scale = Fraction(2) ** e * Fraction(10) ** s
    low, high = 2 ** (bits - 1), 2 ** bits
    found = []
    for unit in (10, 100):
        edge = int(Fraction(10 ** 16) / scale)
        a, b = (low, min(high, edge + 1)) if unit == 10 else (max(low, edge), high)
        if a >= b:
            continue
        # The vector (S m, B m - 2^precision j) is near (S centre, 2^precision / 2) where m is
        # near the centre of [a, b) and m × scale / unit near 1/2 modulo 1.
        width = (b - a) // 2 + 1
        weight = max(1, round(Fraction(2 ** precision, 2 ** 56 * unit * width)))
        b1, b2 = gauss((weight, round(scale / unit * 2 ** precision)), (0, 2 ** precision))
        tx, ty = weight * ((a + b) // 2), 2 ** (precision - 1)
        det = b1[0] * b2[1] - b1[1] * b2[0]
        c1 = round(Fraction(tx * b2[1] - ty * b2[0], det))
        c2 = round(Fraction(b1[0] * ty - b1[1] * tx, det))
        for i in range(c1 - reach, c1 + reach + 1):
            for j in range(c2 - reach, c2 + reach + 1):
                x = i * b1[0] + j * b2[0]
                if x % weight or not a <= x // weight < b:
                    continue
                m = x // weight
                gap = Fraction(unit, 2) - m * scale % unit
                if 0 < gap < Fraction(1, 2 ** 56) or 0 <= -gap < Fraction(1, 2 ** 70):
                    found.append((m, e, float(gap * 2 ** 56)))
    return sorted(set(found))


def main():
    if sys.argv[1:2] == ["double"]:
        bits, exponents = 53, [f - 1075 for f in range(1, 2047)]
    else:
        bits, exponents = 64, [f - 16446 for f in range(int(sys.argv[2]), int(sys.argv[3]))]
    for e in exponents:
        if -27 <= 15 - floor_log10_pow2(e + bits - 1) <= 80:
            continue  # exact, or decided exactly
        for m, e2, gap in search(bits, e):
            side = "below" if gap > 0 else "above"
            if bits == 53:
                print(f"{float.hex(m * 2.0 ** e2)}  {side}")
            else:
                print(f"0x{m:016x}p{e2:+d}L  {side}")


if __name__ == "__main__":
    main()
