// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/window_menus.h"

#include "ui/comparison/window.h"
#include "ui/result_rows.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QWidget>

#include <optional>
#include <utility>

namespace {

// A menu in which a disabled item can be reached with the arrow keys, as its reason beneath it
// is: a keyboard or screen reader user learns why the estimate is not offered.
class MenuStyle : public QProxyStyle
{
public:
    // Only this one hint is answered here; the others go to the base style, so the menu otherwise
    // looks like the rest of the program.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// The window is the QObject parent and deletes this object with itself. In the initializer the
// inner `compare` is the parameter, which is empty of use after the move.
WindowMenus::WindowMenus(QWidget &window, ResultRows &results, std::function<void()> compare)
    : QObject(&window), window(window), results(results), compare(std::move(compare))
{
}

void WindowMenus::addResultItems(QMenu *menu)
{
    // One style serves each menu that gets these items. QMenu::setStyle does not take ownership,
    // so the style is parented here and outlives the menus closed before it.
    if (!menuStyle)
        (menuStyle = new MenuStyle)->setParent(this);
    menu->setStyle(menuStyle);
    menu->addSeparator();
    QAction *copy =
        menu->addAction(QStringLiteral("Копировать расчёт"), &results, &ResultRows::copyEstimate);
    copy->setObjectName(QStringLiteral("copyEstimate"));
    copy->setShortcut(estimateKeys());
    // Some platforms hide shortcuts in context menus by default; this shows the keys regardless.
    copy->setShortcutVisibleInContextMenu(true);
    // An empty optional means the estimate can be copied; otherwise its text is both the tooltip
    // and the disabled item beneath.
    const std::optional<QString> why = results.whyNoEstimate();
    copy->setEnabled(!why);
    copy->setToolTip(
        why.value_or(QStringLiteral("Таблица расчёта в буфер обмена, для электронной таблицы")));
    if (why) {
        QAction *reason = menu->addAction(*why);
        reason->setObjectName(QStringLiteral("copyEstimateReason"));
        reason->setEnabled(false);
    }
    addComparisonItem(menu);
}

// The area is tested with the position inside the widget, while the popup needs the position on
// the screen.
bool WindowMenus::showResultsMenu(const QContextMenuEvent &event)
{
    if (!results.area().contains(event.pos()))
        return false;
    auto *menu = new QMenu(&window);
    // popup() returns at once, so the menu must live on the heap and delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // QMenu shows no tooltips of its items unless told to.
    menu->setToolTipsVisible(true);
    addResultItems(menu);
    menu->popup(event.globalPos());
    return true;
}

void WindowMenus::showModelListMenu(const QPoint &globalPlace)
{
    auto *menu = new QMenu(&window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addComparisonItem(menu);
    menu->popup(globalPlace);
}

void WindowMenus::addComparisonItem(QMenu *menu)
{
    // The separator is added only after other items: the results' menu gets one, the model list's
    // menu starts with the comparison itself.
    if (!menu->isEmpty())
        menu->addSeparator();
    // The window is the connection's context, so the call cannot come after the window is gone.
    QAction *item = menu->addAction(QStringLiteral("Сравнить аппараты…"), &window, compare);
    item->setObjectName(QStringLiteral("compareModels"));
    item->setShortcut(comparisonKeys());
    item->setShortcutVisibleInContextMenu(true);
}
