// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Slips in a number field: a key the keystroke rule discarded that spoils the digits typed after
// it, and the mark it leaves in its field until the text it spoiled is gone. A full stop (or
// «ю» or «б», where a Russian layout has the US full stop and comma) meant a decimal separator:
// «7.5» reads 75. Ctrl+A meant "select all" but selects nothing here: the digits typed after it
// are added to the text instead of replacing it. Positions count the field's UTF-16 units, as
// the field does.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

enum class Slip
{
    fullStop,  // a decimal separator other than the comma
    selectAll, // Ctrl+A, with text in the field not all selected
};

// A key the keystroke rule discarded: the text it came with, and whether it is Ctrl+A (by its
// Latin or Cyrillic letter, without Shift or Alt).
struct DiscardedKey
{
    std::u16string_view typed;
    bool selectAll = false;
};

// A field's text and its selection; where nothing is selected both ends are the caret.
struct FieldState
{
    std::u16string_view text;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
};

// The slip a discarded key is, in the field as it found it; none for any other key (a blank, a
// minus, another letter: «1 000» typed reads 1000, as meant). «ю» and «б» count as a full stop
// only next to a digit, where they can have meant one.
std::optional<Slip> slipOf(const DiscardedKey &key, const FieldState &field);

// The mark a slip leaves: where the key was dropped (before the digit typed after it), and for
// Ctrl+A the text the digits were added to (empty for a full stop).
struct SlipMark
{
    Slip slip;
    std::size_t place;
    std::u16string addedTo;

    friend bool operator==(const SlipMark &, const SlipMark &) = default;
};

// An edit of a text: `removed` units from `start` replaced by `inserted` units.
struct TextEdit
{
    std::size_t start = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;

    friend bool operator==(const TextEdit &, const TextEdit &) = default;
};

// The edit that makes `after` of `before`. Where a run of equal characters leaves it open where
// the edit was («75» to «755»), it is the one that ends at `caret`, where the field's caret is
// after it, as far as the texts allow.
TextEdit editBetween(std::u16string_view before, std::u16string_view after, std::size_t caret);

// The mark after an edit of a text `length` units long, or none where the edit takes it away:
// inserting keeps it (moved along when before its place); deleting or replacing a character next
// to its place, or the whole text, removes it.
std::optional<SlipMark> markAfter(const SlipMark &mark, const TextEdit &edit, std::size_t length);

// The slip marks of a window's fields, numbered from 0, over what is typed into them: a slip
// waits for the next character that passes, and marks its field when that is a digit typed into
// the same field, once the digit's own edit is made. A field holds at most one mark, the latest.
class SlipMarks
{
public:
    explicit SlipMarks(std::size_t fields) : marks(fields), texts(fields) {}

    // A discarded key that is a slip, in `field` as it found the field.
    void slipped(std::size_t field, Slip slip, const FieldState &state);

    // A key that passes, typing `typed` into `field` (nothing for a key that types no
    // character, which leaves a slip waiting): before its edit.
    void typing(std::size_t field, std::u16string_view typed);

    // What an edit did to a field's mark.
    enum class Change
    {
        none,
        made,    // a slip's digit was typed: its mark is new
        moved,   // text inserted before it
        removed, // a character next to it deleted or replaced, or the whole text
    };

    // The text of `field` is now `text`, with the caret at `caret`: by the key typing() was told
    // of, or otherwise. `written` where the program wrote the whole text (the catalogue), which
    // removes the mark even where the text is the same.
    Change changed(std::size_t field, std::u16string_view text, std::size_t caret,
                   bool written = false);

    const std::optional<SlipMark> &markOf(std::size_t field) const { return marks[field]; }
    // Whether a slip waits in `field` for its digit.
    bool waitsIn(std::size_t field) const { return waiting && waiting->field == field; }

private:
    struct Waiting
    {
        std::size_t field;
        Slip slip;
        std::u16string addedTo;
        bool digitTyped = false; // its digit passed; its edit comes next
    };
    std::optional<Waiting> waiting;
    std::vector<std::optional<SlipMark>> marks;
    // The text of each field that has a mark or a waiting slip, as last seen.
    std::vector<std::u16string> texts;
};

} // namespace calc
