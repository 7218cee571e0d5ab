// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "catalogue/comparison_words.h"

#include "calc/figures.h"
#include "calc/float_failure.h"
#include "calc/number_text.h"
#include "catalogue/choice.h"

#include <algorithm>

namespace catalogue {

namespace {

// The bytes of the UTF-8 sequence a byte starts; one for a byte that starts none.
std::size_t sequenceBytes(char lead)
{
    // Plain char may be signed, which would make a byte such as 0xD0 negative and fail every range
    // test below.
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0 && byte < 0xF8)
        return 4;
    if (byte >= 0xE0 && byte < 0xF0)
        return 3;
    if (byte >= 0xC0 && byte < 0xE0)
        return 2;
    // Continuation bytes and bytes from 0xF8 up also count as one, so a loop stepping by this
    // result always moves forward, even through malformed text.
    return 1;
}

// The same letter in the other case: Latin and Cyrillic letters are all the window's Russian
// captions and the catalogue's words begin with.
char32_t inCase(char32_t letter, bool upper)
{
    // A run of capitals and the distance from each to its small letter.
    struct Span
    {
        char32_t firstCapital, lastCapital, toSmall;
    };
    // А at U+0410 plus 0x20 is а at U+0430, while Ё at U+0401 plus 0x50 is ё at U+0451. The
    // Latin-1 letters take two spans because U+00D7 between them is the multiplication sign, not a
    // letter.
    static constexpr Span spans[] = {
        {U'A', U'Z', 0x20},           {U'\u00C0', U'\u00D6', 0x20},
        {U'\u00D8', U'\u00DE', 0x20}, {U'\u0410', U'\u042F', 0x20}, // А–Я
        {U'\u0400', U'\u040F', 0x50},                               // Ѐ–Џ, Ё among them
    };
    for (const Span &span : spans) {
        // Small letters are recognised by shifting the span's limits up by the same distance.
        if (upper && letter >= span.firstCapital + span.toSmall &&
            letter <= span.lastCapital + span.toSmall)
            return letter - span.toSmall;
        if (!upper && letter >= span.firstCapital && letter <= span.lastCapital)
            return letter + span.toSmall;
    }
    // A letter already in the wanted case, or outside the spans, comes back unchanged.
    return letter;
}

// A text with its first letter in the other case; every letter inCase changes is written in
// one or two bytes, and stays so.
std::string withFirstLetter(std::string text, bool upper)
{
    if (text.empty())
        return text;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        text[0] = static_cast<char>(inCase(lead, upper));
    } else if (sequenceBytes(text[0]) == 2 && text.size() >= 2) {
        // Five bits of the lead byte and six of the next make the letter. Both bytes are written
        // back because the lead can change too: С, D0 A1, is U+0421 and becomes U+0441, which is
        // D1 81.
        const char32_t letter = inCase(
            char32_t(lead & 0x1F) << 6 | (static_cast<unsigned char>(text[1]) & 0x3F), upper);
        text[0] = static_cast<char>(0xC0 | (letter >> 6));
        text[1] = static_cast<char>(0x80 | (letter & 0x3F));
    }
    return text;
}

} // namespace

CellTexts cellTexts(const Cell &cell, bool cheapest)
{
    // Tested before the figure: a cell that is not cut has no figure either and would otherwise be
    // called not calculated.
    if (!cell.cuts)
        return {std::string(cannotCut), "не режет"};
    if (!cell.figure)
        return {std::string(calc::unknownFigure), "не рассчитано"};
    const std::string &figure = cell.figure->total;
    // The mark stands before the figure in the table but is put into words for speech: «▼ 3,77» is
    // spoken as «3,77 руб, дешевле всех».
    return {(cheapest ? std::string(cheapestMark) : std::string()) + figure,
            figure + " руб" + (cheapest ? ", дешевле всех" : "")};
}

// The row supplies only the thickness, so the caller must pass a cell of that same row and the
// index of its model.
std::string cellTip(const ComparisonWords &words, std::size_t model, const Row &row,
                    const Cell &cell)
{
    const std::string name(models[model].name);
    const std::string thickness = std::to_string(row.thickness);
    if (!cell.cuts)
        return name + " не режет металл толщиной " + thickness + " мм";
    const std::string where = name + ", " + thickness + " мм: ";
    // The failure is dereferenced without a test: a cell that is cut but has no figure must carry
    // one.
    if (!cell.figure)
        return where + "не рассчитано — " + failureText(words, *cell.failure);
    std::string tip = where + cell.figure->total + " руб";
    if (cell.figure->sheetTime)
        tip += "; время разделки листа " + *cell.figure->sheetTime + ' ' + words.sheetTimeUnit;
    if (cell.figure->perDay)
        tip += "; производительность " + *cell.figure->perDay + ' ' + words.perDayUnit;
    // Figure and failure stand together when the calculation stopped after the total, so the tip
    // gives what was computed first and then why the rest is missing.
    if (cell.failure)
        tip += "; остальное не рассчитано — " + failureText(words, *cell.failure);
    return tip;
}

