// SPDX-License-Identifier: MIT
// Feeds thirteen arbitrary field texts to one press of "Рассчитать". The input holds the
// texts in the order of calc::allInputs, one a line; the last takes the rest of the input.

#include "calc/cost.h"
#include "properties.h"

#include <array>
#include <cstdint>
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
    try {
        calc::calculate(sheet);
        finished = true;
    } catch (const calc::ConvertError &e) {
        fuzz::require(typeid(e) == typeid(calc::ConvertError), "exactly a ConvertError", input);
        // It names a field text that really is no number.
        bool named = false;
        for (const std::string &text : sheet.texts)
            if (e.message() == fuzz::convertMessage(text) && !fuzz::readChecked(text))
                named = true;
        fuzz::require(named, "a refusal names a field text that is refused", input);
    } catch (const calc::FloatFailure &e) {
        const std::type_info &type = typeid(e);
        fuzz::require(type == typeid(calc::ZeroDivide) || type == typeid(calc::InvalidOperation) ||
                          type == typeid(calc::Overflow),
                      "one of the arithmetic failures", input);
        fuzz::require(
            isOneOf(e.message(), {"Floating point division by zero",
                                  "Invalid floating point operation", "Floating point overflow"}),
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
    return 0;
}
