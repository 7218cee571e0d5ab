// SPDX-License-Identifier: MIT
#include "ui/error_box.h"

#include "calc/float_failure.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), errorBoxText(message),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // The message may quote a pasted field text: never let it be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void runHandler(QWidget *window, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const calc::FloatFailure &failure) {
        showErrorBox(window, QString::fromStdString(failure.message()));
    } catch (const std::exception &failure) {
        showErrorBox(window, QString::fromLocal8Bit(failure.what()));
    }
}
