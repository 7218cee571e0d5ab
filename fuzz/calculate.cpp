// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// Feeds thirteen arbitrary field texts to one press of "Рассчитать". The input holds the
// texts in the order of calc::allInputs, one a line; the last takes the rest of the input.

#include "calc/cost.h"
#include "properties.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

class FuzzSheet : public calc::CostSheet
{
public:
    std::array<std::string, calc::allInputs.size()> texts;
    std::vector<std::pair<calc::Result, std::string>> written;

    std::string inputText(calc::Input input) const override
    {
        return texts[static_cast<std::size_t>(input)];
    }
    void setResultText(calc::Result result, const std::string &text) override
    {
        written.emplace_back(result, text);
    }
    void showTotalUnit() override {}
};

const std::string zeroDivide = "Floating point division by zero";
const std::string invalid = "Invalid floating point operation";
const std::string overflow = "Floating point overflow";

// What one press must come to, worked out here from the field texts step by step as the
// cost model defines it: the texts of the results written, in their order, and the message
// of the failure that stopped it, empty if none did.
struct Outcome
{
    std::vector<std::string> shown;
    std::string failure;
};

class Expectation
{
public:
    explicit Expectation(const FuzzSheet &sheet) : sheet_(sheet) {}

    Outcome run()
    {
        try {
            steps();
        } catch (const Stopped &stopped) {
            outcome_.failure = stopped.message;
        }
        return outcome_;
    }

private:
    using Extended = calc::Extended;
    struct Stopped
    {
        std::string message;
    };

    // A field that is no number stops the run with its text: the first one read is named.
    Extended read(calc::Input input) const
    {
        const std::string &text = sheet_.texts[static_cast<std::size_t>(input)];
        const std::optional<Extended> value = fuzz::readChecked(text);
        if (!value)
            throw Stopped{fuzz::convertMessage(text)};
        return *value;
    }

    // Every step traps as the hardware would with its floating exceptions unmasked.
    static Extended checked(Extended result)
    {
        if (std::isnan(result))
            throw Stopped{invalid};
        if (std::isinf(result))
            throw Stopped{overflow};
        return result;
    }
    static Extended times(Extended a, Extended b) { return checked(a * b); }
    static Extended plus(Extended a, Extended b) { return checked(a + b); }
    static Extended over(Extended a, Extended b)
    {
        if (b == 0)
            throw Stopped{a == 0 ? invalid : zeroDivide};
        return checked(a / b);
    }
    static double kept(Extended value)
    {
        const double d = static_cast<double>(value);
        if (std::isinf(d))
            throw Stopped{overflow};
        return d;
    }
    void show(double value)
    {
        double hundredths;
        try {
            hundredths = calc::RoundTo(value, -2);
        } catch (const calc::InvalidOperation &) {
            throw Stopped{invalid};
        }
        outcome_.shown.push_back(calc::FloatToStr(hundredths));
    }

    void steps()
    {
        using calc::Input;
        const Extended speed = read(Input::speed);
        const Extended util = read(Input::util);
        const double P = kept(over(times(times(times(speed, util), 60), 60), 100000));
        const Extended devcost = read(Input::devcost);
        const Extended hours = read(Input::hours);
        const double A = kept(over(devcost, times(times(times(P, 10), 250), hours)));
        const Extended torchcost = read(Input::torchcost);
        const Extended torchlife = read(Input::torchlife);
        const double B = kept(over(torchcost, times(torchlife, P)));
        const Extended power = read(Input::power);
        const Extended price = read(Input::price);
        const Extended eutil = read(Input::eutil);
        const double C = kept(over(times(times(power, price), eutil), times(10000, P)));
        const Extended cathcost = read(Input::cathcost);
        const Extended cathlen = read(Input::cathlen);
        const Extended X = over(cathcost, cathlen);
        const Extended nozcost = read(Input::nozcost);
        const Extended Y = over(nozcost, times(read(Input::cathlen), 3));
        const double T = kept(plus(plus(plus(plus(Y, X), A), B), C));
        show(T);
        const double W = kept(over(times(read(Input::thickness), 234), 1000));
        show(W);
        const double S = kept(times(65.5L, T));
        show(S);
        show(kept(over(S, W)));
        const double H = kept(over(65.5L, P));
        show(H);
        const double R = kept(over(W, H));
        show(R);
        show(kept(times(read(Input::hours), R)));
    }

    const FuzzSheet &sheet_;
    Outcome outcome_;
};

bool isOneOf(std::string_view message, std::initializer_list<std::string_view> messages)
{
    for (std::string_view m : messages)
        if (message == m)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);

    FuzzSheet sheet;
    std::size_t from = 0;
    for (std::size_t k = 0; k < sheet.texts.size() && from <= input.size(); ++k) {
        const std::size_t end = k + 1 < sheet.texts.size() ? input.find('\n', from) : input.npos;
        sheet.texts[k] = std::string(input.substr(from, end == input.npos ? end : end - from));
        from = end == input.npos ? input.size() + 1 : end + 1;
    }

    bool finished = false;
    std::string failure;
    try {
        calc::calculate(sheet);
        finished = true;
    } catch (const calc::ConvertError &e) {
        failure = e.message();
        fuzz::require(typeid(e) == typeid(calc::ConvertError), "exactly a ConvertError", input);
        // It names a field text that really is no number.
        bool named = false;
        for (const std::string &text : sheet.texts)
            if (e.message() == fuzz::convertMessage(text) && !fuzz::readChecked(text))
                named = true;
        fuzz::require(named, "a refusal names a field text that is refused", input);
    } catch (const calc::FloatFailure &e) {
        failure = e.message();
        const std::type_info &type = typeid(e);
        fuzz::require(type == typeid(calc::ZeroDivide) || type == typeid(calc::InvalidOperation) ||
                          type == typeid(calc::Overflow),
                      "one of the arithmetic failures", input);
        fuzz::require(isOneOf(e.message(), {zeroDivide, invalid, overflow}),
                      "an arithmetic failure's message", input);
    } catch (...) {
        fuzz::broken("a calculation throws only its failures", input);
    }

    // The results written are the first few of the seven, in their order, each once.
    fuzz::require(sheet.written.size() <= calc::allResults.size(), "at most seven results", input);
    for (std::size_t k = 0; k < sheet.written.size(); ++k) {
        fuzz::require(sheet.written[k].first == calc::allResults[k], "results in their order",
                      input);
        fuzz::requireShownResult(sheet.written[k].second);
    }
    if (finished)
        fuzz::require(sheet.written.size() == calc::allResults.size(),
                      "a finished calculation writes all seven results", input);
    else
        fuzz::require(sheet.written.size() < calc::allResults.size(),
                      "a failure comes before the last result", input);

    // The figures, the failure's kind and the field it names are those the inputs give.
    const Outcome expected = Expectation(sheet).run();
    fuzz::require(failure == expected.failure, "the failure is the one the inputs give", input);
    fuzz::require(sheet.written.size() == expected.shown.size(),
                  "as many results as the inputs give before any failure", input);
    for (std::size_t k = 0; k < sheet.written.size(); ++k)
        fuzz::require(sheet.written[k].second == expected.shown[k],
                      "each figure is the one the inputs give", input);
    return 0;
}
