// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The window as the cost model's tests see it: the start-up texts, the results written, and a
// log of what the calculation did in which order.

#include "calc/cost.h"

#include <map>
#include <string>
#include <vector>

// The texts the window starts with.
inline std::map<calc::Input, std::string> startUpTexts()
{
    return {
        {calc::Input::power, "30"},       {calc::Input::devcost, "145730"},
        {calc::Input::torchcost, "2950"}, {calc::Input::cathcost, "69,62"},
        {calc::Input::nozcost, "79,65"},  {calc::Input::torchlife, "360"},
        {calc::Input::speed, "12,5"},     {calc::Input::cathlen, "30"},
        {calc::Input::thickness, "20"},   {calc::Input::price, "150"},
        {calc::Input::hours, "8"},        {calc::Input::util, "30"},
        {calc::Input::eutil, "35"},
    };
}

// A window reduced to its texts, with a log of what the calculation did in which order.
class FakeSheet : public calc::CostSheet
{
public:
    std::map<calc::Input, std::string> inputs = startUpTexts();
    std::map<calc::Result, std::string> results;
    bool totalUnitShown = false;
    mutable std::vector<std::string> log;

    FakeSheet()
    {
        for (calc::Result r : calc::allResults)
            results[r] = "?";
    }

    std::string inputText(calc::Input input) const override
    {
        log.push_back(std::string(calc::nameOf(input)));
        return inputs.at(input);
    }
    void setResultText(calc::Result result, const std::string &text) override
    {
        log.push_back(std::string(calc::nameOf(result)) + "=" + text);
        results[result] = text;
    }
    void showTotalUnit() override
    {
        log.push_back("totalUnit");
        totalUnitShown = true;
    }

    std::vector<std::string> shown() const
    {
        std::vector<std::string> texts;
        for (calc::Result r : calc::allResults)
            texts.push_back(results.at(r));
        return texts;
    }
};

// A window whose text of an input changes after its first read, as no user can make it: only
// the calculation knows which of two reads of an input it used.
class ChangingSheet : public FakeSheet
{
public:
    std::map<calc::Input, std::string> onSecondRead; // from an input's second read on

    std::string inputText(calc::Input input) const override
    {
        std::string text = FakeSheet::inputText(input);
        const auto later = onSecondRead.find(input);
        return ++reads[input] > 1 && later != onSecondRead.end() ? later->second : text;
    }

private:
    mutable std::map<calc::Input, int> reads;
};
