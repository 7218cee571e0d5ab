// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Linux: the calls that Qt 6.4's AT-SPI adaptor would answer from the D-Bus message alone,
// before the program's interfaces are asked, and answers wrongly, for ever or with the
// program's end: InsertText makes its text as long as the length sent (2147483647 ends the
// program), GetRangeExtents asks for each offset from the start sent (from -2147483648 the
// window stands still for half a minute; to 2147483647 for ever), the Table calls it numbers
// two ways, a Table or EditableText call on an object without that interface, and a call
// with fewer arguments than its method takes (Qt reads them without counting). The guard
// stands in front of the adaptor on the accessibility bus and answers these itself.

#include <QHash>
#include <QString>
#include <QVariantList>

class QAccessibleInterface;
class QDBusMessage;

// What the guard does with a call.
struct BusAnswer
{
    enum class Kind
    {
        PassOn,    // to Qt's adaptor, which answers it well
        Reply,     // with `arguments`, Qt's adaptor never seeing it
        Refuse,    // with the D-Bus error `error`
        LeaveToBus // to Qt's D-Bus library, as a call no adaptor takes
    };
    Kind kind = Kind::PassOn;
    QVariantList arguments;
    QString error;
};

// The number of arguments each method of `introspection` (Qt's adaptor's description of an
// object) takes, by "interface.method": as many as Qt's adaptor reads for it.
QHash<QString, int> argumentCounts(const QString &introspection);

// What is done with `call` on the object `iface`, whose method takes `argumentCount`
// arguments (-1 if it is not one Qt describes).
BusAnswer answerBeforeQt(QAccessibleInterface *iface, const QDBusMessage &call, int argumentCount);

// Puts the guard in front of Qt's adaptor as soon as Qt has put its adaptor on the bus: at once
// if it is there, else when accessibility turns active. Needs the application object.
void guardAccessibilityBus();
