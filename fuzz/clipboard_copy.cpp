// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// Copies an estimate and a comparison-like table made from thirteen arbitrary field texts, as
// «Копировать расчёт» and «Копировать таблицу» do, and checks the clipboard's three forms: the
// text, the framed HTML and Gnumeric's range each parse, hold every cell as copiedText writes
// it, and agree cell for cell; a number goes as its value only where a double holds it.
//
// The input holds the texts in the order of calc::allInputs, each ended by the byte 0x1E (the
// record separator), so that a text may hold any other byte: tabs, line breaks, NULs, bytes
// that are not UTF-8. A field the input does not reach keeps the text the window starts with.

#include "calc/cost.h"
#include "calc/estimate.h"
#include "calc/float_failure.h"
#include "calc/number_text.h"
#include "calc/recording_sheet.h"
#include "calc/spreadsheet_copy.h"
#include "properties.h"
#include "tests/copied_forms.h"
#include "tests/fake_sheet.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

class FieldSheet : public calc::RecordingSheet
{
public:
    explicit FieldSheet(calc::Figures &figures, const calc::InputTexts &texts)
        : RecordingSheet(figures), texts(texts)
    {
    }
    void showTotalUnit() override {}

private:
    std::string textOf(calc::Input input) const override
    {
        return texts[static_cast<std::size_t>(input)];
    }
    const calc::InputTexts &texts;
};

calc::EstimateWords wordsFor(const calc::InputTexts &texts)
{
    calc::EstimateWords words{
        .title = "Расчет себестоимости 1 метра реза аппаратами марки ЗОЛК",
        .day = "24.12.2026",
        .modelCaption = "Аппарат",
        .model = texts[0], // a model's name, as any text
        .inputs = {},
        .results = {},
        .sharePrefix = "Доля: ",
        .shareUnit = "руб",
        .notes = {"Все расчеты производятся для листа из углеродистой стали.", texts[1]},
    };
    for (calc::Input input : calc::allInputs)
        words.inputs.push_back({input, {std::string(calc::nameOf(input)), "ед."}});
    for (calc::Result result : calc::allResults)
        words.results[static_cast<std::size_t>(result)] = {std::string(calc::nameOf(result)),
                                                           "руб"};
    return words;
}

// The comparison's table as its window builds it: a title, a header of models, a row a
// thickness of figures or marks, and what the figures assume, with the fields' texts in it.
calc::TableRows comparisonLike(const calc::InputTexts &texts)
{
    calc::TableRows rows;
    rows.push_back({calc::Cell::ofText("Сравнение аппаратов ЗОЛК"), calc::Cell::ofText(texts[2])});
    rows.push_back({calc::Cell::ofText("Себестоимость 1 м реза, руб")});
    rows.push_back({calc::Cell::ofText("Толщина металла, мм"), calc::Cell::ofText("ЗОЛК-30"),
                    calc::Cell::ofText(texts[3])});
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::vector<calc::Cell> line{calc::Cell::ofNumber(std::to_string(i + 1))};
        try {
            line.push_back(calc::Cell::ofNumber(calc::FloatToStr(calc::StrToFloat(texts[i]))));
        } catch (const calc::FloatFailure &) {
            line.push_back(calc::Cell::ofText(std::string(i % 2 ? "—" : calc::unknownFigure)));
        }
        rows.push_back(std::move(line));
    }
    std::string basis = "Расчёт при:";
    for (const std::string &text : texts)
        basis += " " + text + ";";
    rows.push_back({calc::Cell::ofText(basis)});
    rows.push_back({calc::Cell::ofText(texts[4])});
    return rows;
}

// A value as a spreadsheet reads it, in the C locale the fuzzer runs in.
void requireValueReads(const calc::Cell &cell, std::string_view input)
{
    const double value = std::strtod(cell.value.c_str(), nullptr);
    const bool zero = cell.value.find_first_of("123456789") >= cell.value.find_first_of("eE");
    fuzz::require(std::isfinite(value), "a value sent reads as a finite double", input);
    fuzz::require((value == 0) == zero, "a value sent reads as 0 only if it is 0", input);
    fuzz::require(value == 0 || std::fpclassify(value) == FP_NORMAL, "a value sent is no subnormal",
                  input);
}

void requireWellCopied(const calc::TableRows &rows, std::string_view input)
{
    const std::string text = calc::tableText(rows);
    const std::string framed = calc::framedHtml(calc::tableHtml(rows));
    const std::string range = calc::gnumericRange(rows);
    const std::string why = copied::disagreement(text, framed, range, calc::embeddedSheet(rows));
    if (!why.empty())
        fuzz::broken(("the forms parse and agree: " + why).c_str(), input);
    // The text holds every row, each cell as copiedText writes it: no field splits a cell.
    // Gnumeric's range holds each number a double holds as its value, every other cell as
    // that text.
    copied::Rows texts, kinds;
    std::size_t widest = 0;
    for (const std::vector<calc::Cell> &row : rows) {
        texts.emplace_back();
        kinds.emplace_back();
        for (const calc::Cell &cell : row) {
            texts.back().push_back(calc::copiedText(cell));
            if (calc::copiedAsNumber(cell)) {
                requireValueReads(cell, input);
                kinds.back().push_back("N:" + cell.value);
            } else {
                kinds.back().push_back("T:" + calc::copiedText(cell));
            }
        }
        widest = std::max(widest, row.size());
    }
    fuzz::require(copied::textRows(text) == copied::trimmed(texts) ||
                      (rows.empty() && text == "\n"),
                  "the text holds every cell as copiedText writes it", input);
    copied::XmlReader reader(range, false);
    std::string error;
    fuzz::require(copied::gnumericRows(*reader.document(), error) == copied::trimmed(kinds),
                  "Gnumeric's range holds every cell as text or as a value a double holds", input);
    for (calc::Receiver receiver : {calc::Receiver::calc, calc::Receiver::gnumeric}) {
        const std::vector<int> widths = calc::columnWidths(rows, receiver);
        fuzz::require(widths.size() == widest, "a width for each column", input);
        for (int width : widths)
            fuzz::require(width >= (receiver == calc::Receiver::calc ? 64 : 48),
                          "no column narrower than the spreadsheet's own", input);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    calc::InputTexts texts;
    for (const auto &[field, text] : startUpTexts())
        texts[static_cast<std::size_t>(field)] = text;
    std::size_t from = 0;
    for (std::size_t i = 0; i < texts.size() && from < input.size(); ++i) {
        const std::size_t end = std::min(input.find('\x1E', from), input.size());
        texts[i] = std::string(input.substr(from, end - from));
        from = end + 1;
    }

    calc::Figures figures;
    FieldSheet sheet(figures, texts);
    try {
        calc::calculate(sheet);
    } catch (const calc::FloatFailure &) {
        // A refused text or a failed step: the estimate then holds what was calculated.
    }
    requireWellCopied(calc::estimateCells(wordsFor(texts), figures, texts), input);
    requireWellCopied(comparisonLike(texts), input);
    return 0;
}
