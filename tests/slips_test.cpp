// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The slip rule over what a user types, without a window: which discarded keys spoil the digits
// typed after them, where their mark stands, and what edit takes it away.
#include "calc/slips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using calc::Slip;

namespace {

// Keys as a user types them, one a character: digits, the comma and the keys the keystroke rule
// discards are typed; the rest stand for keys that type no character.
constexpr char16_t ctrlA = u'\x01';       // Ctrl+A, which the rule discards
constexpr char16_t tripleClick = u'\x02'; // the whole text selected
constexpr char16_t home = u'\x05';
constexpr char16_t backspace = u'\b';
constexpr char16_t deleteKey = u'\x7f';
constexpr char16_t nextField = u'\t';   // the focus to the second field
constexpr char16_t catalogue = u'\x04'; // the catalogue writes the rest of the keys as the text

// A field as a line edit keeps it, reduced to its text and selection; its edits are told to the
// rule as the window tells them.
struct FakeField
{
    std::u16string text;
    std::size_t start = 0, end = 0; // the selection; the caret where they are equal

    calc::FieldState state() const { return {text, start, end}; }
    void replaceSelection(std::u16string_view by)
    {
        text.replace(start, end - start, by);
        start = end = start + by.size();
    }
};

bool passes(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u',';
}

struct Typed
{
    std::u16string text; // of the field typed into first
    std::optional<calc::SlipMark> mark;
    std::optional<calc::SlipMark> second; // of the other field
};

// Types `keys` into a field holding `start`, the caret at its end.
Typed typeInto(std::u16string start, std::u16string_view keys)
{
    FakeField fields[2] = {{start, start.size(), start.size()}, {u"8", 1, 1}};
    calc::SlipMarks marks(2);
    std::size_t at = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const char16_t key = keys[k];
        FakeField &field = fields[at];
        const auto edited = [&](bool written = false) {
            marks.changed(at, field.text, field.end, written);
        };
        if (key == catalogue) {
            field.text = keys.substr(k + 1);
            field.start = field.end = field.text.size();
            edited(true);
            break;
        }
        if (key == tripleClick) {
            field.start = 0;
            field.end = field.text.size();
        } else if (key == home) {
            field.start = field.end = 0;
        } else if (key == nextField) {
            at = 1;
        } else if (key == backspace) {
            marks.typing(at, u"\b");
            if (field.start == field.end && field.start > 0)
                --field.start;
            field.replaceSelection(u"");
            edited();
        } else if (key == deleteKey) {
            marks.typing(at, u"\x7f");
            if (field.start == field.end && field.end < field.text.size())
                ++field.end;
            field.replaceSelection(u"");
            edited();
        } else if (passes(key)) {
            const std::u16string typed(1, key);
            marks.typing(at, typed);
            field.replaceSelection(typed);
            edited();
        } else {
            const std::u16string typed(1, key);
            const calc::DiscardedKey discarded{typed, key == ctrlA};
            if (const std::optional<Slip> slip = calc::slipOf(discarded, field.state()))
                marks.slipped(at, *slip, field.state());
        }
    }
    return {fields[0].text, marks.markOf(0), marks.markOf(1)};
}

struct SlipCase
{
    const char *name;
    std::u16string start; // the field's text, the caret at its end
    std::u16string keys;
    std::u16string text;                  // as the keystroke rule leaves it
    std::optional<calc::SlipMark> marked; // none where the field is not marked
};

void PrintTo(const SlipCase &c, std::ostream *os)
{
    *os << c.name;
}

class SlipMarks : public testing::TestWithParam<SlipCase>
{
};

TEST_P(SlipMarks, MarkTheFieldWhileTheSpoiltTextStands)
{
    const SlipCase &c = GetParam();
    const Typed typed = typeInto(c.start, c.keys);
    EXPECT_EQ(typed.text, c.text);
    EXPECT_EQ(typed.mark, c.marked);
    EXPECT_FALSE(typed.second);
}

calc::SlipMark fullStopAt(std::size_t place)
{
    return {Slip::fullStop, place, u""};
}

const std::u16string all(1, tripleClick);

