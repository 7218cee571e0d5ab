// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"
#include "ui/platform/application.h"

#include <QApplication>

int main(int, char *argv[])
{
    // The program takes no command line: not even Qt's own options (-style, -stylesheet, …)
    // reach the application object.
    static int argc = 1;
    static char name[] = "zolk-cost";
    static char *args[] = {argv[0] ? argv[0] : name, nullptr};
#ifdef Q_OS_WIN
    // Qt's own FreeType rasterizer on Windows too: the captions get the advances they have on
    // Linux and in the tests, which the window's fixed places are measured with.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#elif defined(Q_OS_LINUX)
    // Through XWayland where a Wayland desktop has it: only X11 lets the window open centred on
    // the screen and the comparison beside it. QT_QPA_PLATFORM=wayland runs it natively.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
    QApplication app(argc, args);
    setUpApplication();

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
