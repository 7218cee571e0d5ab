// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// Sends the accessible interfaces of a field, a figure and a list every text, boundary,
// selection and edit call a screen reader can make, with any offsets, on any texts, and checks
// each answer against the text as it stands. The input is a script, one call a line:
//
//   holds 24                     what the field holds (its maximum length)
//   field set 12,5               the field's text, as the window sets it; also "figure set",
//                                "list set A|B" (the first item chosen)
//   field text -5 2147483647     a call on the field's, the figure's or the list's interface:
//       text START END, count, at|before|after OFFSET char|word|sentence|paragraph|line|none,
//       selection INDEX, select INDEX START END, add START END, remove INDEX, cursor OFFSET,
//       rect OFFSET, point X Y, scroll START END, attributes OFFSET, and on the field alone
//       insert OFFSET TEXT, delete START END, replace START END TEXT, value TEXT
//
// Numbers beyond an int's range stand for its ends; a text may write \n, \\ and \uXXXX (a
// lone surrogate too). Lines that are none of these are passed over.

#include "ui/figure_label.h"
#include "ui/platform/application.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace {

std::string_view script; // the input being run, shown with a broken property

[[noreturn]] void broken(const char *what, const QString &text)
{
    std::fprintf(stderr, "property broken: %s\ntext (%lld characters): '%s'\n", what,
                 static_cast<long long>(text.size()), qPrintable(text.left(200)));
    std::fprintf(stderr, "script (%zu bytes):\n%.*s\n", script.size(), int(script.size()),
                 script.data());
    std::abort();
}

void require(bool holds, const char *what, const QString &text)
{
    if (!holds)
        broken(what, text);
}

// Qt says what it refuses as a warning: a call with an offset it takes for wrong is a fault.
// (The font's shaper may say that it lacks a script the text has: no fault of the call.)
void refuseWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg &&
        !message.contains(QLatin1String("OpenType support missing")))
        broken("Qt warns of nothing", message);
}

QWidget *window = nullptr; // shown once, it holds each input's widgets

// The widgets of one input, new for each: nothing one input leaves behind (an interface keeps
// its field's text laid out) carries over to the next, nor looks like a leak to the fuzzer.
struct Widgets
{
    Widgets()
    {
        field->setGeometry(10, 10, 200, 30);
        figure->setGeometry(10, 50, 200, 30);
        list->setGeometry(10, 90, 200, 30);
        field->show();
        figure->show();
        list->show();
    }
    ~Widgets()
    {
        delete field;
        delete figure;
        delete list;
    }
    Widgets(const Widgets &) = delete;
    Widgets &operator=(const Widgets &) = delete;

    QLineEdit *field = new QLineEdit(window);
    FigureLabel *figure = new FigureLabel(window);
    QComboBox *list = new QComboBox(window);
};
Widgets *widgets = nullptr;

// A script's line taken apart into words; the rest of the line after any word is at hand too.
class Line
{
public:
    explicit Line(std::string_view line) : rest(line) {}

    std::string_view word()
    {
        const std::size_t from = std::min(rest.find_first_not_of(' '), rest.size());
        rest.remove_prefix(from);
        const std::size_t end = std::min(rest.find(' '), rest.size());
        const std::string_view found = rest.substr(0, end);
        rest.remove_prefix(end);
        return found;
    }

    int number()
    {
        const std::string_view digits = word();
        std::size_t i = 0;
        const bool negative = i < digits.size() && digits[i] == '-';
        if (negative)
            ++i;
        long long value = 0;
        for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i)
            value = std::min(value * 10 + (digits[i] - '0'), 1LL << 40);
        value = negative ? -value : value;
        return int(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
    }

    // The rest of the line after one blank, its escapes read.
    QString text()
    {
        if (!rest.empty() && rest[0] == ' ')
            rest.remove_prefix(1);
        QString out;
        std::string plain;
        const auto flush = [&] {
            out += QString::fromUtf8(plain.data(), qsizetype(plain.size()));
            plain.clear();
        };
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] != '\\' || i + 1 == rest.size()) {
                plain += rest[i];
                continue;
            }
            const char kind = rest[++i];
            if (kind == 'u' && i + 4 < rest.size()) {
                bool ok = false;
                const ushort unit = QByteArray(rest.data() + i + 1, 4).toUShort(&ok, 16);
                if (ok) {
                    flush();
                    out += QChar(unit);
                    i += 4;
                    continue;
                }
            }
            plain += kind == 'n' ? '\n' : kind;
        }
        flush();
        rest = {};
        return out;
    }

