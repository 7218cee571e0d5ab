// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// What a choice in the model list or in the thickness list writes into the window.

#include "calc/cost.h"
#include "catalogue/catalogue.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace catalogue {

struct ModelChoice
{
    int rowsShown;
    std::vector<std::string> thicknesses; // the new items of the thickness list
    // Written in the order of modelFields.
    std::string_view power;
    std::string_view speed;
    std::string_view length;
    std::string_view devcost;
    std::string_view torchcost;
    int thicknessSelected;
    std::string_view nozzle; // the nozzle's designation, beside its cost
    std::string_view torch;  // the torch's designation, beside its cost
};

// The grammatical gender of a word, which the words said of it agree with.
enum class Gender
{
    masculine,
    feminine,
    neuter,
};

// A field a model choice writes: the input it is, the choice's text for it, where the catalogue
// keeps that text (the model's own row, or the cutting mode of a thickness) and what the
// comparison calls it.
struct ModelField
{
    calc::Input input;
    std::string_view ModelChoice::*choice;
    std::string_view Model::*model;      // null for a value of the cutting mode
    std::string_view CuttingMode::*mode; // null for a value of the model
    std::string_view word;
    Gender gender; // of the word's head noun
};

// In the order a model choice writes them.
// clang-format off
inline constexpr std::array modelFields = {
    ModelField{calc::Input::power,     &ModelChoice::power,     &Model::power,     nullptr,              "мощность",              Gender::feminine},
    ModelField{calc::Input::speed,     &ModelChoice::speed,     nullptr,           &CuttingMode::speed,  "скорость резки",        Gender::feminine},
    ModelField{calc::Input::cathlen,   &ModelChoice::length,    nullptr,           &CuttingMode::length, "длина реза 1 катодом",  Gender::feminine},
    ModelField{calc::Input::devcost,   &ModelChoice::devcost,   &Model::devcost,   nullptr,              "стоимость аппарата",    Gender::feminine},
    ModelField{calc::Input::torchcost, &ModelChoice::torchcost, &Model::torchcost, nullptr,              "стоимость плазмотрона", Gender::feminine},
};
// clang-format on

// The catalogue's text of a field a model writes, for a model and a thickness's cutting mode.
constexpr std::string_view referenceText(const ModelField &field, const Model &model,
                                         const CuttingMode &mode)
{
    return field.model ? model.*field.model : mode.*field.mode;
}

// The row of modelFields for an input; null for an input no model choice writes.
constexpr const ModelField *modelFieldOf(calc::Input input)
{
    for (const ModelField &field : modelFields)
        if (field.input == input)
            return &field;
    return nullptr;
}

// The thickness items of a model, "5", "10", … in millimetres.
std::vector<std::string> thicknessItems(const Model &model);

// Nothing for an index outside the model list (no selection).
std::optional<ModelChoice> chooseModel(int modelIndex);

// The cutting mode of a model's thickness, found by position in its list; nothing when
// either index is outside its list.
std::optional<CuttingMode> chooseThickness(int modelIndex, int thicknessIndex);

} // namespace catalogue
