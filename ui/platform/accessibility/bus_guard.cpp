// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/platform/accessibility/bus_guard.h"

#include "ui/platform/accessibility/range_box.h"
#include "ui/platform/accessibility/table.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Where Qt 6.4 puts its adaptor and the application's root object on the accessibility bus,
// the connection it opens to that bus, and the interfaces' names.
const QString accessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString busName = QStringLiteral("a11y");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString tableName = QStringLiteral("org.a11y.atspi.Table");
const QString textName = QStringLiteral("org.a11y.atspi.Text");
const QString editableName = QStringLiteral("org.a11y.atspi.EditableText");
constexpr uint windowCoordinates = 1; // ATSPI_COORD_TYPE_WINDOW

// The object at a path, as Qt's adaptor finds it.
QAccessibleInterface *interfaceAt(const QString &path)
{
    if (path == rootPath)
        return QAccessible::queryAccessibleInterface(qApp);
    const QStringList parts = path.split(u'/');
    if (parts.size() != 6)
        return nullptr;
    bool number = false;
    const QAccessible::Id id = parts[5].toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
}

int intAt(const QVariantList &arguments, int i)
{
    return arguments.value(i).toInt();
}

// The window an object's window coordinates are counted from, as Qt's adaptor finds it.
QAccessibleInterface *windowOf(QAccessibleInterface *iface)
{
    for (int depth = 0; iface && depth < 1000; ++depth) {
        if (iface->role() == QAccessible::Window || iface->role() == QAccessible::Dialog)
            return iface;
        iface = iface->parent();
    }
    return nullptr;
}

// The box of the characters from `start` up to, not including, `end` (-1 the end of the text):
// only the offsets in the text are asked for, so that the answer takes as long as the text.
QVariantList rangeExtents(QAccessibleInterface *iface, int start, int end, uint coordinates)
{
    QAccessibleTextInterface *text = iface->textInterface();
    const int count = text->characterCount();
    if (end == -1)
        end = count;
    if (end <= start)
        return {-1, -1, 0, 0};
    const int from = std::clamp(start, 0, count), to = std::clamp(end, 0, count);
    QRect box;
    if (const auto *boxes = dynamic_cast<const RangeBox *>(text))
        box = boxes->rangeBox(from, to);
    else
        for (int i = from; i < to; ++i)
            box |= text->characterRect(i);
    if (coordinates == windowCoordinates)
        if (QAccessibleInterface *window = windowOf(iface))
            box.translate(-window->rect().topLeft());
    return {box.x(), box.y(), box.width(), box.height()};
}

// The text sent to InsertText, as much of it as `length` says: that many bytes of its UTF-8,
// in whole characters, or all of it for a length below 0 or beyond it. Up to a NUL, which
// no text a field takes holds.
QString sentText(const QString &text, int length)
{
    QString sent = text.left(text.indexOf(QChar(u'\0')) < 0 ? text.size() : text.indexOf(u'\0'));
    if (length < 0)
        return sent;
    qsizetype bytes = 0, end = 0;
    while (end < sent.size()) {
        const bool pair =
            sent[end].isHighSurrogate() && end + 1 < sent.size() && sent[end + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const qsizetype size = sent.mid(end, units).toUtf8().size();
        if (bytes + size > length)
            break;
        bytes += size;
        end += units;
    }
    return sent.left(end);
}

BusAnswer reply(QVariantList arguments)
{
    return {BusAnswer::Kind::Reply, std::move(arguments), {}};
}

BusAnswer refuse(const QString &error)
{
    return {BusAnswer::Kind::Refuse, {}, error};
}

BusAnswer tableAnswer(QAccessibleInterface *iface, const QString &member,
                      const QVariantList &arguments)
{
    const auto *indexes = dynamic_cast<const TableIndexes *>(iface);
    if (!indexes)
        return {};
    if (member == QLatin1String("GetIndexAt"))
        return reply({indexes->indexAt(intAt(arguments, 0), intAt(arguments, 1))});
    const TablePlace place = indexes->placeOf(intAt(arguments, 0));
    if (member == QLatin1String("GetRowAtIndex"))
        return reply({place.row});
    if (member == QLatin1String("GetColumnAtIndex"))
        return reply({place.column});
    if (member == QLatin1String("GetRowColumnExtentsAtIndex")) {
        // As AT-SPI has it: whether the child is a cell; a header's place and extent too.
        const bool there = place.row >= 0 || place.column >= 0;
        QAccessibleInterface *child = iface->child(intAt(arguments, 0));
        const bool selected = place.cell && child && child->tableCellInterface() &&
                              child->tableCellInterface()->isSelected();
        return reply({place.cell, place.row, place.column, there ? 1 : 0, there ? 1 : 0, selected});
    }
    return {};
}

// The guard itself, standing in for Qt's adaptor on the bus.
class BusGuard : public QDBusVirtualObject
{
public:
    explicit BusGuard(QDBusVirtualObject *adaptor) : QDBusVirtualObject(adaptor), adaptor(adaptor)
    {
    }

    QString introspect(const QString &path) const override
    {
        return adaptor ? adaptor->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (!adaptor)
            return false;
        QAccessibleInterface *iface = interfaceAt(message.path());
        if (!iface || !iface->isValid())
            return adaptor->handleMessage(message, connection);
        const BusAnswer answer = answerBeforeQt(iface, message, argumentCount(message));
        switch (answer.kind) {
        case BusAnswer::Kind::PassOn:
            return adaptor->handleMessage(message, connection);
        case BusAnswer::Kind::Reply:
            return connection.send(message.createReply(answer.arguments));
        case BusAnswer::Kind::Refuse:
            return connection.send(message.createErrorReply(answer.error, message.member()));
        case BusAnswer::Kind::LeaveToBus:
            return false;
        }
        return false;
    }

private:
    // How many arguments the message's method takes, from Qt's adaptor's own description of
    // the object it is sent to, read once for each method.
    int argumentCount(const QDBusMessage &message)
    {
        if (!described.contains(message.interface())) {
            const QHash<QString, int> found = argumentCounts(adaptor->introspect(message.path()));
            for (auto method = found.cbegin(); method != found.cend(); ++method) {
                counts.insert(method.key(), method.value());
                described.insert(method.key().left(method.key().lastIndexOf(u'.')));
            }
        }
        return counts.value(message.interface() + u'.' + message.member(), -1);
    }

    QPointer<QDBusVirtualObject> adaptor;
    QHash<QString, int> counts;
    QSet<QString> described; // the interfaces whose methods are counted
};

// Swaps Qt's adaptor for the guard in front of it, if Qt has put it on the bus and it is not
// guarded yet.
void guard()
{
    QDBusConnection bus(busName);
    if (!bus.isConnected())
        return;
    QObject *there = bus.objectRegisteredAt(accessiblePath);
    auto *adaptor = qobject_cast<QDBusVirtualObject *>(there);
    if (!adaptor || dynamic_cast<BusGuard *>(adaptor))
        return;
    auto *guard = new BusGuard(adaptor);
    bus.unregisterObject(accessiblePath);
    if (!bus.registerVirtualObject(accessiblePath, guard, QDBusConnection::SubPath)) {
        bus.registerVirtualObject(accessiblePath, adaptor, QDBusConnection::SubPath);
        delete guard;
    }
}

// Qt puts its adaptor on the bus right after it turns accessibility on.
class Activation : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QTimer::singleShot(0, qApp, guard);
    }
};

} // namespace