std::string_view failureWord(Failure::Kind kind)
{
    switch (kind) {
    case Failure::Kind::NotANumber:
        return "не число";
    case Failure::Kind::ZeroDivide:
        return "деление на ноль";
    case Failure::Kind::InvalidOperation:
        return "недопустимая операция";
    case Failure::Kind::Overflow:
        return "переполнение";
    }
    // Reached only for a value outside the enumerators. With no default case, compilers can warn
    // when a new Kind is left without a word.
    return {};
}

calc::InputSet fieldsOfFailure(const Failure &failure)
{
    if (failure.kind == Failure::Kind::NotANumber)
        return calc::bit(failure.lastRead);
    calc::InputSet local = 0;
    for (calc::Input input : localInputs)
        local |= calc::bit(input);
    // A step that failed on the electricity price and the cutting speed names only the price,
    // since the comparison does not read the speed from the window.
    const calc::InputSet named = failure.inputs & local;
    // When no local condition is involved, the catalogue's inputs are named instead. The thickness
    // is masked out because the row fixes it, so the set may end up empty.
    return named ? named : failure.inputs & ~calc::bit(calc::Input::thickness);
}

// Cells that fail alike get identical text, which problemText and noRankingText rely on to group
// them.
std::string failureText(const ComparisonWords &words, const Failure &failure)
{
    const std::string check = words.fieldsToCheck(fieldsOfFailure(failure));
    return std::string(failureWord(failure.kind)) + (check.empty() ? "" : ". " + check);
}

std::string quoted(std::string_view text)
{
    // The limit includes the ellipsis: a text of 25 Latin letters is cut to 23 and «…», which
    // makes 24 units.
    constexpr std::size_t longest = 24;
    std::size_t units = 0; // of the text so far
    std::size_t kept = 0;  // the bytes of the characters within the first longest - 1 units
    bool halved = false;   // a character outside the BMP across that point
    for (std::size_t at = 0; at < text.size();) {
        // The lead byte may promise more bytes than the text has left, so the count is held to
        // what remains.
        const std::size_t bytes = std::min(sequenceBytes(text[at]), text.size() - at);
        // A four-byte sequence lies outside the BMP and takes a surrogate pair, two units, in
        // UTF-16.
        const std::size_t width = bytes == 4 ? 2 : 1;
        // With 22 units counted, a two-unit character would reach 24, past the 23 kept. It is left
        // out and, as it began before that point, marked as halved.
        if (units + width <= longest - 1)
            kept = at + bytes;
        else if (units < longest - 1)
            halved = true;
        units += width;
        at += bytes;
    }
    // The loop runs to the end of the text because only the full count tells whether to cut. A
    // text of exactly 24 units is returned whole, although kept stops short of its end.
    if (units <= longest)
        return std::string(text);
    // The window kept the first half of such a character, which UTF-8 cannot write: its copy
    // of the line always had a «?» there.
    return std::string(text.substr(0, kept)) + (halved ? "?" : "") + "…";
}

std::string conditionText(std::string_view text)
{
    // The estimate's rule for an input, so that the two never write one value two ways.
    return calc::shownAsRead(text).value_or(quoted(text));
}

