// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/platform/application.h"

#include "ui/label_fit.h"
#include "ui/platform/accessibility.h"
#include "ui/platform/contrast_style.h"
#include "ui/platform/window_font.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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
    // Where the system has no Liberation Sans Narrow (Windows), the program carries its four
    // files beside it (packaging/windows/build.sh); an installed Linux program has none there
    // and leaves the choice to fontconfig. Each is looked for by its name: listing the folder,
    // /usr/bin for an installed program, would cost the start more.
    const QDir dir(QCoreApplication::applicationDirPath());
    for (const char *face : {"Regular", "Bold", "Italic", "BoldItalic"}) {
        const QString file =
            dir.filePath(QStringLiteral("LiberationSansNarrow-%1.ttf").arg(QLatin1String(face)));
        if (QFileInfo::exists(file))
            QFontDatabase::addApplicationFont(file);
    }
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("QUNTAR"));
    // The installed desktop entry's base name (packaging/): a task bar finds the menu entry's
    // name and icon for the window by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.quntar.ZolkCost"));
    // Fusion's outlines and focus drawn at the contrast a control's boundary needs.
    installContrastStyle();
    registerFontsBesideProgram();
    const WindowFont font = chooseWindowFont();
    QApplication::setFont(font.font);
    // The labels' sizes measured when the program was built, where they hold for that font.
    useBuiltLabelSizes(font);
    // Qt's own texts, such as a field's context menu, in Russian as the window is, whatever
    // the desktop's language; without the file they stay in English.
    installQtTranslation();
    installAccessibility();
}
