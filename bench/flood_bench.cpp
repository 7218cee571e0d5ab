// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// A flood of keys in a number field, all posted at once: discarded keys of two kinds, so that
// the hint changes at each, then discarded and passing keys, so that a slip's mark comes and
// goes at each round. Prints the resident memory each flood adds and keeps once the window has
// taken it, and how long the window takes to answer a key posted after it; fails above 5 MiB
// kept or 1 s to answer.
//
// Qt's queue of posted events keeps the room the largest flood took (24 bytes an event, about
// 5 MiB for these): a flood of the same size posted to a bare widget first takes that room, so
// that what is counted is what the window keeps. A field keeps every edit for its undo, 10 000
// rounds of typing and deleting a digit are about 1 MiB of it.
//
//   flood_bench [KEYS [ROUNDS]]   (100 000 discarded keys; 10 000 rounds of three mixed ones)

#include "ui/Unit1.h"
#include "ui/platform/application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

// The resident set, in KiB, as the kernel counts it now: after the C library has handed back
// what is freed, so that what the flood's own events took and gave back is not counted.
long residentKiB()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void post(QWidget *to, int key, const QString &text)
{
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, {}, text));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, {}, text));
}

// Posts the flood, then a digit into another field; the milliseconds until that digit is in.
qint64 answered(TForm1 &window, const std::function<void()> &flood)
{
    window.Edit1->setText(QStringLiteral("150"));
    flood();
    QElapsedTimer time;
    time.start();
    post(window.Edit1, Qt::Key_7, QStringLiteral("7"));
    // The digit goes to the field it is posted to, focused or not.
    while (window.Edit1->text() != QStringLiteral("1507"))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return time.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    setUpApplication();
    const int keys = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 10000;
    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    QLineEdit *hours = window.Edit3;
    hours->setFocus();
    QTest::qWait(100);
    {
        QWidget bare;
        for (int i = 0; i < keys; ++i)
            post(&bare, Qt::Key_Period, QStringLiteral("."));
        QCoreApplication::sendPostedEvents();
    }
    const long before = residentKiB();

    bool failed = false;
    const auto report = [&](const char *what, qint64 ms) {
        for (int settle = 0; settle < 20; ++settle)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const long added = residentKiB() - before;
        const bool over = added > 5 * 1024 || ms > 1000;
        failed = failed || over;
        std::printf("%-44s answered after %5lld ms, resident memory kept %+6ld KiB%s\n", what,
                    static_cast<long long>(ms), added, over ? "  (budget 1 s, 5 MiB: MISSED)" : "");
    };

    report("discarded keys of two kinds:", answered(window, [&] {
               for (int i = 0; i < keys; ++i)
                   post(hours, i % 2 ? Qt::Key_Minus : Qt::Key_Period,
                        i % 2 ? QStringLiteral("-") : QStringLiteral("."));
           }));
    report("a slip's mark made and taken away:", answered(window, [&] {
               for (int i = 0; i < rounds; ++i) {
                   post(hours, Qt::Key_Period, QStringLiteral("."));
                   post(hours, Qt::Key_5, QStringLiteral("5"));
                   post(hours, Qt::Key_Backspace, QStringLiteral("\b"));
               }
           }));
    return failed ? 1 : 0;
}