private:
    std::string_view rest;
};

QAccessible::TextBoundaryType boundaryNamed(std::string_view name)
{
    if (name == "word")
        return QAccessible::WordBoundary;
    if (name == "sentence")
        return QAccessible::SentenceBoundary;
    if (name == "paragraph")
        return QAccessible::ParagraphBoundary;
    if (name == "line")
        return QAccessible::LineBoundary;
    if (name == "none")
        return QAccessible::NoBoundary;
    return QAccessible::CharBoundary;
}

// A range as a screen reader gives it, within a text of `length`, worked out in 64 bits: an
// end of -1 is the end of the text, a range that ends before its start is empty at its start.
std::pair<qsizetype, qsizetype> rangeOf(long long start, long long end, qsizetype length)
{
    const qsizetype from = std::clamp<long long>(start, 0, length);
    const qsizetype to = end == -1 ? length : std::clamp<long long>(end, 0, length);
    return {from, std::max(from, to)};
}

// What holds of a text interface whatever was asked of it.
void requireSound(QAccessibleTextInterface *text, const QString &shown)
{
    const qsizetype length = shown.size();
    require(text->characterCount() == length, "the count is the text's length", shown);
    require(text->text(0, int(length)) == shown, "the text is the one shown", shown);
    const int cursor = text->cursorPosition();
    require(cursor >= 0 && cursor <= length, "the cursor lies in the text", shown);
    const int count = text->selectionCount();
    require(count == 0 || count == 1, "one selection at most", shown);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    if (count == 1)
        require(start >= 0 && start < end && end <= length, "a selection lies in the text", shown);
    else
        require(start == 0 && end == 0, "no selection is (0, 0)", shown);
}

// The piece at, before or after an offset: in the text and its part, or none at all.
void requirePiece(const QString &shown, const QString &piece, int start, int end, const char *what)
{
    if (start == -1 || end == -1) {
        require(start == -1 && end == -1 && piece.isEmpty(), what, shown);
        return;
    }
    require(start >= 0 && start <= end && end <= shown.size(), what, shown);
    require(piece == shown.mid(start, end - start), what, shown);
}

void boundaries(QAccessibleTextInterface *text, const QString &shown, int offset,
                QAccessible::TextBoundaryType type)
{
    const qsizetype length = shown.size();
    int atStart = -3, atEnd = -3, beforeStart = -3, beforeEnd = -3, afterStart = -3, afterEnd = -3;
    const QString at = text->textAtOffset(offset, type, &atStart, &atEnd);
    const QString before = text->textBeforeOffset(offset, type, &beforeStart, &beforeEnd);
    const QString after = text->textAfterOffset(offset, type, &afterStart, &afterEnd);
    requirePiece(shown, at, atStart, atEnd, "the piece at an offset is in the text");
    requirePiece(shown, before, beforeStart, beforeEnd, "the piece before is in the text");
    requirePiece(shown, after, afterStart, afterEnd, "the piece after is in the text");
    const int place = offset == -1 ? int(length) : offset == -2 ? text->cursorPosition() : offset;
    if (place < 0 || place > length) {
        require(atStart == -1 && beforeStart == -1 && afterStart == -1, "no piece outside the text",
                shown);
        return;
    }
    require(atStart != -1 && beforeStart != -1 && afterStart != -1, "a piece inside the text",
            shown);
    if (place < length)
        require(atStart <= place && place < atEnd, "the piece at an offset holds it", shown);
    require(beforeEnd <= atStart || atEnd == 0, "the piece before comes before", shown);
    require(afterStart >= atEnd, "the piece after comes after", shown);
}