QHash<QString, int> argumentCounts(const QString &introspection)
{
    QHash<QString, int> counts;
    // Qt's adaptor describes each interface in turn, without the node round them.
    QXmlStreamReader xml(QStringLiteral("<node>") + introspection + QStringLiteral("</node>"));
    QString interface, method;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (name == QLatin1String("interface")) {
            interface = attributes.value(QLatin1String("name")).toString();
        } else if (name == QLatin1String("method")) {
            method = interface + u'.' + attributes.value(QLatin1String("name")).toString();
            counts.insert(method, 0);
        } else if (name == QLatin1String("arg") && !method.isEmpty() &&
                   attributes.value(QLatin1String("direction")) != QLatin1String("out")) {
            ++counts[method];
        }
    }
    return counts;
}

BusAnswer answerBeforeQt(QAccessibleInterface *iface, const QDBusMessage &call, int argumentCount)
{
    const QVariantList arguments = call.arguments();
    QString interface = call.interface();
    QString member = call.member();
    // A property is asked for by its interface and name, which Qt's adaptor reads without
    // counting; GetAll, with one argument, Qt's D-Bus library answers (with no property).
    if (interface == properties) {
        if (member == QLatin1String("GetAll"))
            return {BusAnswer::Kind::LeaveToBus, {}, {}};
        const int needed = member == QLatin1String("Set") ? 3 : 2;
        if (arguments.size() < needed)
            return refuse(QDBusError::errorString(QDBusError::InvalidArgs));
        interface = arguments[0].toString();
        member = call.member() + arguments[1].toString();
    } else if (argumentCount > arguments.size()) {
        return refuse(QDBusError::errorString(QDBusError::InvalidArgs));
    }

    // Qt's adaptor takes a Table call for a table's cell as one for the table, and an
    // EditableText call on any object as one on a text it may pad with blanks to the offset.
    if (interface == tableName) {
        if (!iface->tableInterface())
            return refuse(QDBusError::errorString(QDBusError::NotSupported));
        return tableAnswer(iface, member, arguments);
    }
    if (interface == editableName) {
        QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
        if (!editable)
            return refuse(QDBusError::errorString(QDBusError::NotSupported));
        if (member == QLatin1String("InsertText")) {
            editable->insertText(intAt(arguments, 0),
                                 sentText(arguments.value(1).toString(), intAt(arguments, 2)));
            return reply({true});
        }
        return {};
    }
    if (interface == textName && iface->textInterface()) {
        if (member == QLatin1String("GetRangeExtents"))
            return reply(rangeExtents(iface, intAt(arguments, 0), intAt(arguments, 1),
                                      arguments.value(2).toUInt()));
        // Qt's adaptor counts window coordinates from the object's window without looking
        // whether it has one.
        if (member == QLatin1String("GetOffsetAtPoint") &&
            arguments.value(2).toUInt() == windowCoordinates && !iface->window())
            return reply({-1});
    }
    return {};
}

void guardAccessibilityBus()
{
    static Activation activation;
    QAccessible::installActivationObserver(&activation);
    QTimer::singleShot(0, qApp, guard);
}
