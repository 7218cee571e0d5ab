// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// What the comparison window costs as the user meets it, for bench/run.sh to count under
// callgrind: opening it with Ctrl+Shift+A from the calculated window up to its first painted
// frame; keys typed into the main window's fields while it is open, up to the end of the
// repaint each causes; and the same keys before it is first opened, what the main window
// itself does with them; then its page of what moves the cost opened with Ctrl+PgDown, up to
// that page's first frame, and keys typed into the electricity price while it is shown. Each
// is a function of the namespace `measured`, which callgrind
// collects alone (--toggle-collect) and dumps after (--dump-after), a file for each call.
// It prints what opening the comparison adds to the resident memory, from /proc/self/status.
//
//   comparison_counts [KEYS]   KEYS keys of each kind, typed and taken back (3 unless given)

#include "ui/Unit1.h"
#include "ui/platform/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

// Everything pending handled (posted events, the comparison's zero-interval refresh, the
// repaints they ask for), without waiting for more.
void settle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 100 && dispatcher->processEvents(QEventLoop::AllEvents); ++i) {
    }
}

// What the window system still sends (a window made active, its focus, the repaints they ask
// for) handled before the next count starts, so that none of it is counted there.
void quieten()
{
    QTest::qWait(300);
    settle();
}

// The process's resident memory by kind, KiB, from /proc/self/status: the libraries' and
// fonts' pages read from their files, the memory it allocated, and what it shares with the X
// server (the window's backing store).
struct Resident
{
    long file = 0, anonymous = 0, shared = 0;

    static Resident now()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        Resident resident;
        if (!status.open(QIODevice::ReadOnly))
            return resident;
        const auto kib = [](const QByteArray &line) {
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
        };
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("RssFile:"))
                resident.file = kib(line);
            else if (line.startsWith("RssAnon:"))
                resident.anonymous = kib(line);
            else if (line.startsWith("RssShmem:"))
                resident.shared = kib(line);
        }
        return resident;
    }
};

// Notes the first paint of a widget of this name.
class NamedPaint : public QObject
{
public:
    explicit NamedPaint(const char *name) : name(name) { qApp->installEventFilter(this); }
    ~NamedPaint() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String(name))
            painted = true;
        return false;
    }

private:
    const char *name;
};

// Notes the first paint of a window of its own other than the main one.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget &main) : main(main) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() != &main)
            painted = true;
        return false;
    }

private:
    QWidget &main;
};

void fail(const char *why)
{
    std::fprintf(stderr, "comparison_counts: %s\n", why);
    std::exit(1);
}

} // namespace

// What callgrind counts: each of these from its first instruction to its return.
namespace measured {

// Ctrl+Shift+A, from the key event until the comparison's first frame is flushed: Qt flushes a
// frame in the call that painted it, before the event loop comes back here.
__attribute__((noinline)) void open(TForm1 &window)
{
    FirstPaint first(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    while (!first.painted)
        dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
}

// Ctrl+PgDown in the comparison, from the key event until its page of effects, made then, has
// its bars painted and flushed.
__attribute__((noinline)) void openEffects(QWidget &comparison)
{
    NamedPaint bars("effectBars");
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &comparison, Qt::Key_PageDown, Qt::ControlModifier);
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    while (!bars.painted)
        dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
    settle();
}

// A key typed into a field, until what it changed is painted. One function for each kind of
// key, so that each has dump files of its own.
#define ZOLK_MEASURED_KEY(name)                                                                    \
    __attribute__((noinline)) void name(QLineEdit *field, Qt::Key key)                             \
    {                                                                                              \
        QTest::keyClick(field, key);                                                               \
        settle();                                                                                  \
    }
// The comparison open: into the electricity price, which every cell reads; into the power,
// which no cell reads, while the power already differs from the catalogue's, so that the
// basis line stays as it was; and into the power as it comes to differ or to agree again,
// which changes the basis line.
ZOLK_MEASURED_KEY(localKey)
ZOLK_MEASURED_KEY(fieldKey)
ZOLK_MEASURED_KEY(basisKey)
// Into the electricity price with the page of effects shown in place of the table.
ZOLK_MEASURED_KEY(effectsKey)
// The same keys before the comparison is first opened: what the main window does itself.
ZOLK_MEASURED_KEY(localKeyAlone)
ZOLK_MEASURED_KEY(fieldKeyAlone)
#undef ZOLK_MEASURED_KEY

} // namespace measured

int main(int argc, char *argv[])
{
    const int keys = argc > 1 ? std::atoi(argv[1]) : 3;
    QApplication app(argc, argv);
    setUpApplication();

    TForm1 window;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        fail("the main window was not made active");
    window.Button1->click();

    // Typed as the user types, into the main window: a digit at the end, and taken back.
    const auto typeInto = [&](QLineEdit *field, void (*measure)(QLineEdit *, Qt::Key)) {
        field->setFocus();
        field->end(false);
        quieten();
        for (int i = 0; i < keys; ++i) {
            measure(field, Qt::Key_5);
            quieten();
            measure(field, Qt::Key_Backspace);
            quieten();
        }
    };
    // The power made to differ first: the keys counted then leave it differing.
    const auto typeIntoDiffering = [&](QLineEdit *field, void (*measure)(QLineEdit *, Qt::Key)) {
        field->setFocus();
        field->end(false);
        QTest::keyClick(field, Qt::Key_5);
        typeInto(field, measure);
        QTest::keyClick(field, Qt::Key_Backspace);
    };
    typeInto(window.Edit1, measured::localKeyAlone);
    typeIntoDiffering(window.Edit13, measured::fieldKeyAlone);
    window.Button1->setFocus();

    quieten();
    const Resident before = Resident::now();
    measured::open(window);
    auto *comparison = window.findChild<QWidget *>(QStringLiteral("Comparison"));
    if (!comparison || !comparison->isVisible())
        fail("Ctrl+Shift+A opened no comparison");
    if (!QTest::qWaitForWindowActive(comparison))
        fail("the comparison was not made active");
    quieten();
    const Resident after = Resident::now();
    std::printf("comparison %dx%d resident KiB added: allocated %ld, shared with the X server "
                "%ld, read from files %ld\n",
                comparison->width(), comparison->height(), after.anonymous - before.anonymous,
                after.shared - before.shared, after.file - before.file);

    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        fail("the main window was not made active again");
    typeInto(window.Edit1, measured::localKey);
    typeIntoDiffering(window.Edit13, measured::fieldKey);
    typeInto(window.Edit13, measured::basisKey);

    comparison->activateWindow();
    if (!QTest::qWaitForWindowActive(comparison))
        fail("the comparison was not made active again");
    quieten();
    measured::openEffects(*comparison);
    if (!comparison->findChild<QWidget *>(QStringLiteral("effectBars")))
        fail("Ctrl+PgDown opened no page of effects");
    quieten();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        fail("the main window was not made active a third time");
    typeInto(window.Edit1, measured::effectsKey);
    return 0;
}