// One call of a script's line on a text interface; false if the line names none.
bool readCall(QAccessibleTextInterface *text, const QString &shown, std::string_view call,
              Line &line)
{
    const qsizetype length = shown.size();
    if (call == "text") {
        const int start = line.number();
        const int end = line.number();
        const auto [from, to] = rangeOf(start, end, length);
        const QString piece = text->text(start, end);
        require(piece == shown.mid(from, to - from), "a range reads its piece of the text", shown);
    } else if (call == "count") {
        require(text->characterCount() == length, "the count is the text's length", shown);
    } else if (call == "at" || call == "before" || call == "after") {
        const int offset = line.number();
        boundaries(text, shown, offset, boundaryNamed(line.word()));
    } else if (call == "selection") {
        int start = -3, end = -3;
        text->selection(line.number(), &start, &end);
        require(start >= 0 && start <= end && end <= length, "a selection lies in the text", shown);
    } else if (call == "rect") {
        const int offset = line.number();
        const QRect rect = text->characterRect(offset);
        if (offset < 0 || offset >= length)
            require(rect.isNull(), "no character outside the text", shown);
        else
            require(rect.width() >= 0 && rect.height() >= 0, "a character has a size", shown);
    } else if (call == "point") {
        const int x = line.number();
        const int y = line.number();
        const int offset = text->offsetAtPoint(QPoint(x, y));
        require(offset == -1 || (offset >= 0 && offset <= length), "a point is in the text or -1",
                shown);
    } else if (call == "attributes") {
        int start = -3, end = -3;
        text->attributes(line.number(), &start, &end);
        require(start >= 0 && start <= end && end <= length, "attributes lie in the text", shown);
    } else {
        return false;
    }
    return true;
}

// The calls that change the field's text, its selection or its cursor.
void fieldCall(QAccessibleInterface *iface, std::string_view call, Line &line)
{
    QLineEdit *field = widgets->field;
    QAccessibleTextInterface *text = iface->textInterface();
    QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
    const QString before = field->text();
    const qsizetype length = before.size();
    const qsizetype room = std::max<qsizetype>(0, field->maxLength() - length);
    if (call == "select" || call == "add") {
        const int index = call == "add" ? 0 : line.number();
        const int start = line.number();
        const int end = line.number();
        if (call == "add")
            text->addSelection(start, end);
        else
            text->setSelection(index, start, end);
        if (index == 0) {
            const qsizetype from = std::clamp<long long>(start, 0, length);
            const qsizetype to = end == -1 ? length : std::clamp<long long>(end, 0, length);
            require(field->selectedText() == before.mid(std::min(from, to), std::abs(to - from)),
                    "a selection takes the range given", before);
        }
    } else if (call == "remove") {
        text->removeSelection(line.number());
    } else if (call == "cursor") {
        const int offset = line.number();
        text->setCursorPosition(offset);
        require(field->cursorPosition() == std::clamp<long long>(offset, 0, length),
                "the cursor goes where it is put", before);
    } else if (call == "scroll") {
        const int start = line.number();
        text->scrollToSubstring(start, line.number());
    } else if (call == "insert") {
        const int offset = line.number();
        const QString put = line.text();
        editable->insertText(offset, put);
        // What was sent goes in up to a NUL, which Qt's adaptor puts after it when it pads it.
        const QString sent = put.left(put.indexOf(QChar(u'\0')));
        const QString expected = offset < 0 || offset > length
                                     ? before
                                     : before.left(offset) + sent.left(room) + before.mid(offset);
        require(field->text() == expected, "an insertion puts in what there is room for", before);
    } else if (call == "delete" || call == "replace") {
        const int start = line.number();
        const int end = line.number();
        const QString put = call == "replace" ? line.text() : QString();
        if (call == "replace")
            editable->replaceText(start, end, put);
        else
            editable->deleteText(start, end);
        const auto [from, to] = rangeOf(start, end, length);
        const QString expected = before.left(from) + put.left(room + (to - from)) + before.mid(to);
        require(field->text() == expected, "a range is replaced by what there is room for", before);
    } else if (call == "value") {
        const QString put = line.text();
        iface->setText(QAccessible::Value, put);
        require(field->text() == put.left(field->maxLength()), "a value is the field's text", put);
    } else {
        return;
    }
    if (call != "select" && call != "add" && call != "remove" && call != "cursor")
        return;
    require(field->text() == before, "only an edit changes the text", before);
}

