// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// What one figure's text costs in instructions: FloatToStr on typical figures and on typical
// texts as read, each called many times between callgrind's client requests, so that run.sh
// can divide each part's count by the calls. Without valgrind the requests do nothing.
//
//   figure_text_bench          prints, for each case, "NAME CALLS" and measures it under callgrind

#include "calc/number_text.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <string>

namespace {

constexpr int calls = 1000;

// The values are held in memory and passed by integer moves: callgrind keeps only double
// precision in the x87 unit, so an extended value that went through it would be measured as
// another one (1E-400 as zero), which the check of the text below would catch.
template <class Floating> struct Case
{
    const char *name;
    Floating value;
    const char *text;
};

const Case<double> figures[] = {
    {"figure 5,52", 5.52, "5,52"},
    {"figure 361,5", 361.5, "361,5"},
    {"figure 705782,44", 705782.44, "705782,44"},
    {"figure 1,5E15", 1.5e15, "1,5E15"},
    {"figure 0,96", 0.96, "0,96"},
};

const Case<calc::Extended> texts[] = {
    {"text 150", 150.0L, "150"},
    {"text 69,62", 69.62L, "69,62"},
    {"text 1E-400", 1e-400L, "1E-400"},
};

// Measures `calls` calls for one case, after one that warms the caches and allocator; fails
// if the text is not the expected one.
template <class Floating> bool measure(const Case<Floating> &c)
{
    std::string shown = calc::FloatToStr(c.value);
    std::size_t length = 0;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < calls; ++i)
        length += calc::FloatToStr(c.value).size();
    CALLGRIND_DUMP_STATS_AT(c.name);
    std::printf("%s\t%d\n", c.name, calls);
    if (shown != c.text || length != calls * shown.size()) {
        std::fprintf(stderr, "%s: shown as \"%s\", not \"%s\"\n", c.name, shown.c_str(), c.text);
        return false;
    }
    return true;
}

} // namespace

int main()
{
    bool right = true;
    for (const auto &c : figures)
        right = measure(c) && right;
    for (const auto &c : texts)
        right = measure(c) && right;
    return right ? 0 : 1;
}
