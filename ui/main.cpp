// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"
#include "ui/application.h"

#include <QApplication>

int main(int, char *argv[])
{
    // The program takes no command line: not even Qt's own options (-style, -stylesheet, …)
    // reach the application object.
    static int argc = 1;
    static char name[] = "zolk-cost";
    static char *args[] = {argv[0] ? argv[0] : name, nullptr};
    QApplication app(argc, args);
    setUpApplication();

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
