// SPDX-License-Identifier: MIT
// Writes the source of the bare window the start-up is measured against: the real window's
// controls, texts, faces and places read from a constructed TForm1, recreated with plain Qt
// calls and nothing else (no catalogue, filter, handlers, icon, tab order or translation).
//
//   bare_window_source OUTPUT.cpp        (run on the offscreen platform)

#include "ui/Unit1.h"
#include "ui/platform/application.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

// A C++ string literal of the text's UTF-8 bytes; octal escapes cannot run into the next
// character as hexadecimal ones would.
std::string literal(const QString &text)
{
    std::ostringstream out;
    out << "QString::fromUtf8(\"";
    // Taken as unsigned so that bytes from 0x80 up pass the range test below rather than comparing
    // as negative. Each is written as exactly three octal digits, two bits and then three and
    // three: "я", the bytes D1 8F, becomes \321\217.
    for (const unsigned char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out << '\\' << c;
        else if (c < 0x20 || c >= 0x7f)
            out << '\\' << ((c >> 6) & 7) << ((c >> 3) & 7) << (c & 7);
        else
            out << c;
    }
    out << "\")";
    return out.str();
}

// In the order setGeometry takes its four numbers, relative to the parent.
std::string rect(const QRect &r)
{
    std::ostringstream out;
    out << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height();
    return out.str();
}

// Walks the widget tree from the top down, so that each parent is declared in the written code
// before a child names it. It keeps only a reference to the stream, which must outlive it.
class Writer
{
public:
    explicit Writer(std::ostream &out) : out(out) {}

    void window(const QWidget &form)
    {
        out << "    QWidget w0;\n"
            << "    w0.setObjectName(" << literal(form.objectName()) << ");\n"
            << "    w0.setWindowTitle(" << literal(form.windowTitle()) << ");\n"
            << "    w0.resize(" << form.width() << ", " << form.height() << ");\n";
        // The window is an object in the written main, the controls are pointers; storing the
        // address expression here lets declare() paste either one as a constructor argument.
        names[&form] = "&w0";
        children(form);
    }

private:
    void children(const QWidget &parent)
    {
        for (QObject *object : parent.children()) {
            auto *widget = qobject_cast<QWidget *>(object);
            // Children that are not widgets give null here, and windows of their own that the form
            // merely owns are left out.
            if (widget && !widget->isWindow())
                control(*widget);
        }
    }

    void control(const QWidget &widget)
    {
        const std::string name = "w" + std::to_string(++count);
        // at() throws if the parent was not written first; children() is entered only once its
        // parent has a name.
        const std::string parent = names.at(widget.parentWidget());
        names[&widget] = name;
        // QLabel derives from QFrame, so it must be tried before the QFrame branch, or a label
        // would be written as a frame without its text.
        if (auto *label = qobject_cast<const QLabel *>(&widget)) {
            declare(name, "QLabel", parent);
            // Set before the text, so that the text is never read under the default format.
            out << "    " << name << "->setTextFormat(Qt::TextFormat(" << int(label->textFormat())
                << "));\n";
            out << "    " << name << "->setText(" << literal(label->text()) << ");\n";
        } else if (auto *edit = qobject_cast<const QLineEdit *>(&widget)) {
            declare(name, "QLineEdit", parent);
            out << "    " << name << "->setText(" << literal(edit->text()) << ");\n";
        } else if (auto *list = qobject_cast<const QComboBox *>(&widget)) {
            declare(name, "QComboBox", parent);
            for (int i = 0; i < list->count(); ++i)
                out << "    " << name << "->addItem(" << literal(list->itemText(i)) << ");\n";
            // Written after the items, since adding the first one to an empty list already makes
            // it current.
            out << "    " << name << "->setCurrentIndex(" << list->currentIndex() << ");\n";
        } else if (auto *button = qobject_cast<const QPushButton *>(&widget)) {
            declare(name, "QPushButton", parent);
            out << "    " << name << "->setText(" << literal(button->text()) << ");\n";
        } else if (auto *frame = qobject_cast<const QFrame *>(&widget)) {
            declare(name, "QFrame", parent);
            out << "    " << name << "->setFrameStyle(" << frame->frameStyle() << ");\n";
        } else {
            // Stops before main opens the output, so a file already there stays as it was.
            std::cerr << "bare_window_source: no rule for a " << widget.metaObject()->className()
                      << '\n';
            std::exit(1);
        }
        const QFont font = widget.font();
        if (font.bold() || font.italic()) {
            // The braces let every such control declare its own `font` in the one function.
            out << "    {\n"
                << "        QFont font = " << name << "->font();\n"
                << "        font.setBold(" << std::boolalpha << font.bold() << ");\n"
                << "        font.setItalic(" << font.italic() << ");\n"
                << "        " << name << "->setFont(font);\n"
                << "    }\n";
        }
        out << "    " << name << "->setGeometry(" << rect(widget.geometry()) << ");\n";
        // The form is never shown here, so isVisible() would be false for every control;
        // isHidden() tells those hidden on their own account.
        if (widget.isHidden())
            out << "    " << name << "->hide();\n";
        // Children of a QComboBox or QLineEdit are their own parts, made by Qt itself.
        if (qobject_cast<const QFrame *>(&widget) && !qobject_cast<const QLabel *>(&widget))
            children(widget);
    }

    void declare(const std::string &name, const char *type, const std::string &parent)
    {
        out << "    auto *" << name << " = new " << type << "(" << parent << ");\n";
    }

    std::ostream &out;
    std::map<const QWidget *, std::string> names;
    // Raised before use: the first control is w1, as w0 is the window.
    int count = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    // Checked before QApplication takes out the options it knows, so a -platform option counts as
    // a surplus argument and ends in 2.
    if (argc != 2) {
        std::cerr << "usage: bare_window_source OUTPUT.cpp\n";
        return 2;
    }
    QApplication app(argc, argv);
    setUpApplication();
    TForm1 form;

    std::ostringstream code;
    // QApplication keeps references to argc and argv, hence the statics in the written main. The
    // font is set there before any widget exists, so control() need only write bold and italic.
    code << "// Generated by bare_window_source from the window TForm1; not to be edited.\n"
         << "#include \"ui/platform/window_font.h\"\n\n"
         << "#include <QApplication>\n#include <QComboBox>\n#include <QFrame>\n"
         << "#include <QLabel>\n#include <QLineEdit>\n#include <QPushButton>\n\n"
         << "int main(int, char *argv[])\n{\n"
         << "    static int argc = 1;\n"
         << "    static char *args[] = {argv[0], nullptr};\n"
         << "    QApplication app(argc, args);\n"
         // The same title and font, but none of what the program adds: no Qt translation.
         << "    QApplication::setApplicationName(" << literal(QApplication::applicationName())
         << ");\n"
         << "    QApplication::setFont(windowFont());\n\n";
    Writer(code).window(form);
    // Shown last, since children added to a window already visible would stay hidden.
    code << "\n    w0.show();\n    return app.exec();\n}\n";

    std::ofstream file(argv[1], std::ios::binary);
    file << code.str();
    // A file that could not be opened ignores the write and gives 1.
    return file ? 0 : 1;
}
