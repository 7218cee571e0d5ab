// SPDX-License-Identifier: MIT
#include "ui/error_box.h"

#include "calc/float_failure.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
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

// The height `text` takes laid out in `width` pixels, wrapped as `wrap` wraps it; the laying out
// stops once it passes `limit`. `widest` is the widest line laid out: a word longer than
// `width` is not broken by word wrapping and makes its line wider.
struct Measured
{
    qreal height = 0;
    qreal widest = 0;
};
Measured measure(const QString &text, const QFont &font, qreal width, QTextOption::WrapMode wrap,
                 qreal limit)
{
    Measured measured;
    QTextOption option;
    option.setWrapMode(wrap);
    for (const QStringView paragraph : QStringView(text).tokenize(u'\n')) {
        QTextLayout layout(paragraph.toString(), font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            measured.height += line.height();
            measured.widest = std::max(measured.widest, line.naturalTextWidth());
            if (measured.height > limit)
                break;
        }
        layout.endLayout();
        if (measured.height > limit)
            break;
    }
    return measured;
}

// Whether the box's own label shows `text` whole within `height` pixels. The label is given at
// least the narrowest width the box wraps a long text in, and can grow as wide as the box's
// widest; a word wider than that the box breaks but measures wrongly, so its text is never
// whole in the label.
bool fitsInLabel(const QString &text, const QFont &font, const QRect &screen, int height)
{
    const BoxWidths box = boxWidths(screen);
    const qreal limit = height - belowText;
    const Measured label =
        measure(text, font, box.narrow - besideText, QTextOption::WordWrap, limit);
    return label.height <= limit && label.widest <= box.wide - besideText;
}

// Shows the message in a read-only scrolled text in place of the box's label, the box no taller
// than `height` pixels. The label keeps the text, so the box still reads it out as its own.
// Nothing may be set on the box afterwards that lays it out anew (an icon, an informative or
// detailed text, a check box): that would put the label back.
void showScrolled(QMessageBox &box, QLabel *label, const QRect &screen, int height)
{
    auto *text = new QPlainTextEdit(&box);
    text->setObjectName(QStringLiteral("ErrorText"));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setPlainText(label->text());
    text->setFont(label->font());
    // It reads as the box's own text: no frame, on the box's background.
    text->setFrameShape(QFrame::NoFrame);
    QPalette palette = text->palette();
    palette.setBrush(QPalette::Base, palette.window());
    text->setPalette(palette);

    // As wide as its widest line, up to the box's widest; as tall as the whole text, or the
    // screen's share with the rest scrolled.
    const int margins = 2 * qCeil(text->document()->documentMargin());
    const int scrollBar = text->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text);
    const int maxHeight = height - belowText;
    const int widest = std::max(1, boxWidths(screen).wide - besideText - margins - scrollBar);
    const qreal unwrapped =
        measure(label->text(), text->font(), widest, QTextOption::NoWrap, qInf()).widest;
    const int wrapWidth = std::clamp(qCeil(unwrapped), 1, widest);
    const Measured lines = measure(label->text(), text->font(), wrapWidth,
                                   QTextOption::WrapAtWordBoundaryOrAnywhere, maxHeight);
    text->setFixedSize(wrapWidth + margins + scrollBar,
                       std::min(qCeil(lines.height) + margins, maxHeight));

    delete box.layout()->replaceWidget(label, text); // the label's place in the layout
    label->hide();
}

} // namespace

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), QString(),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // The message may quote a pasted field text: never let it be read as markup.
    // The text is set once the format is plain, so that not even a long one is parsed first.
    box.setTextFormat(Qt::PlainText);
    box.setText(errorBoxText(message));

    // The box grows with its text: a long one (a pasted column, a field's longest text) would
    // put it, and its OK button, past the screen's edge.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QWidget *window = parent ? parent->window() : nullptr;
    const int frame =
        window && window->isVisible() ? window->frameGeometry().height() - window->height() : 0;
    // Qt's name for the box's label (style sheets know it by it too); should a later Qt name it
    // otherwise, the box is shown as Qt makes it, and the tests of its fit fail.
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (label && !fitsInLabel(box.text(), label->font(), available, available.height() - frame))
        showScrolled(box, label, available, available.height() * scrolledShare / 4 - frame);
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
        showErrorBox(window, message);
}

} // namespace

void setErrorReporter(ErrorReporter given)
{
    reporter() = std::move(given);
}

void runHandler(QWidget *window, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const calc::FloatFailure &failure) {
        report(window, QString::fromStdString(failure.message()),
               QString::fromStdString(failure.note()));
    } catch (const std::exception &failure) {
        report(window, QString::fromLocal8Bit(failure.what()));
    }
}
