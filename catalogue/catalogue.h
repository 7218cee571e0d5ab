// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The built-in reference data: the five models of the apparatus family and, per model,
// the cutting mode for each thickness it can cut. All values are the texts written into
// the window's fields.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace catalogue {

// Every thickness list runs in steps of 5 mm.
inline constexpr int thicknessStep = 5;

// The place of `thickness` in a list that runs from `first` to `last` mm; none where the list
// has no such thickness.
constexpr std::optional<std::size_t> placeInList(int thickness, int first, int last)
{
    if (thickness < first || thickness > last || (thickness - first) % thicknessStep != 0)
        return std::nullopt;
    return static_cast<std::size_t>((thickness - first) / thicknessStep);
}

struct CuttingMode
{
    std::string_view speed;  // mm/s
    std::string_view length; // m of cut per cathode
};

struct Model
{
    std::string_view name;
    int firstThickness; // mm
    int lastThickness;
    int rowsShown;                      // rows the open thickness list shows without scrolling
    int thicknessSelected;              // index into the thickness list
    std::string_view power;             // kW
    std::string_view devcost;           // roubles
    std::string_view torchcost;         // roubles
    std::string_view nozzle;            // nozzle designation
    std::string_view torch;             // torch designation
    std::span<const CuttingMode> modes; // one per thickness item, in list order

    constexpr int thicknessCount() const
    {
        return (lastThickness - firstThickness) / thicknessStep + 1;
    }
};

// Speed and cut length per cathode by thickness, starting at each model's first thickness.
inline constexpr std::array<CuttingMode, 8> modes10 = {{
    {"32", "144"}, // 5 mm
    {"23", "90"},  // 10
    {"15", "54"},  // 15
    {"8,5", "30"}, // 20
    {"5", "18"},   // 25
    {"3,3", "12"}, // 30
    {"2", "7"},    // 35
    {"1", "3"},    // 40
}};

// Shared by the second and third models.
inline constexpr std::array<CuttingMode, 10> modes20and30 = {{
    {"37", "88,8"},  // 5 mm
    {"27", "64"},    // 10
    {"18", "43,2"},  // 15
    {"12,5", "30"},  // 20
    {"8,5", "20,4"}, // 25
    {"6", "14"},     // 30
    {"4", "9,6"},    // 35
    {"2,5", "6"},    // 40
    {"1,5", "3,6"},  // 45
    {"1", "1,2"},    // 50
}};

inline constexpr std::array<CuttingMode, 16> modes40 = {{
    {"65", "97,5"},   // 5 mm
    {"50", "75"},     // 10
    {"35", "52,5"},   // 15
    {"27", "40,5"},   // 20
    {"19", "28,5"},   // 25
    {"14", "21"},     // 30
    {"9,5", "14,25"}, // 35
    {"7,7", "11,55"}, // 40
    {"6,1", "9,15"},  // 45
    {"5", "7,5"},     // 50
    {"4,15", "6,23"}, // 55
    {"3,3", "4,95"},  // 60
    {"2,8", "4,2"},   // 65
    {"2,1", "3,15"},  // 70
    {"1,4", "2,1"},   // 75
    {"0,7", "1,05"},  // 80
}};

inline constexpr std::array<CuttingMode, 19> modes50 = {{
    {"67", "100"},     // 10 mm
    {"48,5", "72,5"},  // 15
    {"32,2", "48,3"},  // 20
    {"22", "33"},      // 25
    {"15,3", "22,95"}, // 30
    {"11", "16,5"},    // 35
    {"8,5", "12,75"},  // 40
    {"7", "10"},       // 45
    {"5,5", "8,25"},   // 50
    {"4,5", "7"},      // 55
    {"4", "6"},        // 60
    {"3,48", "5,2"},   // 65
    {"3", "4,5"},      // 70
    {"2,62", "3,85"},  // 75
    {"2,2", "3,3"},    // 80
    {"1,85", "2,75"},  // 85
    {"1,5", "2,25"},   // 90
    {"1", "1,5"},      // 95
    {"0,5", "0,75"},   // 100
}};

// The cutting speed and cut length a model starts with are those of its selected thickness.
// clang-format off
inline constexpr std::array<Model, 5> models = {{
//   name       from  to  rows sel  power  devcost   torch   nozzle   torch    modes
    {"ЗОЛК-10",  5,  40,   8,  3,  "20",  "97350",  "2478", "НЗ-15", "ТР-15", modes10},
    {"ЗОЛК-20",  5,  50,  10,  3,  "24",  "118000", "2950", "НЗ-25", "ТР-25", modes20and30},
    {"ЗОЛК-30",  5,  50,  10,  3,  "30",  "145730", "2950", "НЗ-25", "ТР-25", modes20and30},
    {"ЗОЛК-40",  5,  80,  16,  3,  "48",  "194110", "2950", "НЗ-25", "ТР-25", modes40},
    {"ЗОЛК-50", 10, 100,  20,  2,  "60",  "249570", "6490", "НЗ-35", "ТР-35", modes50},
}};
// clang-format on

// The model the window starts with, and its thickness.
inline constexpr int startModel = 2;

} // namespace catalogue
