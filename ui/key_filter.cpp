// SPDX-License-Identifier: MIT
#include "ui/key_filter.h"

#include <QKeyEvent>

namespace {

// Keys that edit, move the cursor or the focus, or reach the clipboard without typing a
// character; some of them (Delete) still come with a text.
bool typesNoCharacter(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Menu:
    case Qt::Key_Copy:
    case Qt::Key_Cut:
    case Qt::Key_Paste:
        return true;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F35;
    }
}

} // namespace

bool keyPassesNumberFilter(const QKeyEvent &event)
{
    const int key = event.key();
    if (key == Qt::Key_Backspace || typesNoCharacter(key))
        return true;
    // Enter and Escape type a control character even where the platform gives no text.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        return false;
    // With Ctrl a key types a control character (Ctrl+A, Ctrl+C, Ctrl+V, …), whatever text
    // the platform reports for it.
    if (event.modifiers() & Qt::ControlModifier)
        return false;
    const QString text = event.text();
    if (text.isEmpty())
        return true; // a dead key or a key without a character
    return text.size() == 1 && ((text[0] >= u'0' && text[0] <= u'9') || text[0] == u',');
}

bool NumberKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        !keyPassesNumberFilter(*static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
