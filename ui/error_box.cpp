// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/error_box.h"

#include "calc/float_failure.h"
#include "ui/text_shaping.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// What the box takes around its text: the icon, margins and spacing beside it, the OK button
// and margins below it (Fusion at the window's font takes 77 and 72 pixels).
constexpr int besideText = 100;
constexpr int belowText = 90;

// A scrolled message never makes the box taller than this share of the screen.
constexpr int scrolledShare = 3; // quarters

// Qt's label lays its text out a dozen times and more while the box is sized, shaping it whole
// each time, and shaping a grapheme costs in the square of its length: a digit under a few
// thousand accents takes seconds, though it looks one digit wide. A text longer than this
// (in UTF-16 code units, as a field counts them) always scrolls, however little room it takes.
constexpr int longestLabelText = 1000;

// The widths the box keeps to, by its own rule for the screen it is on: it wraps a long text
// from `narrow` on, and grows no wider than `wide`.
struct BoxWidths
{
    int narrow;
    int wide;
};
BoxWidths boxWidths(const QRect &screen)
{
    return {std::min(screen.width() / 2, 500),
            screen.width() <= 1024 ? screen.width() : std::min(screen.width() - 480, 1000)};
}

// The box's informative line, by Qt's name for it; should a later Qt name it otherwise, the
// fitting leaves it out and the tests of its fit fail.
QLabel *informativeLabel(const QMessageBox &box)
{
    return box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
}

// The height the box's informative line takes below a text `width` pixels wide (it wraps in
// the text's column), with the spacing above it; 0 without one.
int informativeHeight(const QMessageBox &box, int width)
{
    const QLabel *line = informativeLabel(box);
    if (!line || line->text().isEmpty())
        return 0;
    const auto *grid = qobject_cast<const QGridLayout *>(box.layout());
    return line->heightForWidth(width) + std::max(0, grid ? grid->verticalSpacing() : 0);
}

// Whether the box's own label shows its text whole, with the informative line below it, within
// `height` pixels. The label is given at least the narrowest width the box wraps a long text
// in, and can grow as wide as the box's widest; a word wider than that the box breaks but
// measures wrongly, so its text is never whole in the label. `shaping` is the text's in the
// label's font.
bool fitsInLabel(const QMessageBox &box, const QLabel &label,
                 const QList<QTextLayout::FormatRange> &shaping, const QRect &screen, int height)
{
    const QString &text = label.text();
    if (text.size() > longestLabelText)
        return false;
    const BoxWidths widths = boxWidths(screen);
    const int narrow = widths.narrow - besideText;
    const qreal limit = height - belowText;
    const auto tooLarge = [&](const Measured &m) {
        return m.height > limit || m.widest > widths.wide - besideText;
    };
    const Measured measured =
        measure(text, shaping, label.font(), narrow, QTextOption::WordWrap, false, tooLarge);
    if (tooLarge(measured))
        return false;
    // A short text leaves the line no wider than itself.
    const int column = std::clamp(qCeil(measured.widest), 1, narrow);
    return measured.height + informativeHeight(box, column) <= limit;
}

// Puts `text` in the scrolled text's document as setPlainText would, shaped as it was measured,
// and shows it from its start.
void setShapedText(QPlainTextEdit &edit, const QString &text,
                   const QList<QTextLayout::FormatRange> &shaping)
{
    edit.setUndoRedoEnabled(false);
    QTextCursor cursor(edit.document());
    cursor.beginEditBlock();
    insertShaped(cursor, text, shaping);
    // A paragraph keeps its shaping once laid out: else it is thrown away and done again for the
    // lines of each paint and for each move of the cursor, which for a long line is as much work
    // as laying the paragraph out.
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        if (block.length() > longestPiece)
            block.layout()->setCacheEnabled(true);
    cursor.endEditBlock();
    edit.moveCursor(QTextCursor::Start);
}

// Gives the scrolled text its text once it is shown: a plain text edit lays its text out anew
// whenever it is resized, and it has its final size only then.
class TextOnShow : public QObject
{
public:
    TextOnShow(QPlainTextEdit *edit, const QString &text,
               const QList<QTextLayout::FormatRange> &shaping)
        : QObject(edit), text(text), shaping(shaping)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            setShapedText(*static_cast<QPlainTextEdit *>(watched), text, shaping);
        }
        return false;
    }

private:
    const QString text;
    const QList<QTextLayout::FormatRange> shaping;
};

