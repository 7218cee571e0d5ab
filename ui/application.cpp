// SPDX-License-Identifier: MIT
#include "ui/application.h"

#include "ui/accessibility.h"
#include "ui/window_font.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

QString installQtTranslation()
{
    // Beside the program first, where a build that brings its own Qt ships the file; then
    // Qt's own translations folder.
    auto *translator = new QTranslator(QCoreApplication::instance());
    for (const QString &folder : {QCoreApplication::applicationDirPath(),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator->load(QStringLiteral("qtbase_ru"), folder))
            return QCoreApplication::installTranslator(translator) ? folder : QString();
    }
    delete translator;
    return {};
}

void registerFontsBesideProgram()
{
    // Where the system has no Liberation Sans Narrow (Windows), the program carries its files
    // beside it; an installed Linux program has none there and leaves the choice to fontconfig.
    const QDir dir(QCoreApplication::applicationDirPath());
    for (const QString &file :
         dir.entryList({QStringLiteral("LiberationSansNarrow-*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(dir.filePath(file));
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("QUNTAR"));
    // The installed desktop entry's base name (packaging/): a task bar finds the menu entry's
    // name and icon for the window by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.quntar.ZolkCost"));
    registerFontsBesideProgram();
    QApplication::setFont(windowFont());
    // Qt's own texts, such as a field's context menu, in Russian as the window is, whatever
    // the desktop's language; without the file they stay in English.
    installQtTranslation();
    installAccessibility();
}
