// SPDX-License-Identifier: MIT
#include "ui/error_box.h"

#include "calc/float_failure.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <exception>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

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

// A grapheme longer than this is shaped in pieces of this length, and may be wrapped between
// them: a whole one would cost as much to shape as in the label, and could not be wrapped.
constexpr int longestPiece = 64;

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

// Where the shaping of `text` is cut: inside each grapheme longer than `longestPiece`, every
// `longestPiece` code units, never between the halves of a surrogate pair.
QList<int> shapingCuts(QStringView text)
{
    QList<int> cuts;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.data(), int(text.size()));
    for (int start = 0, end = graphemes.toNextBoundary(); end != -1;
         start = end, end = graphemes.toNextBoundary()) {
        for (int cut = start + longestPiece; cut < end; cut += longestPiece) {
            if (text[cut].isLowSurrogate())
                ++cut;
            if (cut < end)
                cuts.append(cut);
        }
    }
    return cuts;
}

// Two formats that look the same: a change from one to the other is where the shaping is cut.
QTextCharFormat pieceFormat(qsizetype piece)
{
    QTextCharFormat format;
    if (piece % 2)
        format.setProperty(QTextFormat::UserProperty, true);
    return format;
}

// Qt looks through all its fallback fonts for each character the text's font lacks, each time
// it shapes it (for every measuring, layout and paint of its line), and where none has it draws
// the font's own missing glyph: for a field of pictographs no font here has, tens of
// milliseconds every time. A piece whose characters are each in the font or in no font at all
// is shaped in the font alone, which draws the same glyphs in the same places; so is one with
// joiners between characters no font has (they join nothing drawn), where the font Qt finds a
// joiner in leaves the line as high and as wide as the font alone does. Qt takes the font alone
// for the script of the text, but the font it merges others into for any script: pieces are
// shaped alone only in paragraphs of Latin letters and characters of no script of their own,
// and only where the two are one face.
class FontAlone
{
public:
    explicit FontAlone(const QFont &font) : merged(font), mergedMetrics(font) {}

    static QFont::StyleStrategy strategy(const QFont &font)
    {
        return QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging);
    }

    // Which of the pieces of `text` that end at `ends` are shaped in the font alone.
    QList<bool> pieces(QStringView text, const QList<int> &ends);

private:
    enum class Found : char
    {
        NotYet, // not looked up
        Break,  // of a line or paragraph, or a tab: laid out, not shaped
        InAFont,
        InNone,
        Joiner,
        OtherScript, // or one not to look up
    };
    struct Character
    {
        int at;
        char32_t code;
        Found found;
    };

    Found found(char32_t code);
    bool inFont(char32_t code);
    bool joinsAsFont(char32_t joiner, char32_t joined);
    bool sameFace();

    // Qt cuts a run of text in one format into runs to shape of at most this many code units,
    // between the halves of a surrogate pair even, which in one font it draws as two missing
    // glyphs, and in several as two replacement characters: a longer piece is left to Qt.
    static constexpr int longestRun = 4096;
    // Qt's search of the fallback fonts is repeated here once for each character of Latin or no
    // script of its own, up to this many different ones; any other is left to Qt.
    static constexpr int mostLooked = 1024;

    const QFont merged;
    const QFontMetrics mergedMetrics;
    std::vector<Found> foundBasic = std::vector<Found>(0x10000, Found::NotYet); // by code
    QHash<char32_t, Found> foundOther;
    int looked = 0;
    // Known only once a character is found in no font.
    std::optional<QFont> alone;
    std::optional<QFontMetrics> aloneMetrics;
    QHash<char32_t, bool> inAlone;
    QHash<char32_t, bool> joiners;
};

FontAlone::Found FontAlone::found(char32_t code)
{
    Found *known = code < foundBasic.size() ? &foundBasic[code] : &foundOther[code];
    if (*known != Found::NotYet)
        return *known;
    const QChar::Script script = QChar::script(code);
    if (code == u'\n' || code == u'\r' || code == u'\t' || code == QChar::LineSeparator ||
        code == QChar::ParagraphSeparator)
        *known = Found::Break;
    else if (script > QChar::Script_Common && script != QChar::Script_Latin)
        *known = Found::OtherScript;
    else if (code == 0x200c || code == 0x200d)
        *known = Found::Joiner;
    else if (looked++ >= mostLooked)
        *known = Found::OtherScript;
    else
        *known = mergedMetrics.inFontUcs4(code) ? Found::InAFont : Found::InNone;
    return *known;
}

