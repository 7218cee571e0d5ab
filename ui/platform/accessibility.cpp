// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/platform/accessibility.h"

#include "ui/platform/accessibility/range_box.h"
#include "ui/platform/accessibility/table.h"
#ifdef ZOLK_ATSPI_GUARD
#include "ui/platform/accessibility/bus_guard.h"
#endif

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTableView>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

void (*eventRecorder)(QAccessibleEvent *) = nullptr;

// Sends an event the window raises itself to the screen reader, and to the recorder if set.
void tell(QAccessibleEvent *event)
{
    if (eventRecorder)
        eventRecorder(event);
    QAccessible::updateAccessibility(event);
}

// What handled the events before the program's filter: another filter, or none (the platform's
// own bridge to the screen reader).
QAccessible::UpdateHandler passOn = nullptr;
// The object the screen reader was last told has the focus.
QPointer<QObject> told;

void filterUpdate(QAccessibleEvent *event);

// Hands an event on to the screen reader past the program's filter. Qt applies a table's or a
// list's model change to its cached cells before it calls the filter, so a change handed on
// here is applied twice. That is harmless for list items, which take their places anew from
// their model indexes, and for the comparison's table, whose interface keeps nothing a model
// change would make wrong.
void forward(QAccessibleEvent *event)
{
    if (passOn) {
        passOn(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filterUpdate);
}

void filterUpdate(QAccessibleEvent *event)
{
    if (passesToScreenReader(*event))
        forward(event);
}

// A piece of a text: the characters from `start` up to, not including, `end`.
struct Piece
{
    int start;
    int end;
};

// A screen reader may send any offset an int holds: each is taken into the text before anything
// is computed with it, so that no sum or difference of two of them can overflow.

// `offset` as a place in a text of `length` characters: before it, its start; past it, its end.
int placeIn(int offset, int length)
{
    return std::clamp(offset, 0, length);
}

// The end of a range in a text of `length` characters: -1 is the end of the text (a screen
// reader's "all of it"), as is anything past it.
int endIn(int offset, int length)
{
    return offset == -1 ? length : placeIn(offset, length);
}

// The characters from `start` up to `end` that a screen reader asks for, within a text of
// `length` characters; a range that ends before it starts holds none.
Piece rangeIn(int start, int end, int length)
{
    const int from = placeIn(start, length);
    return {from, std::max(from, endIn(end, length))};
}

// The characters of `text` in a range a screen reader gives.
QString textIn(const QString &text, int start, int end)
{
    const Piece range = rangeIn(start, end, int(text.size()));
    return text.mid(range.start, range.end - range.start);
}

// The places where pieces of the given kind meet in `text`, from 0 to its end. A word ends
// only where a word starts or ends: the blanks and punctuation between words are pieces of
// their own, as Qt counts them.
QList<int> boundaries(const QString &text, QAccessible::TextBoundaryType type)
{
    const int length = int(text.size());
    QList<int> places{0};
    if (type == QAccessible::CharBoundary || type == QAccessible::WordBoundary ||
        type == QAccessible::SentenceBoundary) {
        const auto kind = type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                              : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(kind, text);
        // Each step moves forward or ends the walk: it cannot run for ever.
        for (int step = 0; step < length; ++step) {
            const int place = int(finder.toNextBoundary());
            if (place <= places.last() || place >= length)
                break;
            const auto item = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
            if (kind != QTextBoundaryFinder::Word || (finder.boundaryReasons() & item))
                places.append(place);
        }
    }
    // A line, a paragraph or no boundary at all: the whole text, which has one line.
    places.append(length);
    return places;
}

// The piece around `offset`; at the end of the text, the last piece, which ends there.
Piece pieceAt(const QList<int> &places, int offset)
{
    for (qsizetype i = 1; i < places.size(); ++i) {
        if (offset < places[i])
            return {places[i - 1], places[i]};
    }
    return {places[places.size() - 2], places.last()};
}

// The piece of `text` of the given kind at `offset` (step 0), the one before it (-1) or after
// it (1), for a text interface with its cursor at `cursor`. The offset may be the end of the
// text (also written -1) or the cursor (-2); past the text there is no piece.
QString pieceOf(const QString &text, int cursor, int offset, QAccessible::TextBoundaryType type,
                int step, int *startOffset, int *endOffset)
{
    const int length = int(text.size());
    if (offset == -1)
        offset = length;
    else if (offset == -2)
        offset = cursor;
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > length)
        return {};
    if (length == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    const QList<int> places = boundaries(text, type);
    Piece found = pieceAt(places, offset);
    if (type == QAccessible::CharBoundary && offset == length)
        found = {length, length}; // no character at the end, the last one before it
    if (step < 0)
        found = found.start > 0 ? pieceAt(places, found.start - 1) : Piece{0, 0};
    else if (step > 0)
        found = found.end < length ? pieceAt(places, found.end) : Piece{length, length};
    *startOffset = found.start;
    *endOffset = found.end;
    return text.mid(found.start, found.end - found.start);
}

// The program's fields, as Qt's own line edit interface shows them, but answering the text
// queries themselves.
class FieldInterface : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface,
                       public RangeBox
{
public:
    explicit FieldInterface(QLineEdit *field) : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override
    {
        // The fields show their text as it is: none hides it as a password.
        if (which == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(which);
    }

    void setText(QAccessible::Text which, const QString &text) override
    {
        if (which == QAccessible::Value)
            field()->setText(text);
        else
            QAccessibleWidget::setText(which, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface.

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = field()->selectionStart();
            *endOffset = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        // From the start to the end as given: an end before the start selects backwards.
        const int length = characterCount();
        const int from = placeIn(startOffset, length);
        field()->setSelection(from, endIn(endOffset, length) - from);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        field()->setCursorPosition(placeIn(position, characterCount()));
    }

    QString text(int startOffset, int endOffset) const override
    {
        return textIn(field()->text(), startOffset, endOffset);
    }
    int characterCount() const override { return int(field()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString text = field()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const LaidOut &laid = laidOut(text);
        return boxAt(offset, laid, originOf(laid));
    }

    QRect rangeBox(int from, int to) const override
    {
        // One layout and one cursor for the whole range: nothing changes while it is asked.
        const LaidOut &laid = laidOut(field()->text());
        const Origin origin = originOf(laid);
        QRect box;
        for (int i = std::max(from, 0), end = std::min<int>(to, laid.text.size()); i < end; ++i)
            box |= boxAt(i, laid, origin);
        return box;
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        // Looked for on the screen first: a point far off it is never mapped into the field.
        if (!QRect(field()->mapToGlobal(QPoint(0, 0)), field()->size()).contains(point))
            return -1;
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const Piece range = rangeIn(startIndex, endIndex, characterCount());
        field()->setCursorPosition(range.end);
        field()->setCursorPosition(range.start);
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // One run without attributes: the field's text has a single look.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        return pieceOf(field()->text(), field()->cursorPosition(), offset, type, 0, startOffset,
                       endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        return pieceOf(field()->text(), field()->cursorPosition(), offset, type, -1, startOffset,
                       endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        return pieceOf(field()->text(), field()->cursorPosition(), offset, type, 1, startOffset,
                       endOffset);
    }

    // The editable text interface: text that arrives this way is not typed, so the keystroke
    // filter does not see it, as with text pasted from the field's menu. Of the text given,
    // only as much goes in as the field has room for; at an offset outside the field's text
    // nothing goes in (a paste there would pad the field with blanks up to the offset).

    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override
    {
        if (offset < 0 || offset > characterCount())
            return;
        // Up to its first NUL: Qt 6.4's adaptor pads the text a screen reader sends to the
        // length it gives with a NUL and whatever the memory held after it.
        replaceText(offset, offset, text.left(text.indexOf(QChar(u'\0'))));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        QString now = field()->text();
        const Piece range = rangeIn(startOffset, endOffset, int(now.size()));
        const int kept = int(now.size()) - (range.end - range.start);
        const QString piece = text.left(std::max(0, field()->maxLength() - kept));
        if (range.end == range.start && piece.isEmpty())
            return;
        field()->setText(now.replace(range.start, range.end - range.start, piece));
    }

private:
    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }

    // The field's text as the field lays it out on one line, kept while the text and the font
    // stay: a screen reader asks for the box of each character of a range in turn. Where every
    // character is written left to right, it is laid out in lines of a few hundred characters,
    // each measured from its own start: a character's place is then the widths of the lines
    // before it and its place on its own line, the very sum the one line gives, while asking
    // for it measures its own line only, not the whole text up to it.
    struct LaidOut
    {
        QString text; // as the field holds it
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        std::unique_ptr<QTextLayout> layout;
        QList<qreal> lineStarts; // where each line starts across the one line
    };

    const LaidOut &laidOut(const QString &text) const
    {
        LaidOut &laid = layout;
        // The same text is most often the very same string: compared without reading it.
        const bool same =
            laid.layout && (text.constData() == laid.text.constData() || text == laid.text);
        if (same && laid.font == field()->font() && laid.direction == field()->layoutDirection()) {
            laid.text = text;
            return laid;
        }
        laid.text = text;
        laid.font = field()->font();
        laid.direction = field()->layoutDirection();
        laid.layout = std::make_unique<QTextLayout>(shownForm(text), laid.font);
        QTextOption option;
        option.setTextDirection(laid.direction);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        const bool lines = laid.direction == Qt::LeftToRight && leftToRightOnly(text);
        if (lines)
            option.setWrapMode(QTextOption::WrapAnywhere); // a line of digits has no word break
        laid.layout->setTextOption(option);
        laid.layout->beginLayout();
        for (QTextLine line = laid.layout->createLine(); line.isValid();
             line = laid.layout->createLine())
            if (lines)
                line.setNumColumns(lineLength);
        laid.layout->endLayout();
        laid.lineStarts.clear();
        qreal start = 0;
        for (int i = 0; i < laid.layout->lineCount(); ++i) {
            const QTextLine line = laid.layout->lineAt(i);
            laid.lineStarts << start;
            start += line.cursorToX(line.textStart() + line.textLength());
        }
        return laid;
    }

    // Where the edge of `offset` stands across the one line the field draws.
    static qreal edgeOf(const LaidOut &laid, int offset, QTextLine::Edge edge)
    {
        int i = laid.layout->lineCount() - 1;
        while (i > 0 && laid.layout->lineAt(i).textStart() > offset)
            --i; // few lines: the longest text has a hundred or so
        return laid.lineStarts[i] + laid.layout->lineAt(i).cursorToX(offset, edge);
    }

    // Where the characters' boxes are measured from: across, from the field's own cursor, so
    // that its margins and scrolling count (Qt 6.4 gives the cursor's box from 5 pixels before
    // the cursor's line); down, from the field's top as Qt's own interface has it, so that a
    // screen reader's flat review reads the field's text on the line of its caption's first
    // line. With the height of a box, the same for all.
    struct Origin
    {
        QPoint corner;
        int height;
    };

    Origin originOf(const LaidOut &laid) const
    {
        const QRect cursor = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int across =
            cursor.x() + 5 - qRound(edgeOf(laid, field()->cursorPosition(), QTextLine::Leading));
        return {field()->mapToGlobal(QPoint(across, field()->textMargins().top())),
                QFontMetrics(field()->font()).height()};
    }

    static QRect boxAt(int offset, const LaidOut &laid, const Origin &origin)
    {
        // A character written right to left has its leading edge on its right.
        const int leading = qRound(edgeOf(laid, offset, QTextLine::Leading));
        const int trailing = qRound(edgeOf(laid, offset, QTextLine::Trailing));
        return QRect(origin.corner + QPoint(std::min(leading, trailing), 0),
                     QSize(std::abs(trailing - leading), origin.height));
    }

    // Whether every character of `text` is written left to right, with no other direction to
    // reorder it by.
    static bool leftToRightOnly(const QString &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            switch (QChar::direction(c)) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirAN:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
            case QChar::DirFSI:
                return false;
            default:
                break;
            }
        }
        return true;
    }

    static constexpr int lineLength = 64;

    // The text as the field draws it: control characters and line breaks as blanks.
    static QString shownForm(const QString &text)
    {
        QString shown = text;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QChar c = shown.at(i);
            if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
                shown[i] = u' ';
        }
        return shown;
    }

    mutable LaidOut layout;
};

// A text interface for a text the user reads but does not edit: a list's item, a figure. The
// cursor stays at its start; `selected` says whether all of it counts as selected.
class ShownText : public QAccessibleTextInterface
{
public:
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = selectionIndex == 0 && selectionCount() > 0 ? characterCount() : 0;
    }
    int selectionCount() const override { return selected() && characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return textIn(shownText(), startOffset, endOffset);
    }
    int characterCount() const override { return int(shownText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        return pieceOf(shownText(), 0, offset, type, 0, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        return pieceOf(shownText(), 0, offset, type, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        return pieceOf(shownText(), 0, offset, type, 1, startOffset, endOffset);
    }

protected:
    virtual QString shownText() const = 0;
    virtual bool selected() const = 0;
};

// A list's item as a screen reader is to say it: with the list's unit after it, «25 мм».
QString itemSaid(const QComboBox *list)
{
    const QString unit = list->accessibleDescription();
    return unit.isEmpty() ? list->currentText() : list->currentText() + u' ' + unit;
}

// The program's lists, as Qt's own combo box interface shows them, with the chosen item as
// their text as well: Orca 43 finds a list's item only through a text or a selection
// interface, and Qt 6.4 gives a list neither, so the item was never spoken.
class ListInterface : public QAccessibleWidget, public ShownText
{
public:
    explicit ListInterface(QComboBox *list) : QAccessibleWidget(list, QAccessible::ComboBox)
    {
        // Orca 43 passes over the events Qt sends when a list's item changes; the item put in
        // as its text, all of it selected, is what it speaks. (Told that the old item was taken
        // out, it says «Выбранное удалено» first.)
        QObject::connect(list, &QComboBox::currentTextChanged, list, [list] {
            QAccessibleTextInsertEvent event(list, 0, itemSaid(list));
            tell(&event);
        });
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Its one child is the view of the open list.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }

    using ShownText::text; // the text interface's, beside the widget's texts below
    QString text(QAccessible::Text which) const override
    {
#ifndef Q_OS_UNIX
        // Named by its caption, as Qt does on Windows, its item being its value.
        if (which == QAccessible::Name)
            return QAccessibleWidget::text(which);
#endif
        // Named by its item, as Qt does on Linux; its caption is its label.
        if (which == QAccessible::Value ||
            (which == QAccessible::Name && widget()->accessibleName().isEmpty()))
            return list()->currentText();
        // The unit is said with the item (itemSaid), not again after it.
        if (which == QAccessible::Description)
            return {};
        return QAccessibleWidget::text(which);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = list()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override
    {
        return {showMenuAction(), pressAction()};
    }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override
    {
        return {};
    }

protected:
    // The chosen item, all of it selected.
    QString shownText() const override
    {
        return itemSaid(list());
    }
    bool selected() const override
    {
        return true;
    }

private:
    QComboBox *list() const
    {
        return static_cast<QComboBox *>(widget());
    }
};

// The result figures, as Qt's own label interface shows them, but named by the figure and its
// unit, which the window sets as their accessible name: Orca 43 speaks a label's name and
// never its description. The figure alone is their text, which flat review reads, with the
// unit label after it.
class FigureInterface : public QAccessibleWidget, public ShownText
{
public:
    explicit FigureInterface(QLabel *figure) : QAccessibleWidget(figure, QAccessible::StaticText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    using ShownText::text; // the text interface's, beside the widget's texts below
    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? figure()->text()
                                                        : widget()->accessibleName();
        return QAccessibleWidget::text(which);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QRect characterRect(int offset) const override
    {
        const QString text = figure()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        // The figure is drawn from the left of the label, across its middle.
        const QFontMetrics metrics(figure()->font());
        const QRect room = figure()->contentsRect();
        const int x = room.left() + metrics.horizontalAdvance(text.left(offset));
        const int y = room.top() + (room.height() - metrics.height()) / 2;
        return QRect(figure()->mapToGlobal(QPoint(x, y)),
                     QSize(metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height()));
    }

protected:
    QString shownText() const override { return figure()->text(); }
    bool selected() const override { return false; }

private:
    QLabel *figure() const { return static_cast<QLabel *>(widget()); }
};

QAccessibleInterface *windowInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QFrame") && object->metaObject() == &QFrame::staticMetaObject)
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    if (className == QLatin1String("QLineEdit"))
        return new FieldInterface(static_cast<QLineEdit *>(object));
    if (className == QLatin1String("FigureLabel"))
        return new FigureInterface(static_cast<QLabel *>(object));
    if (className == QLatin1String("Announcement"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    if (className == QLatin1String("QComboBox"))
        return new ListInterface(static_cast<QComboBox *>(object));
    // The comparison's table, which answers any row, column and index a screen reader sends.
    if (className == QLatin1String("QTableWidget") || className == QLatin1String("QTableView"))
        return tableInterface(static_cast<QTableView *>(object));
    // The comparison's chart, drawn by itself, is told as a chart.
    if (className == QLatin1String("ComparisonChart"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Chart);
    return nullptr;
}

} // namespace

// Qt selects a field's text as the Tab key enters it and unselects it as it is left, before
// it tells the screen reader of the new focus: Orca 43 then spoke the new value before its
// caption, and «Текст не выделен» for the field left. A field's selection and cursor are told
// only while it has the focus and the screen reader knows it has: its focus event says them.
bool passesToScreenReader(const QAccessibleEvent &event)
{
    const QAccessible::Event type = event.type();
    if (type == QAccessible::Focus) {
        told = event.object();
    } else if (type == QAccessible::TextSelectionChanged || type == QAccessible::TextCaretMoved) {
        QObject *field = event.object();
        if (qobject_cast<QLineEdit *>(field) &&
            (field != QApplication::focusWidget() || field != told))
            return false;
    }
    return true;
}

void installAccessibility()
{
    QAccessible::installFactory(windowInterface);
    passOn = QAccessible::installUpdateHandler(filterUpdate);
#ifdef ZOLK_ATSPI_GUARD
    guardAccessibilityBus();
#endif
}

void recordAccessibilityEvents(void (*recorder)(QAccessibleEvent *event))
{
    eventRecorder = recorder;
}

void announce(QWidget *window, const QString &text)
{
    auto *notice = window->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new Announcement(window);
        notice->setObjectName(QStringLiteral("Announcement"));
        notice->setGeometry(0, 0, 0, 0);
        notice->lower();
    }
    // A screen reader speaks a notification as it appears: hidden first, it appears again
    // for each text, the same one included.
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}
