// SPDX-License-Identifier: MIT
#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QList>
#include <QTextBoundaryFinder>

namespace {

// A piece of a field's text: the characters from `start` up to, not including, `end`.
struct Piece
{
    int start;
    int end;
};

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
    // A line, a paragraph or no boundary at all: a field has one line.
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

// The program's fields, as Qt's own line edit interface shows them, but answering the text
// queries themselves.
class FieldInterface : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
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
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString text = field()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        // Measured from the field's own cursor, so that its margins and scrolling count.
        const QRect cursor = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(field()->font());
        const auto advance = [&](int count) { return metrics.horizontalAdvance(text.left(count)); };
        const int x = cursor.x() + advance(offset) - advance(field()->cursorPosition());
        return QRect(field()->mapToGlobal(QPoint(x, cursor.y())),
                     QSize(advance(offset + 1) - advance(offset), cursor.height()));
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint inField = field()->mapFromGlobal(point);
        if (!field()->rect().contains(inField))
            return -1;
        return field()->cursorPositionAt(inField);
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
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
        return piece(offset, type, 0, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        return piece(offset, type, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        return piece(offset, type, 1, startOffset, endOffset);
    }

    // The editable text interface: text that arrives this way is not typed, so the keystroke
    // filter does not see it, as with text pasted from the field's menu.

    void deleteText(int startOffset, int endOffset) override
    {
        field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        field()->setText(field()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }

    // The piece of the given kind at `offset` (step 0), the one before it (-1) or after it (1).
    // The offset may be the end of the text (also written -1) or the cursor (-2); past the
    // text there is no piece.
    QString piece(int offset, QAccessible::TextBoundaryType type, int step, int *startOffset,
                  int *endOffset) const
    {
        const QString text = field()->text();
        const int length = int(text.size());
        if (offset == -1)
            offset = length;
        else if (offset == -2)
            offset = cursorPosition();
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
};

QAccessibleInterface *windowInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QFrame") && object->metaObject() == &QFrame::staticMetaObject)
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    if (className == QLatin1String("QLineEdit"))
        return new FieldInterface(static_cast<QLineEdit *>(object));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(windowInterface);
}

void announce(QWidget *focused, const QString &text)
{
    // A screen reader speaks a description only when it changes: cleared first, the same
    // text twice in a row is spoken again.
    focused->setAccessibleDescription(QString());
    focused->setAccessibleDescription(text);
}
