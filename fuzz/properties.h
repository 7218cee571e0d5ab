// SPDX-License-Identifier: MIT
#pragma once

// What every reading and every shown result must satisfy, checked by the fuzz targets. A
// broken property stops the run with the text that broke it.

#include "calc/number_text.h"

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

// The form of a shown result: -?\d+(,\d+)?(E-?\d+)?
inline bool isResultForm(std::string_view s)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i > from;
    };
    if (i < s.size() && s[i] == '-')
        ++i;
    if (!digits())
        return false;
    if (i < s.size() && s[i] == ',') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < s.size() && s[i] == 'E') {
        ++i;
        if (i < s.size() && s[i] == '-')
            ++i;
        if (!digits())
            return false;
    }
    return i == s.size();
}

// A shown result has the result form and reads back.
inline void requireShownResult(const std::string &shown)
{
    require(isResultForm(shown), "a shown result has the number form", shown);
    try {
        calc::StrToFloat(shown);
    } catch (...) {
        broken("a shown result reads back", shown);
    }
}

} // namespace fuzz