bool FontAlone::inFont(char32_t code)
{
    if (const auto known = inAlone.constFind(code); known != inAlone.cend())
        return *known;
    return *inAlone.insert(code, aloneMetrics->inFontUcs4(code));
}

bool FontAlone::sameFace()
{
    QFont font = merged;
    font.setStyleStrategy(strategy(merged));
    alone = font;
    aloneMetrics.emplace(font);
    // One file by its header table (a face without one, Qt's boxes where it has no font at
    // all, is left to Qt), at one size and weight.
    for (const QFontDatabase::WritingSystem system : {QFontDatabase::Any, QFontDatabase::Latin}) {
        const QRawFont first = QRawFont::fromFont(merged, system);
        const QRawFont own = QRawFont::fromFont(font, system);
        const QByteArray header = first.isValid() ? first.fontTable("head") : QByteArray();
        if (header.isEmpty() || !own.isValid() || own.fontTable("head") != header ||
            first.pixelSize() != own.pixelSize() || first.weight() != own.weight() ||
            first.style() != own.style())
            return false;
    }
    return true;
}

bool FontAlone::joinsAsFont(char32_t joiner, char32_t joined)
{
    if (const auto known = joiners.constFind(joiner); known != joiners.cend())
        return *known;
    const QString sample = QString::fromUcs4(&joined, 1) + QString::fromUcs4(&joiner, 1) +
                           QString::fromUcs4(&joined, 1);
    const auto line = [&sample](const QFont &font) {
        QTextLayout layout(sample, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLeadingIncluded(true);
        layout.endLayout();
        return std::tuple(line.height(), qRound(line.ascent()), line.naturalTextWidth());
    };
    return *joiners.insert(joiner, line(merged) == line(*alone));
}

QList<bool> FontAlone::pieces(QStringView text, const QList<int> &ends)
{
    // Calls `take` with each character of `text` and where it starts, a surrogate pair one.
    const auto forEachCharacter = [text](const auto &take) {
        for (qsizetype at = 0; at < text.size();) {
            const QChar c = text[at];
            const bool pair =
                c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
            // Qt shapes half of a surrogate pair alone as the replacement character.
            take(int(at), pair              ? QChar::surrogateToUcs4(c, text[at + 1])
                          : c.isSurrogate() ? char32_t(QChar::ReplacementCharacter)
                                            : char32_t(c.unicode()));
            at += pair ? 2 : 1;
        }
    };
    QList<bool> shapedAlone(ends.size(), false);
    bool inNone = false;
    forEachCharacter([&](int, char32_t code) { inNone |= found(code) == Found::InNone; });
    if (!inNone || !sameFace())
        return shapedAlone;

    QList<Character> characters;
    characters.reserve(text.size());
    forEachCharacter([&](int at, char32_t code) { characters.append({at, code, found(code)}); });
    const auto paragraphEnd = [](char32_t code) {
        return code == u'\n' || code == u'\r' || code == QChar::ParagraphSeparator;
    };

    // Whether the character at `i`, in a paragraph from `first` to `last`, may be shaped alone.
    const auto mayBeAlone = [&](qsizetype i, qsizetype first, qsizetype last) {
        const Character &c = characters[i];
        switch (c.found) {
        case Found::Break:
        case Found::InNone:
            return true;
        case Found::InAFont:
            return inFont(c.code);
        case Found::Joiner:
            return inFont(c.code) ||
                   (i > first && i + 1 < last && characters[i - 1].found == Found::InNone &&
                    characters[i + 1].found == Found::InNone &&
                    joinsAsFont(c.code, characters[i - 1].code));
        case Found::NotYet:
        case Found::OtherScript:
            break;
        }
        return false;
    };
    // A piece is shaped alone if each of its characters may be and one is in no font.
    QList<bool> fits(ends.size(), true);
    QList<bool> held(ends.size(), false);
    qsizetype first = 0; // of a paragraph
    qsizetype piece = 0;
    while (first < characters.size()) {
        qsizetype last = first; // past the paragraph
        bool latin = true;
        while (last < characters.size() && !paragraphEnd(characters[last].code)) {
            latin &= characters[last].found != Found::OtherScript;
            ++last;
        }
        for (qsizetype i = first; i < last; ++i) {
            while (ends[piece] <= characters[i].at)
                ++piece;
            held[piece] = held[piece] || characters[i].found == Found::InNone;
            fits[piece] = fits[piece] && latin && mayBeAlone(i, first, last);
        }
        first = last + 1;
    }
    for (piece = 0; piece < ends.size(); ++piece)
        shapedAlone[piece] =
            fits[piece] && held[piece] && ends[piece] - (piece ? ends[piece - 1] : 0) < longestRun;
    return shapedAlone;
}

// The formats `text` is shaped in, in ranges that cover it: its pieces, told apart, some of
// them shaped in the font alone.
QList<QTextLayout::FormatRange> shapingFormats(QStringView text, const QFont &font)
{
    const QList<int> ends = shapingCuts(text) + QList<int>{int(text.size())};
    FontAlone fontAlone(font);
    const QList<bool> alone = fontAlone.pieces(text, ends);
    QList<QTextLayout::FormatRange> ranges;
    int start = 0;
    for (qsizetype piece = 0; piece < ends.size(); ++piece) {
        QTextCharFormat format = pieceFormat(piece);
        if (alone[piece])
            format.setFontStyleStrategy(FontAlone::strategy(font));
        ranges.append({start, ends[piece] - start, format});
        start = ends[piece];
    }
    return ranges;
}

// Puts `text` at `cursor` in the formats `shaping` gives it, as one edit: the cursor would lay
// its paragraph out anew after each range.
void insertShaped(QTextCursor &cursor, QStringView text,
                  const QList<QTextLayout::FormatRange> &shaping)
{
    cursor.beginEditBlock();
    for (const QTextLayout::FormatRange &range : shaping)
        cursor.insertText(text.sliced(range.start, range.length).toString(), range.format);
    cursor.endEditBlock();
}

// The paragraphs of `text` as a document splits them.
QList<QStringView> paragraphs(QStringView text)
{
    QList<QStringView> found;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator) {
            found.append(text.sliced(start, i - start));
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    found.append(text.sliced(start));
    return found;
}

// The height `text` takes laid out in `width` pixels, wrapped as `wrap` wraps it, and its
// widest line; the laying out stops once `done` holds for what it has measured. A word longer
// than `width` is not broken by word wrapping and makes its line wider. The text is shaped as
// the scrolled text shows it, in the formats `shaping` gives it; its lines are as high as there
// with `leadingIncluded`, the space a font asks for between its lines included.
struct Measured
{
    qreal height = 0;
    qreal widest = 0;
    bool wrapped = false; // a line was broken where the text has no line break
};
template <typename Done>
Measured measure(QStringView text, const QList<QTextLayout::FormatRange> &shaping,
                 const QFont &font, qreal width, QTextOption::WrapMode wrap, bool leadingIncluded,
                 Done done)
{
    Measured measured;
    QTextOption option;
    option.setWrapMode(wrap);
    // Adds the lines of `paragraph`, laid out in `layout`; whether that is enough.
    const auto measureParagraph = [&](QTextLayout &layout, QStringView paragraph) {
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(leadingIncluded);
            line.setLineWidth(width);
            const int end = line.textStart() + line.textLength();
            measured.wrapped |=
                end > 0 && end < paragraph.size() && paragraph[end - 1] != QChar::LineSeparator;
            measured.height += line.height();
            if (leadingIncluded && line.leading() < 0)
                measured.height += qCeil(line.leading());
            measured.widest = std::max(measured.widest, line.naturalTextWidth());
            if (done(measured))
                break;
        }
        layout.endLayout();
        return done(measured);
    };

    // A text in one format is cut into the same runs to shape laid out alone as in a document.
    // One in several is only in a document: alone, Qt cuts its runs every 4 096 code units as
    // well, across the formats and between the halves of a surrogate pair even.
    if (shaping.size() <= 1 &&
        (shaping.isEmpty() || shaping.front().format.properties().isEmpty())) {
        for (const QStringView paragraph : paragraphs(text)) {
            QTextLayout layout(paragraph.toString(), font);
            if (measureParagraph(layout, paragraph))
                break;
        }
        return measured;
    }
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    insertShaped(cursor, text, shaping);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (measureParagraph(*block.layout(), block.text()))
            break;
    return measured;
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
