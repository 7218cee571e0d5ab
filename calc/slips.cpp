// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/slips.h"

#include <algorithm>
#include <utility>

namespace calc {

namespace {

// ASCII digits only: a digit of another script neither gives «ю» or «б» a neighbour nor completes
// a waiting slip.
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<Slip> slipOf(const DiscardedKey &key, const FieldState &field)
{
    if (key.selectAll) {
        // Relies on the selection's start being its lower end; an end past the text still counts
        // as all selected.
        const bool allSelected =
            field.selectionStart == 0 && field.selectionEnd >= field.text.size();
        if (field.text.empty() || allSelected)
            return std::nullopt;
        return Slip::selectAll;
    }
    if (key.typed.find(u'.') != std::u16string_view::npos)
        return Slip::fullStop;
    if (key.typed == u"ю" || key.typed == u"б") {
        // Clamped, so a selection reaching past the text cannot index outside it. The neighbours
        // tested lie outside the selection, as typing would replace what is inside.
        const std::size_t start = std::min(field.selectionStart, field.text.size());
        const std::size_t end = std::min(field.selectionEnd, field.text.size());
        const bool digitBefore = start > 0 && isDigit(field.text[start - 1]);
        const bool digitAfter = end < field.text.size() && isDigit(field.text[end]);
        if (digitBefore || digitAfter)
            return Slip::fullStop;
    }
    return std::nullopt;
}

// Strips the common prefix, then the common suffix; what is left between them in each text is the
// removed and the inserted part.
TextEdit editBetween(std::u16string_view before, std::u16string_view after, std::size_t caret)
{
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // The suffix may not reuse the prefix's characters: for «75» to «755» the prefix takes both,
    // and a suffix of one more would make `removed` wrap below zero.
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // A part only inserted or only removed may slide left over characters equal to those it
    // ends with («75» to «755»): it is put where it ends at the caret, as far as it can slide.
    const std::size_t inserted = after.size() - prefix - suffix;
    const std::size_t removed = before.size() - prefix - suffix;
    // Moving the part one unit left gives the same text only if the unit before it equals its last
    // one. «75» to «755» with the caret at 2: start 2 slides to 1, where the edit ends at the
    // caret.
    const auto slides = [&](std::size_t start) {
        if (inserted > 0 && removed == 0)
            return after[start - 1] == after[start - 1 + inserted];
        if (removed > 0 && inserted == 0)
            return before[start - 1] == before[start - 1 + removed];
        return false;
    };
    std::size_t start = prefix;
    while (start > 0 && start + inserted > caret && slides(start))
        --start;
    return {start, removed, inserted};
}

std::optional<SlipMark> markAfter(const SlipMark &mark, const TextEdit &edit, std::size_t length)
{
    if (edit.removed == 0 && edit.inserted == 0)
        return mark;
    if (edit.removed > 0) {
        if (edit.start == 0 && edit.removed >= length)
            return std::nullopt; // the whole text replaced
        // The characters next to the place are those before and after it.
        const std::size_t end = edit.start + edit.removed;
        // True when start <= place <= end, written without place - 1, which would wrap at place 0.
        // With place 1 in «755», deleting unit 0 or 1 drops the mark, deleting unit 2 keeps it.
        if (edit.start < mark.place + 1 && end + 1 > mark.place)
            return std::nullopt;
    }
    SlipMark moved = mark;
    // A removal that gets here with a start before the place also ends before it, so the
    // subtraction cannot wrap. Text inserted exactly at the place leaves it where it is.
    if (edit.start < mark.place)
        moved.place = mark.place - edit.removed + edit.inserted;
    return moved;
}

void SlipMarks::slipped(std::size_t field, Slip slip, const FieldState &state)
{
    waiting =
        Waiting{field, slip,
                slip == Slip::selectAll ? std::u16string(state.text) : std::u16string(), false};
    // changed() compares the next text with this one, so it must be stored before the digit's edit
    // arrives.
    texts[field] = state.text;
}

void SlipMarks::typing(std::size_t field, std::u16string_view typed)
{
    if (!waiting || typed.empty())
        return;
    const bool digit = typed.size() == 1 && isDigit(typed[0]);
    // A second digit before the first one's edit is reported also cancels the slip.
    if (digit && waiting->field == field && !waiting->digitTyped)
        waiting->digitTyped = true;
    else
        waiting.reset();
}

SlipMarks::Change SlipMarks::changed(std::size_t field, std::u16string_view text, std::size_t caret,
                                     bool written)
{
    const bool tracked = marks[field] || (waiting && waiting->field == field);
    if (!tracked)
        return Change::none;
    const std::u16string before = std::exchange(texts[field], std::u16string(text));
    const TextEdit edit = editBetween(before, text, caret);
    // Copied before the mark is altered, to tell at the end whether it moved, went or stayed.
    const std::optional<SlipMark> old = marks[field];
    if (written) {
        marks[field].reset();
    } else if (marks[field]) {
        marks[field] = markAfter(*marks[field], edit, before.size());
    }
    bool made = false;
    if (waiting && waiting->field == field) {
        if (waiting->digitTyped && !written) {
            // Replaces any older mark. For «7», a full stop and 5, the edit from «7» to «75»
            // starts at 1, which becomes the place.
            marks[field] = SlipMark{waiting->slip, edit.start, waiting->addedTo};
            made = true;
        }
        // Any other edit comes between the slip and its digit: the slip waits no longer.
        waiting.reset();
    }
    // No slip waits in this field by now, so without a mark its text is no longer needed.
    if (!marks[field])
        texts[field].clear();
    if (made)
        return Change::made;
    if (marks[field] == old)
        return Change::none;
    return marks[field] ? Change::moved : Change::removed;
}

} // namespace calc
