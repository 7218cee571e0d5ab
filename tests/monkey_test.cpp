// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// Thousands of random user actions against the real window: keys and pasted junk in the
// fields, model and thickness choices (and no choice at all), presses of "Рассчитать". The
// program must neither abort nor let an exception out of a handler, and every result label
// must hold "?" or a number text. The seed is fixed and printed, so a failure repeats.

#include "window_driver.h"

#include "calc/number_text.h"
#include "ui/error_box.h"

#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

constexpr quint32 defaultSeed = 20261222;
constexpr int eventCount = 3000;

struct Key
{
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Keys a user may press in a field: the ones the filter lets through, the ones it drops,
// editing and clipboard keys, and keys that come with control characters.
const QList<Key> keys = {
    {Qt::Key_0, {}, "0"},
    {Qt::Key_1, {}, "1"},
    {Qt::Key_5, {}, "5"},
    {Qt::Key_9, {}, "9"},
    {Qt::Key_7, Qt::KeypadModifier, "7"},
    {Qt::Key_Comma, {}, ","},
    {Qt::Key_Period, {}, "."},
    {Qt::Key_Minus, {}, "-"},
    {Qt::Key_Plus, Qt::ShiftModifier, "+"},
    {Qt::Key_E, {}, "e"},
    {Qt::Key_E, Qt::ShiftModifier, "E"},
    {Qt::Key_Space, {}, " "},
    {0x0411, Qt::ShiftModifier, "Б"},
    {Qt::Key_Backspace, {}, "\b"},
    {Qt::Key_Delete, {}, "\x7f"},
    {Qt::Key_Left, {}, ""},
    {Qt::Key_Right, {}, ""},
    {Qt::Key_Home, {}, ""},
    {Qt::Key_End, Qt::ShiftModifier, ""},
    {Qt::Key_Return, {}, "\r"},
    {Qt::Key_Escape, {}, "\x1b"},
    {Qt::Key_A, Qt::ControlModifier, "\x01"},
    {Qt::Key_V, Qt::ControlModifier, "\x16"},
    {Qt::Key_Z, Qt::ControlModifier, "\x1a"},
    {Qt::Key_X, Qt::ControlModifier, "\x18"},
    {Qt::Key_Insert, Qt::ShiftModifier, ""},
    {Qt::Key_Delete, Qt::ShiftModifier, ""},
    {Qt::Key_unknown, {}, QString(QChar(0))},
    {Qt::Key_unknown, {}, "\x07"},
};

// Pieces of pasted texts: numbers in every form the reader knows, numbers at the edges of
// the ranges, and what no key could type.
// A literal ending in a line break would put every piece on a line of its own.
// clang-format off
const QStringList pieces = {
    "0", "12,5", "-3", "+7", ",", "-,", "1E", "1E-", "E5", "9999999999999999999",
    "1E4932", "1E4933", "-1E4932", "1E-4950", "1E99999999999999999999", "1E-500",
    "5.5", "  8  ", "1,,2", "0,0000000000000000000000000001", "4294967296", "9E18",
    QString(QChar(0)), "\t", "\n", "\r", "\x1b", "\x7f", "Ёж", "руб.", "ЗОЛК-30", "€",
    QString::fromUtf16(u"\U0001F600"), QString(QChar(0xD800)), "'", "%1", "&amp;", "<b>",
};
// clang-format on

QString randomText(QRandomGenerator &random)
{
    const int kind = random.bounded(10);
    if (kind == 0) {
        // Very long: thousands of digits or of one character.
        const QString unit = random.bounded(2) ? "9" : pieces[random.bounded(pieces.size())];
        return unit.repeated(1000 + random.bounded(4000));
    }
    if (kind == 1) {
        // Any code units at all.
        QString junk;
        for (int i = random.bounded(1, 20); i > 0; --i)
            junk += QChar(char16_t(random.bounded(0x10000)));
        return junk;
    }
    QString text;
    for (int i = random.bounded(1, 4); i > 0; --i)
        text += pieces[random.bounded(pieces.size())];
    return text;
}

// Types a number of up to six digits, sometimes with a fraction, key by key.
void typeNumber(QLineEdit *field, QRandomGenerator &random)
{
    const QString digits = QString::number(random.bounded(1000000));
    QString text = random.bounded(3) ? digits : digits.left(2) + ',' + digits.mid(2);
    for (QChar c : text)
        driver::typeKey(field, c == ',' ? int(Qt::Key_Comma) : Qt::Key_0 + (c.unicode() - '0'), {},
                        QString(c));
}

// A shown result: "?" before the first calculation, else a number text the reader takes.
bool isResultText(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d+(,\\d+)?(E-?\\d+)?$"));
    if (text == "?")
        return true;
    if (!number.match(text).hasMatch())
        return false;
    try {
        calc::StrToFloat(text.toStdString());
        return true;
    } catch (...) {
        return false;
    }
}

// What the error box may say: one of the four failures, a refused text quoted whole.
bool isFailureText(const QString &text)
{
    static const QRegularExpression convert(
        QStringLiteral("^'.*' is not a valid floating point value\\.$"),
        QRegularExpression::DotMatchesEverythingOption);
    return convert.match(text).hasMatch() ||
           QStringList{"Floating point division by zero.", "Invalid floating point operation.",
                       "Floating point overflow."}
               .contains(text);
}

} // namespace

class MonkeyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }
    void randomActions();
};

void MonkeyTest::randomActions()
{
    const quint32 seed = qEnvironmentVariableIsSet("ZOLK_MONKEY_SEED")
                             ? quint32(qEnvironmentVariableIntValue("ZOLK_MONKEY_SEED"))
                             : defaultSeed;
    qInfo("monkey: %d events, seed %u (set ZOLK_MONKEY_SEED to change it)", eventCount, seed);
    QRandomGenerator random(seed);

    const std::unique_ptr<TForm1> window = driver::openWindow();
    driver::ReportedFailures reported;
    const QList<QLineEdit *> fields = window->findChildren<QLineEdit *>();
    QCOMPARE(fields.size(), 12);
    QList<QLabel *> results;
    for (calc::Result result : calc::allResults)
        results << layout::rowOf(result).figure.of(*window);

    int presses = 0, failures = 0;
    for (int event = 0; event < eventCount; ++event) {
        QLineEdit *field = fields[random.bounded(fields.size())];
        const int action = random.bounded(100);
        if (action < 40) {
            const Key &k = keys[random.bounded(keys.size())];
            driver::typeKey(field, k.key, k.modifiers, k.text);
        } else if (action < 43) {
            field->setText(randomText(random));
        } else if (action < 45) {
            QApplication::clipboard()->setText(randomText(random));
            if (random.bounded(2))
                field->paste();
            else
                driver::typeKey(field, Qt::Key_Insert, Qt::ShiftModifier, "");
        } else if (action < 55) {
            // The user clears a field and types a number into it.
            field->clear();
            typeNumber(field, random);
        } else if (action < 58) {
            // Or starts over with a number in every field.
            for (QLineEdit *f : fields) {
                f->clear();
                typeNumber(f, random);
            }
        } else if (action < 61) {
            QVERIFY(driver::chooseItem(window->V, random.bounded(window->V->count())));
        } else if (action < 64) {
            QVERIFY(driver::chooseItem(window->D, random.bounded(window->D->count())));
        } else if (action < 66) {
            // No selection at all; the handler must take it as nothing chosen.
            QComboBox *list = random.bounded(2) ? window->V : window->D;
            list->setCurrentIndex(-1);
            emit list->activated(-1);
        } else if (action < 78) {
            ++presses;
            const QStringList shown = reported.during([&] { window->Button1->click(); });
            QVERIFY(shown.size() <= 1);
            if (!shown.isEmpty()) {
                ++failures;
                QVERIFY2(isFailureText(shown.first()), qPrintable(shown.first().left(200)));
            }
            for (QLabel *label : results)
                QVERIFY2(isResultText(label->text()),
                         qPrintable(QString("event %1: %2 holds '%3'")
                                        .arg(event)
                                        .arg(label->objectName(), label->text().left(200))));
        }
        // The rest: nothing happens, as between a user's actions.
    }
    qInfo("monkey: %d presses of \"Рассчитать\", %d of them failed", presses, failures);
    QVERIFY(window->isVisible());
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
