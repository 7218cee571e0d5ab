// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/signs/field_signs.h"

#include "catalogue/unusual_values.h"
#include "ui/platform/accessibility.h"
#include "ui/platform/contrast.h"
#include "ui/qt_text.h"
#include "ui/spoken.h"
#include "ui/window_controls.h"
#include "ui/window_inputs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Keeps two kinds of mark for each entry field, a slip in typing and an unusual value, and shows
// them in a drawing over the field, its tooltip and its accessible description. Text changes go
// through textChanged to calc::SlipMarks, while judge is handed the reason for an unusual value.
// When a mark comes or goes, both redraw through show and emit marksChanged. New marks of either
// kind are numbered from the one counter lastMark. signsOf copies the numbers into a calculation's
// signs, and stands compares them later to tell whether those same marks are still there.
std::u16string_view utf16(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

// Drawn over its field: the frame in the warning colour, a wedge under the place where a slip's
// key was dropped, and a corner for an unusual value. Mouse and keys go to the field.
class MarksView : public QWidget
{
public:
    // The field is the parent, so the view is deleted with it and lies in the field's own
    // coordinates.
    MarksView(QLineEdit *field, const FieldSigns &signs)
        : QWidget(field), field(field), signs(signs)
    {
        setObjectName(QStringLiteral("marks"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(field->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The marks are asked for at each paint and no copy is kept here, so after a change show
        // needs only to call update.
        if (signs.marksOf(field).isEmpty())
            return;
        // The field may have been resized since the view was made or last painted; its size is
        // taken up again here.
        setGeometry(field->rect());
        QPainter painter(this);
        // The system's own colours, where it asks for them, in place of the program's red.
        QColor colour = warningColour(field->palette());
        if (!colour.isValid())
            colour = field->palette().color(QPalette::Text);
        painter.setPen(QPen(colour, 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        if (signs.hasUnusualValue(field)) {
            constexpr qreal corner = 7;
            QPainterPath path;
            path.moveTo(width() - corner, 0);
            path.lineTo(width(), 0);
            path.lineTo(width(), corner);
            path.closeSubpath();
            painter.drawPath(path);
        }
        if (const std::optional<std::size_t> place = signs.slipPlace(field)) {
            // The caret's place on screen, moved back by the text between it and the mark.
            const QString text = field->displayText();
            const int caret = field->cursorPosition();
            // The text may have become shorter than the recorded place, which is then held to its
            // end.
            const int at = std::min(int(*place), int(text.size()));
            const QFontMetrics metrics = field->fontMetrics();
            const int caretX = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            // With the caret after 4 characters, the mark after 2 and digits 6 pixels wide, the
            // wedge stands 24 - 12 = 12 pixels left of the caret. A mark beyond the caret makes
            // the difference negative and moves it right. Going by the caret takes in the field's
            // scrolling and alignment, which are not read directly.
            const qreal x = caretX - (metrics.horizontalAdvance(text.left(caret)) -
                                      metrics.horizontalAdvance(text.left(at)));
            // A place scrolled out of the field gets no wedge.
            if (x >= 0 && x <= width()) {
                constexpr qreal half = 3.5, high = 5;
                QPainterPath wedge;
                // In a field 20 pixels high the tip is at 13 and the base at 18, resting on the
                // frame's 2 pixels.
                wedge.moveTo(x, height() - 2 - high);
                wedge.lineTo(x + half, height() - 2);
                wedge.lineTo(x - half, height() - 2);
                wedge.closeSubpath();
                painter.drawPath(wedge);
            }
        }
    }

private:
    QLineEdit *field;
    const FieldSigns &signs;
};

} // namespace

std::optional<QString> unusualReason(const WindowControls &form, const layout::FieldRow &row)
{
    const std::optional<std::string> reason =
        catalogue::unusualValue(row.input, row.field.of(form)->text().toStdString(),
                                row.unit.of(form)->text().toStdString());
    if (!reason)
        return std::nullopt;
    return qText(*reason);
}

// Both slips and fields have one slot for each entry of layout::fieldRows, and the same index
// serves all three. Changes that arrive by the signal count as not written by the program; written
// reports the others itself.
FieldSigns::FieldSigns(QWidget &window, const WindowControls &form)
    : QObject(&window), window(window), form(form), slips(std::size(layout::fieldRows)),
      fields(std::size(layout::fieldRows))
{
    setObjectName(QStringLiteral("fieldSigns"));
    for (std::size_t i = 0; i < fields.size(); ++i)
        connect(layout::fieldRows[i].field.of(form), &QLineEdit::textChanged, this,
                [this, i] { textChanged(i, false); });
}

std::size_t FieldSigns::indexOf(const QLineEdit *field) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (layout::fieldRows[i].field.of(form) == field)
            return i;
    // A field that is not in the layout gives fields.size(), one past the last slot, so callers
    // compare with that before they index.
    return fields.size();
}

void FieldSigns::slipped(QLineEdit *field, calc::Slip slip)
{
    const std::size_t i = indexOf(field);
    if (i == fields.size())
        return;
    const QString text = field->text();
    // Without a selection start and end are both the caret. In «125» a caret at the end gives 3
    // and 3, the whole text selected gives 0 and 3. This only records the slip: the mark is drawn
    // when textChanged later learns that one was made.
    const qsizetype start =
        field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    const qsizetype end = field->hasSelectedText() ? field->selectionEnd() : start;
    slips.slipped(i, slip, {utf16(text), std::size_t(start), std::size_t(end)});
}

void FieldSigns::typing(QLineEdit *field, const QString &typed)
{
    const std::size_t i = indexOf(field);
    if (i < fields.size())
        slips.typing(i, utf16(typed));
}

void FieldSigns::written(QLineEdit *field)
{
    const std::size_t i = indexOf(field);
    if (i == fields.size())
        return;
    // The new text settles the slip's mark first, and then the value is judged with said false, so
    // that an unusual value the program wrote is marked but not announced.
    textChanged(i, true);
    const layout::FieldRow &row = layout::fieldRows[i];
    judge(row, unusualReason(form, row), false);
}

void FieldSigns::textChanged(std::size_t i, bool written)
{
    QLineEdit *field = layout::fieldRows[i].field.of(form);
    const QString text = field->text();
    const calc::SlipMarks::Change change =
        slips.changed(i, utf16(text), std::size_t(field->cursorPosition()), written);
    switch (change) {
    case calc::SlipMarks::Change::none:
    case calc::SlipMarks::Change::moved:
        // The text its mark says was read changed, or its place did.
        if (slips.markOf(i))
            show(i);
        return;
    case calc::SlipMarks::Change::made:
        // The number has to be in place before marksChanged goes out, since ResultRows answers
        // that signal by calling stands, which compares it. Zero is kept for no mark.
        fields[i].slipMark = ++lastMark;
        show(i);
        say(&window, slipText(i));
        break;
    case calc::SlipMarks::Change::removed:
        fields[i].slipMark = 0;
        show(i);
        break;
    }
    emit marksChanged();
}

void FieldSigns::judge(const layout::FieldRow &row, const std::optional<QString> &reason, bool said)
{
    const std::size_t i = indexOf(row.field.of(form));
    if (i == fields.size())
        return;
    Field &field = fields[i];
    const QString now = reason.value_or(QString());
    // Judging again with the same reason changes nothing: the mark keeps its number, so a sign
    // from the last calculation still stands, and nothing is announced twice.
    if (now == field.unusual)
        return;
    field.unusual = now;
    // A different reason counts as a new mark, so a sign that quotes the old one no longer stands.
    field.unusualMark = reason ? ++lastMark : 0;
    show(i);
    if (reason && said)
        say(&window, QStringLiteral("Проверьте «") + fieldCaption(form, row) +
                         QStringLiteral("»: ") + row.field.of(form)->text() +
                         QStringLiteral(" — ") + now);
    emit marksChanged();
}

QString FieldSigns::slipText(std::size_t i) const
{
    const std::optional<calc::SlipMark> &mark = slips.markOf(i);
    if (!mark)
        return {};
    if (mark->slip == calc::Slip::selectAll)
        return QStringLiteral("Ctrl+A здесь не выделяет: цифры дописаны к ") +
               QString::fromStdU16String(mark->addedTo);
    return QStringLiteral("Точка не принята: число прочитано как ") +
           layout::fieldRows[i].field.of(form)->text() +
           QStringLiteral(". Дробную часть отделяйте запятой");
}

// The short form, for the signs in the band and the copied estimate; the tooltip and the
// announcement use slipText.
QString FieldSigns::slipReason(std::size_t i) const
{
    const std::optional<calc::SlipMark> &mark = slips.markOf(i);
    if (!mark)
        return {};
    if (mark->slip == calc::Slip::selectAll)
        return QStringLiteral("цифры дописаны к ") + QString::fromStdU16String(mark->addedTo);
    return QStringLiteral("точка не принята");
}

// The slip comes first and the unusual value second. An empty list means an unmarked field, which
// show and paintEvent both rely on.
QStringList FieldSigns::marksOf(const QLineEdit *field) const
{
    const std::size_t i = indexOf(field);
    QStringList said;
    if (i == fields.size())
        return said;
    if (slips.markOf(i))
        said << slipText(i);
    if (!fields[i].unusual.isEmpty())
        said << QStringLiteral("Необычное значение: ") + fields[i].unusual;
    return said;
}

std::optional<std::size_t> FieldSigns::slipPlace(const QLineEdit *field) const
{
    const std::size_t i = indexOf(field);
    if (i == fields.size() || !slips.markOf(i))
        return std::nullopt;
    return slips.markOf(i)->place;
}

bool FieldSigns::hasUnusualValue(const QLineEdit *field) const
{
    const std::size_t i = indexOf(field);
    return i < fields.size() && !fields[i].unusual.isEmpty();
}

void FieldSigns::show(std::size_t i)
{
    const layout::FieldRow &row = layout::fieldRows[i];
    QLineEdit *field = row.field.of(form);
    const QStringList said = marksOf(field);
    // A field that has never had a mark gets no view. One that had goes on, so that its tooltip is
    // emptied and its description is the unit alone again.
    if (said.isEmpty() && !fields[i].drawn)
        return;
    if (!fields[i].drawn)
        fields[i].drawn = new MarksView(field, *this);
    // Shown from its first mark on, and drawing nothing without one: a child shown or hidden
    // has its field lay out again, by an event posted for each mark that comes and goes.
    fields[i].drawn->show();
    fields[i].drawn->update();
    field->setToolTip(said.join(u'\n'));
    // The unit, as without a mark, and then what the marks say.
    const QString unit = row.unit.of(form)->text();
    field->setAccessibleDescription(
        said.isEmpty() ? unit : unit + QStringLiteral(". ") + said.join(QStringLiteral(". ")));
}

std::vector<FieldSign> FieldSigns::signsOf(const std::vector<calc::Input> &read) const
{
    std::vector<FieldSign> signs;
    // Gathering the inputs into a bit set drops duplicates and forgets the order they were read
    // in; the signs then follow the Tab key's order.
    for (calc::Input input : inKeyboardOrder([&read] {
             calc::InputSet set = 0;
             for (calc::Input r : read)
                 set |= calc::bit(r);
             return set;
         }())) {
        const layout::FieldRow *row = layout::fieldRowOf(input);
        if (!row)
            continue;
        const std::size_t i = indexOf(row->field.of(form));
        // Caption and text are taken as they are now, so the sign goes on quoting the value the
        // calculation read after the field has changed.
        FieldSign sign{input, fieldCaption(form, *row), row->field.of(form)->text(), {}, 0, 0};
        if (slips.markOf(i)) {
            sign.reasons << slipReason(i);
            sign.slipMark = fields[i].slipMark;
        }
        if (!fields[i].unusual.isEmpty()) {
            sign.reasons << fields[i].unusual;
            sign.unusualMark = fields[i].unusualMark;
        }
        if (!sign.reasons.isEmpty())
            signs.push_back(std::move(sign));
    }
    return signs;
}

bool FieldSigns::stands(const FieldSign &sign) const
{
    const layout::FieldRow *row = layout::fieldRowOf(sign.input);
    if (!row)
        return false;
    const Field &field = fields[indexOf(row->field.of(form))];
    // A number of 0 in the sign asks nothing of that kind of mark. A sign with slipMark 5 and
    // unusualMark 0 stands while the field's slip is still 5, whatever its value is judged to be;
    // removed and made again as 8, it does not. A sign with both numbers falls as soon as either
    // mark goes.
    return (!sign.slipMark || field.slipMark == sign.slipMark) &&
           (!sign.unusualMark || field.unusualMark == sign.unusualMark);
}