INSTANTIATE_TEST_SUITE_P(
    Typed, SlipMarks,
    testing::Values(
        SlipCase{"FullStopBetweenDigits", u"8", all + u"7.5", u"75", fullStopAt(1)},
        // The selection is typed over by the digit: the mark is set after that edit.
        SlipCase{"FullStopFirstOverASelection", u"8", all + u".5", u"5", fullStopAt(0)},
        SlipCase{"FullStopOfTheRussianLayoutsKey", u"8", all + u"7ю5", u"75", fullStopAt(1)},
        SlipCase{"CommaOfTheRussianLayoutsKey", u"8", all + u"7б5", u"75", fullStopAt(1)},
        SlipCase{"RussianKeyAwayFromDigits", u"", u"ю5", u"5", std::nullopt},
        SlipCase{"CommaTypedAfterIt", u"8", all + u"7.,5", u"7,5", std::nullopt},
        SlipCase{"DigitDeletedAgain", u"8", all + u"7.5\b", u"7", std::nullopt},
        SlipCase{"DigitsAddedAfterIt", u"8", all + u"7.50", u"750", fullStopAt(1)},
        SlipCase{"TextInsertedBeforeIt", u"8", all + u"7.5" + home + u"1", u"175", fullStopAt(2)},
        SlipCase{"CharacterBeforeItDeleted", u"8", all + u"17.5" + home + deleteKey, u"75",
                 fullStopAt(1)},
        SlipCase{"TypedOverWithTheComma", u"8", all + u"7,5", u"7,5", std::nullopt},
        SlipCase{"TypedOverAgain", u"8", all + u"7.5" + all + u"8", u"8", std::nullopt},
        SlipCase{"CtrlAAtTheEnd", u"145730",
                 u"\x01"
                 u"150000",
                 u"145730150000", calc::SlipMark{Slip::selectAll, 6, u"145730"}},
        SlipCase{"CtrlAInAnEmptyField", u"",
                 u"\x01"
                 u"150000",
                 u"150000", std::nullopt},
        SlipCase{"CtrlAWithTheTextSelected", u"145730",
                 all + u"\x01"
                       u"150000",
                 u"150000", std::nullopt},
        SlipCase{"BlankInAThousand", u"", u"1 000", u"1000", std::nullopt},
        SlipCase{"MinusBeforeADigit", u"", u"-5", u"5", std::nullopt},
        SlipCase{"DigitInAnotherField", u"8", all + u"7." + nextField + u"5", u"7", std::nullopt},
        SlipCase{"LatestSlipOfTwo", u"8", all + u"7.5.0", u"750", fullStopAt(2)},
        SlipCase{"CatalogueRewritesTheField", u"8", all + u"7.5" + catalogue + u"30", u"30",
                 std::nullopt},
        // The same text written again by the catalogue still takes the mark away.
        SlipCase{"CatalogueWritesTheSameText", u"8", all + u"7.5" + catalogue + u"75", u"75",
                 std::nullopt}),
    [](const testing::TestParamInfo<SlipCase> &info) { return std::string(info.param.name); });

struct EditCase
{
    const char *name;
    std::u16string before, after;
    std::size_t caret;
    calc::TextEdit edit;
};

void PrintTo(const EditCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextEdits : public testing::TestWithParam<EditCase>
{
};

TEST_P(TextEdits, AreFoundWhereTheCaretIs)
{
    const EditCase &c = GetParam();
    EXPECT_EQ(calc::editBetween(c.before, c.after, c.caret), c.edit);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextEdits,
                         testing::Values(EditCase{"DigitAtTheEnd", u"75", u"755", 3, {2, 0, 1}},
                                         EditCase{"SameDigitInside", u"75", u"755", 2, {1, 0, 1}},
                                         EditCase{"BackspaceInARun", u"7555", u"755", 1, {1, 1, 0}},
                                         EditCase{"Replaced", u"8", u"5", 1, {0, 1, 1}},
                                         EditCase{"PasteInside", u"1500", u"1520200", 5, {2, 0, 3}},
                                         EditCase{"Nothing", u"12", u"12", 2, {2, 0, 0}}),
                         [](const testing::TestParamInfo<EditCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
