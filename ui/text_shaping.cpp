// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/text_shaping.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace {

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

} // namespace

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

void insertShaped(QTextCursor &cursor, QStringView text,
                  const QList<QTextLayout::FormatRange> &shaping)
{
    cursor.beginEditBlock();
    for (const QTextLayout::FormatRange &range : shaping)
        cursor.insertText(text.sliced(range.start, range.length).toString(), range.format);
    cursor.endEditBlock();
}

Measured measure(QStringView text, const QList<QTextLayout::FormatRange> &shaping,
                 const QFont &font, qreal width, QTextOption::WrapMode wrap, bool leadingIncluded,
                 const std::function<bool(const Measured &)> &done)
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