std::string basisText(const ComparisonWords &words, const LocalConditions &conditions,
                      const std::vector<calc::Input> &differing)
{
    std::string text = "Из каталога — мощность, стоимость аппарата и плазмотрона каждого аппарата "
                       "и режим резки каждой толщины (скорость, длина реза 1 катодом); из окна — ";
    for (std::size_t i = 0; i < localInputs.size(); ++i) {
        const calc::Input input = localInputs[i];
        // at() throws std::out_of_range for a missing key, so words.local must hold every one of
        // localInputs.
        const FieldWords &field = words.local.at(input);
        // The caption goes into the middle of a sentence, so its capital is lowered.
        text += (i > 0 ? ", " : "") + withFirstLetter(field.caption, false) + ' ' +
                conditionText(conditions[input]) + ' ' + field.unit;
    }
    text += ". Цены катода и сопла " + words.nozzle + " и ресурс плазмотрона " + words.torch +
            " от " + words.model + " взяты для всех аппаратов.";
    if (!differing.empty()) {
        std::vector<std::string> names;
        for (calc::Input input : differing) {
            const ModelField *field = modelFieldOf(input);
            names.emplace_back(field ? field->word : std::string_view());
        }
        // «такой … каталожную» agrees with what it names: several, or the one word's gender.
        struct Agreement
        {
            const char *such;
            const char *catalogues;
        };
        // Null for several fields, which selects the plural forms below.
        const ModelField *one = differing.size() == 1 ? modelFieldOf(differing[0]) : nullptr;
        // The first form agrees with the subject of the sentence, the second is the accusative
        // after «берёт»: one feminine word takes «такая» and «каталожную».
        const Agreement agreement =
            !one                               ? Agreement{"такие", "каталожные"}
            : one->gender == Gender::feminine  ? Agreement{"такая", "каталожную"}
            : one->gender == Gender::masculine ? Agreement{"такой", "каталожный"}
                                               : Agreement{"такое", "каталожное"};
        text += ' ' + withFirstLetter(listed(names), true) + " в окне не " + agreement.such +
                ", как в каталоге: сравнение берёт " + agreement.catalogues + '.';
    }
    return text;
}

std::string problemText(const ComparisonWords &words, const LocalConditions &conditions,
                        const Comparison &comparison)
{
    const std::vector<calc::Input> refused = notNumbers(conditions);
    // A local condition that is not a number is reported alone, without looking at the cells: each
    // cell that reads it would only repeat the same reason.
    if (!refused.empty()) {
        calc::InputSet fields = 0;
        for (calc::Input input : refused)
            fields |= calc::bit(input);
        return "Таблица и график не рассчитаны: " +
               std::string(failureWord(Failure::Kind::NotANumber)) + ". " +
               words.fieldsToCheck(fields);
    }
    // The cells that failed, counted by what they name, in the order they are first met.
    std::map<std::string, int> failed;
    // The map sorts its keys by text, so the order of first meeting is kept separately.
    std::vector<std::string> order;
    for (const Row &row : comparison.rows)
        for (const Cell &cell : row.cells)
            if (cell.failure) {
                std::string text = failureText(words, *cell.failure);
                // operator[] creates a missing count at zero, so the test holds only at the first
                // meeting. The map has copied the text as its key by then, and moving it
                // afterwards is harmless. Three cells failing alike give one line with the count
                // 3.
                if (failed[text]++ == 0)
                    order.push_back(std::move(text));
            }
    std::string lines;
    for (const std::string &text : order)
        lines += (lines.empty() ? "" : "\n") + std::string("Не всё рассчитано в ячейках: ") +
                 std::to_string(failed[text]) + " — " + text;
    return lines;
}

std::string noRankingText(const ComparisonWords &words, const LocalConditions &conditions,
                          const Comparison &comparison, int thickness)
{
    if (!ranking(comparison, thickness).empty())
        return {};
    const std::string unavailable = "Сравнение недоступно: ";
    const std::vector<calc::Input> refused = notNumbers(conditions);
    if (!refused.empty()) {
        std::vector<calc::Input> named = refused;
        // Sorts by position in the Tab order. An input absent from keyboardOrder gets the end
        // position and goes last, and ties keep the order of localInputs.
        std::ranges::stable_sort(named, {}, [&words](calc::Input input) {
            return std::ranges::find(words.keyboardOrder, input) - words.keyboardOrder.begin();
        });
        std::string names;
        for (calc::Input input : named)
            names += (names.empty() ? "«" : ", «") + words.local.at(input).caption + "»";
        return unavailable + names + (named.size() > 1 ? " — не числа" : " — не число");
    }
    // Every cell of the row failed before its total: what failed, each once.
    std::vector<std::string> failures;
    // A thickness outside the rows has no row, so no failures are collected and the answer is
    // empty.
    if (const Row *row = comparison.row(thickness))
        for (const Cell &cell : row->cells)
            if (cell.failure) {
                std::string text = failureText(words, *cell.failure);
                // Models often fail for the same reason; each distinct text is kept once, in model
                // order.
                if (std::ranges::find(failures, text) == failures.end())
                    failures.push_back(std::move(text));
            }
    // Also the case where no model cuts the thickness: such cells carry neither figure nor
    // failure.
    if (failures.empty())
        return {};
    std::string text = unavailable;
    for (std::size_t i = 0; i < failures.size(); ++i)
        text += (i > 0 ? "; " : "") + failures[i];
    return text;
}

std::string listed(const std::vector<std::string> &items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes before an item, so the first gets none and a single item never meets
        // «и».
        if (i > 0)
            text += i + 1 == items.size() ? " и " : ", ";
        text += items[i];
    }
    return text;
}

} // namespace catalogue
