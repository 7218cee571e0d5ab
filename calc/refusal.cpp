// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/refusal.h"

namespace calc {

// Maps each refusal to a fixed text. The views point to string literals or are empty, so they
// outlive the call. With no default case, compilers can warn when a new Refusal is left out.
std::string_view faultOf(Refusal refusal)
{
    switch (refusal) {
    case Refusal::none:
        return {};
    case Refusal::fullStop:
        return "точка вместо запятой: дробную часть отделяйте запятой";
    case Refusal::secondComma:
        return "две запятые";
    case Refusal::blankInside:
        return "пробел внутри числа";
    case Refusal::exponentTooLarge:
        return "слишком большой показатель степени";
    case Refusal::outOfRange:
        return "число вне допустимого диапазона";
    case Refusal::afterExponent:
    case Refusal::notANumber:
        return "не число";
    case Refusal::empty:
        return "поле пустое";
    }
    // Reached only by a value that is no enumerator.
    return {};
}

} // namespace calc