// The calls that would change a shown text's selection or its cursor; false if the line names
// none.
bool shownCall(QAccessibleTextInterface *text, std::string_view call, Line &line)
{
    if (call == "select") {
        const int index = line.number();
        const int start = line.number();
        const int end = line.number();
        text->setSelection(index, start, end);
    } else if (call == "add") {
        const int start = line.number();
        const int end = line.number();
        text->addSelection(start, end);
    } else if (call == "remove") {
        text->removeSelection(line.number());
    } else if (call == "cursor") {
        text->setCursorPosition(line.number());
    } else if (call == "scroll") {
        const int start = line.number();
        const int end = line.number();
        text->scrollToSubstring(start, end);
    } else {
        return false;
    }
    return true;
}

} // namespace

// Fontconfig loses a little of what it reads, once, while the application object kept to the
// end is not taken down: no fault of the program's.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// AddressSanitizer keeps the stack of every allocation and every free it has seen, for good:
// through Qt the fuzzer keeps reaching stacks it had not seen, and that record grew by some 25
// bytes an input (18 MB a minute), while the target itself keeps nothing. A bad access is still
// shown with its own stack; ASAN_OPTIONS can ask for the allocations' stacks again.
//
// It also sets freed blocks aside before reuse (256 MB of them by default) to catch a use after
// free, and the allocator keeps resident, for each block size, the most it ever set aside of that
// size. As libFuzzer lengthens its inputs, the blocks an input frees move to other sizes, and
// with 256 MB set aside the resident memory grew by some 300 MB in a run while what the target
// holds stayed at 30 MB. 2 MB still holds what the last fifty or so inputs freed, so a block one
// input freed is still caught when the next one uses it.
extern "C" const char *__asan_default_options()
{
    return "malloc_context_size=0:quarantine_size_mb=2";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    // Qt is given a command line of its own: libFuzzer's options are none of its business.
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(qtArgc, qtArgv); // kept to the end, as a program's own is
    setUpApplication();
    window = new QWidget;
    window->resize(400, 200);
    window->show();
    QCoreApplication::processEvents();
    qInstallMessageHandler(refuseWarnings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    script = std::string_view(reinterpret_cast<const char *>(data), size);
    Widgets fresh;
    widgets = &fresh;
    QLineEdit *field = widgets->field;

    QAccessibleInterface *ifaces[] = {QAccessible::queryAccessibleInterface(field),
                                      QAccessible::queryAccessibleInterface(widgets->figure),
                                      QAccessible::queryAccessibleInterface(widgets->list)};
    for (QAccessibleInterface *iface : ifaces) {
        if (!iface || !iface->textInterface())
            broken("each has a text interface", QString());
    }
    require(ifaces[0]->editableTextInterface() != nullptr, "a field can be edited", QString());

    std::string_view rest = script;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        Line line(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));

        const std::string_view target = line.word();
        if (target == "holds") {
            field->setMaxLength(std::clamp(line.number(), 0, 32767));
            continue;
        }
        const int which = target == "field"    ? 0
                          : target == "figure" ? 1
                          : target == "list"   ? 2
                                               : -1;
        if (which < 0)
            continue;
        const std::string_view call = line.word();
        if (call == "set") {
            const QString text = line.text();
            if (which == 0)
                field->setText(text);
            else if (which == 1)
                widgets->figure->setText(text);
            else {
                widgets->list->clear();
                widgets->list->addItems(text.split(u'|'));
            }
            continue;
        }
        QAccessibleTextInterface *text = ifaces[which]->textInterface();
        const QString shown = which == 0   ? field->text()
                              : which == 1 ? widgets->figure->text()
                                           : widgets->list->currentText();
        if (!readCall(text, shown, call, line)) {
            if (which == 0) {
                fieldCall(ifaces[0], call, line);
            } else if (shownCall(text, call, line)) {
                // Shown texts take no selection and keep their cursor at the start.
                require(text->cursorPosition() == 0, "a shown text's cursor stays at its start",
                        shown);
            }
        }
        require(field->text().size() <= std::max(field->maxLength(), 0),
                "the field holds no more than it may", field->text());
        const QString now = which == 0   ? field->text()
                            : which == 1 ? widgets->figure->text()
                                         : widgets->list->currentText();
        requireSound(text, now);
    }
    return 0;
}