// Shows the message in a read-only scrolled text in place of the box's label, the box no taller
// than `height` pixels. The label keeps the text, so the box still reads it out as its own.
// Nothing may be set on the box afterwards that lays it out anew (an icon, an informative or
// detailed text, a check box): that would put the label back. `shaping` is the text's in the
// label's font, which the scrolled text takes.
void showScrolled(QMessageBox &box, QLabel *label, const QList<QTextLayout::FormatRange> &shaping,
                  const QRect &screen, int height)
{
    auto *text = new QPlainTextEdit(&box);
    text->setObjectName(QStringLiteral("ErrorText"));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFont(label->font());
    // It reads as the box's own text: no frame, on the box's background.
    text->setFrameShape(QFrame::NoFrame);
    QPalette palette = text->palette();
    palette.setBrush(QPalette::Base, palette.window());
    text->setPalette(palette);

    // As wide as its widest line, up to the box's widest, with room for the scroll bar beside
    // it; as tall as the whole text, or the screen's share (less the informative line) with the
    // rest scrolled. A text none of whose lines is wrapped at the box's widest takes as many
    // lines at the width of its widest line; one that is wrapped there, and is taller than the
    // box, need not be laid out any further.
    const int margins = 2 * qCeil(text->document()->documentMargin());
    const int scrollBar = text->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text);
    const int widest = std::max(1, boxWidths(screen).wide - besideText - margins - scrollBar);
    const int room = height - belowText;
    const Measured lines = measure(
        label->text(), shaping, text->font(), widest, QTextOption::WrapAtWordBoundaryOrAnywhere,
        true, [room](const Measured &m) { return m.wrapped && m.height > room; });
    const int wrapWidth = lines.wrapped ? widest : std::clamp(qCeil(lines.widest), 1, widest);
    const int width = wrapWidth + margins + scrollBar;
    const int maxHeight = std::max(margins + 1, room - informativeHeight(box, width));
    // A plain text edit scrolls unless its viewport is a pixel taller than its text with the
    // margins; had it to, it would show a scroll bar from the first paint on, and lay its text
    // out again beside it.
    const int whole = qCeil(lines.height) + margins + 1;
    const bool scrolls = whole > maxHeight;
    text->setFixedSize(width, scrolls ? maxHeight : whole);
    // The bar that will be needed from the start, so that the text is laid out at one width.
    if (scrolls)
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    new TextOnShow(text, label->text(), shaping);

    delete box.layout()->replaceWidget(label, text); // the label's place in the layout
    text->stackUnder(label); // and among the box's children, which a screen reader reads in order
    label->hide();
}

} // namespace

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(QWidget *parent, const QString &message, const QString &informative)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), QString(),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // The message may quote a pasted field text: never let it be read as markup.
    // The text is set once the format is plain, so that not even a long one is parsed first.
    box.setTextFormat(Qt::PlainText);
    box.setText(errorBoxText(message));
    // Before the box is fitted: setting the line lays the box out anew.
    if (!informative.isEmpty()) {
        box.setInformativeText(informative);
        if (QLabel *line = informativeLabel(box))
            line->setTextFormat(Qt::PlainText);
    }

    // The box grows with its text: a long one (a pasted column, a field's longest text) would
    // put it, and its OK button, past the screen's edge.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QWidget *window = parent ? parent->window() : nullptr;
    const int frame =
        window && window->isVisible() ? window->frameGeometry().height() - window->height() : 0;
    // Qt's name for the box's label (style sheets know it by it too); should a later Qt name it
    // otherwise, the box is shown as Qt makes it, and the tests of its fit fail.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        // Worked out once, for the label and for the scrolled text alike.
        const QList<QTextLayout::FormatRange> shaping =
            shapingFormats(label->text(), label->font());
        if (!fitsInLabel(box, *label, shaping, available, available.height() - frame))
            showScrolled(box, label, shaping, available,
                         available.height() * scrolledShare / 4 - frame);
    }
    box.exec();
}

namespace {

ErrorReporter &reporter()
{
    static ErrorReporter set;
    return set;
}

void report(QWidget *window, const QString &message, const QString &informative = {})
{
    if (reporter())
        reporter()(window, message, informative);
    else
        showErrorBox(window, message, informative);
}

} // namespace

void setErrorReporter(ErrorReporter given)
{
    reporter() = std::move(given);
}

void runHandler(QWidget *window, const std::function<void()> &handler, const FailureNote &noteFor)
{
    try {
        handler();
    } catch (const calc::FloatFailure &failure) {
        report(window, QString::fromStdString(failure.message()),
               noteFor ? noteFor(failure) : QString());
    } catch (const std::exception &failure) {
        report(window, QString::fromLocal8Bit(failure.what()));
    }
}
