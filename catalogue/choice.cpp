// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "catalogue/choice.h"

#include <algorithm>

namespace catalogue {

// Turns positions in the model and thickness lists into the catalogue's texts. A model choice also
// builds the thickness items and takes its mode at the preselected position, while a thickness
// choice looks up the mode alone. Modes carry no millimetres and are matched by position, so a
// table of the wrong length stops the build here.
static_assert(std::ranges::all_of(models,
                                  [](const Model &model) {
                                      return static_cast<int>(model.modes.size()) ==
                                                 model.thicknessCount() &&
                                             model.thicknessSelected < model.thicknessCount() &&
                                             model.rowsShown >= model.thicknessCount();
                                  }),
              "every thickness item has its cutting mode and every list fits its rows");

std::vector<std::string> thicknessItems(const Model &model)
{
    std::vector<std::string> items;
    // The last thickness is included: 5 to 40 mm gives 8 items, as thicknessCount does with (40 -
    // 5) / 5 + 1.
    for (int mm = model.firstThickness; mm <= model.lastThickness; mm += thicknessStep)
        items.push_back(std::to_string(mm));
    return items;
}

std::optional<ModelChoice> chooseModel(int modelIndex)
{
    if (modelIndex < 0 || modelIndex >= static_cast<int>(models.size()))
        return std::nullopt;
    const Model &model = models[static_cast<std::size_t>(modelIndex)];
    // Speed and cut length come from the mode of the thickness the choice selects, so the
    // fields always agree with the thickness shown.
    const CuttingMode &mode = model.modes[static_cast<std::size_t>(model.thicknessSelected)];
    // The texts are views of the catalogue's string literals and stay valid after the return; only
    // the thickness items own theirs.
    ModelChoice choice{};
    choice.rowsShown = model.rowsShown;
    choice.thicknesses = thicknessItems(model);
    choice.thicknessSelected = model.thicknessSelected;
    choice.nozzle = model.nozzle;
    choice.torch = model.torch;
    // The fields, each from where the catalogue keeps its text.
    for (const ModelField &field : modelFields)
        choice.*field.choice = referenceText(field, model, mode);
    return choice;
}

std::optional<CuttingMode> chooseThickness(int modelIndex, int thicknessIndex)
{
    if (modelIndex < 0 || modelIndex >= static_cast<int>(models.size()))
        return std::nullopt;
    const Model &model = models[static_cast<std::size_t>(modelIndex)];
    // The assertion above makes this bound the item count too. Model 4, item 2 is 10 + 2 * 5 = 20
    // mm, speed "32,2".
    if (thicknessIndex < 0 || thicknessIndex >= static_cast<int>(model.modes.size()))
        return std::nullopt;
    return model.modes[static_cast<std::size_t>(thicknessIndex)];
}

} // namespace catalogue
