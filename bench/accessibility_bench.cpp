// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// What the calls a screen reader may make with the farthest offsets cost on the real window's
// fields and figures: the time of each, the median of several runs, and how far the program's
// peak memory grows meanwhile. GetRangeExtents is made two ways: as the program answers it on
// Linux (its guard in front of Qt's adaptor, bounded by the text), and as Qt 6.4's AT-SPI
// adaptor makes it without the guard: one characterRect for each offset of the range, the
// first to the last (with an end of 2147483647 its count wraps round and never ends, so the
// bench stops one short of it). A call with a budget makes the bench fail when its median is
// above it.

#include "ui/Unit1.h"
#include "ui/platform/accessibility/bus_guard.h"
#include "ui/platform/application.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusMessage>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int most = std::numeric_limits<int>::max();

// The process's peak resident memory so far, in KiB.
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

QString shownTime(double seconds)
{
    if (seconds >= 1)
        return QString::number(seconds, 'f', 2) + QStringLiteral(" s");
    if (seconds >= 1e-3)
        return QString::number(seconds * 1e3, 'f', 2) + QStringLiteral(" ms");
    return QString::number(seconds * 1e6, 'f', 2) + QStringLiteral(" µs");
}

// The union of the characters' boxes from `start` to `end`, as Qt's adaptor works it out.
QRect rangeExtents(QAccessibleTextInterface *text, int start, int end)
{
    if (end == -1)
        end = text->characterCount();
    if (end <= start)
        return {};
    QRect rect = text->characterRect(start);
    for (long long i = start + 1LL; i <= end; ++i)
        rect |= text->characterRect(int(i));
    return rect;
}

// GetRangeExtents as the program answers it, the call sent as a screen reader sends it.
QVariantList programRangeExtents(QAccessibleInterface *iface, int start, int end)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral(":1.1"), QStringLiteral("/org/a11y/atspi/accessible/1"),
        QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetRangeExtents"));
    call.setArguments({start, end, 0u});
    return answerBeforeQt(iface, call, 3).arguments;
}

struct Call
{
    QString name;
    std::function<void()> run;
    int runs;
    double budget = 0; // seconds the median may take; none if 0
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    setUpApplication();
    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.Button1->click();

    QLineEdit *field = window.Edit1;
    const QString shortText = field->text();
    const QString longest =
        QStringLiteral("1234567890").repeated(field->maxLength() / 10 + 1).left(field->maxLength());
    QAccessibleInterface *fieldIface = QAccessible::queryAccessibleInterface(field);
    QAccessibleTextInterface *fieldText = fieldIface->textInterface();
    QAccessibleEditableTextInterface *edit = fieldIface->editableTextInterface();
    QAccessibleTextInterface *figure =
        QAccessible::queryAccessibleInterface(window.Label32)->textInterface();
    // Qt 6.4's adaptor makes InsertText's text as long as the length given, whatever was sent.
    QString fifty = QStringLiteral("1");
    fifty.resize(50);
    std::fill(fifty.begin() + 1, fifty.end(), QChar(u'\0'));
    const QString clipboard = QStringLiteral("12,5");
    int start = 0, end = 0;

    const int runs = 9;
    const std::vector<std::pair<QString, Call>> calls = {
        {shortText, {"GetText(-5, 2147483647), field", [&] { fieldText->text(-5, most); }, runs}},
        {longest,
         {"GetText(-5, 2147483647), field with the longest text",
          [&] { fieldText->text(-5, most); }, runs}},
        {{}, {"GetText(-5, 2147483647), figure", [&] { figure->text(-5, most); }, runs}},
        {longest,
         {"GetTextAtOffset(2147483647, word), field with the longest text",
          [&] { fieldText->textAtOffset(most, QAccessible::WordBoundary, &start, &end); }, runs}},
        {longest,
         {"SetSelection(0, -5, 2147483647), field with the longest text",
          [&] { fieldText->setSelection(0, -5, most); }, runs}},
        {longest,
         {"DeleteText(-5, 2147483647) and the text put back, field with the longest text",
          [&] {
              edit->deleteText(-5, most);
              field->setText(longest);
          },
          runs}},
        {shortText,
         {"InsertText(0, \"1\", 50) and the text put back, field",
          [&] {
              edit->insertText(0, fifty);
              field->setText(shortText);
          },
          runs}},
        {longest,
         {"InsertText(0, \"1\", 50), field with the longest text (full)",
          [&] { edit->insertText(0, fifty); }, runs}},
        {shortText,
         {"PasteText(2147483647), field", [&] { edit->insertText(most, clipboard); }, runs}},
        {shortText,
         {"GetRangeExtents(-2147483648, 2147483647), field",
          [&] { programRangeExtents(fieldIface, std::numeric_limits<int>::min(), most); }, runs}},
        // What a screen reader waits for when it asks for the box of the whole longest text.
        {longest,
         {"GetRangeExtents(0, -1), field with the longest text",
          [&] { programRangeExtents(fieldIface, 0, -1); }, runs, 0.5}},
        {shortText,
         {"Qt's own loop: GetRangeExtents(0, 50000000), field",
          [&] { rangeExtents(fieldText, 0, 50000000); }, 3}},
        {{},
         {"Qt's own loop: GetRangeExtents(0, 50000000), figure",
          [&] { rangeExtents(figure, 0, 50000000); }, 3}},
        // The farthest end Qt's adaptor reaches: past it, its count of offsets never ends.
        {shortText,
         {"Qt's own loop: GetRangeExtents(0, 2147483646), field",
          [&] { rangeExtents(fieldText, 0, most - 1); }, 1}},
        {longest,
         {"Qt's own loop: GetRangeExtents(0, -1), field with the longest text",
          [&] { rangeExtents(fieldText, 0, -1); }, 1}},
    };

    bool missed = false;
    std::printf("%-80s %12s  %s\n", "call", "median", "peak memory grew by");
    for (const auto &[text, call] : calls) {
        if (!text.isNull())
            field->setText(text);
        const long before = peakKiB();
        std::vector<double> times;
        for (int i = 0; i < call.runs; ++i) {
            const auto from = std::chrono::steady_clock::now();
            call.run();
            times.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count());
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        const bool over = call.budget > 0 && median > call.budget;
        const QString verdict =
            call.budget > 0 ? QStringLiteral("  (budget %1 s: %2)")
                                  .arg(call.budget)
                                  .arg(over ? QStringLiteral("MISSED") : QStringLiteral("met"))
                            : QString();
        std::printf("%-80s %12s  %ld KiB%s\n", qPrintable(call.name), qPrintable(shownTime(median)),
                    peakKiB() - before, qPrintable(verdict));
        std::fflush(stdout);
        missed = missed || over;
    }
    return missed ? 1 : 0;
}
