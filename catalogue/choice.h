// SPDX-License-Identifier: MIT
#pragma once

// What a choice in the model list or in the thickness list writes into the window.

#include "catalogue/catalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace catalogue {

struct ModelChoice
{
    int rowsShown;
    std::vector<std::string> thicknesses; // the new items of the thickness list
    // Written in this order into Edit13, Edit4, Edit5, Edit6 and Edit8.
    std::string_view power;
    std::string_view speed;
    std::string_view length;
    std::string_view devcost;
    std::string_view torchcost;
    int thicknessSelected;
    std::string_view nozzle; // Label59
    std::string_view torch;  // Label60
};

// The thickness items of a model, "5", "10", … in millimetres.
std::vector<std::string> thicknessItems(const Model &model);

// Nothing for an index outside the model list (no selection).
std::optional<ModelChoice> chooseModel(int modelIndex);

// The cutting mode of a model's thickness, found by position in its list; nothing when
// either index is outside its list.
std::optional<CuttingMode> chooseThickness(int modelIndex, int thicknessIndex);

} // namespace catalogue
