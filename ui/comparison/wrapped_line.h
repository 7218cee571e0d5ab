// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// A word-wrapped paragraph of plain text that can be selected with the mouse, shaped once for
// each text and font: QLabel lays such a text out as a document anew, shaping it each time,
// whenever its size hints or its height for a width are asked for (twice for each) and again
// to paint it, so that a changed text cost the comparison some twenty layouts. This one lays
// the shaped text out into lines at each width asked for, with the rules of the document
// QLabel would make of it, and paints those lines; its sizes are QLabel's, pixel for pixel.
// While text is selected, and for a text that would not be one paragraph, QLabel does it all.

#include <QFont>
#include <QLabel>
#include <QString>
#include <QTextLayout>

#include <map>
#include <memory>
#include <optional>
#include <utility>

// Deliberately without Q_OBJECT: it adds no signal, slot or property, and stays a QLabel to
// Qt's meta-object system, to style sheets and to screen readers.
class WrappedLine : public QLabel
{
public:
    explicit WrappedLine(QWidget *parent = nullptr);
    ~WrappedLine() override;

    // As QLabel's, but a new text that leaves lines as they read is painted again only from
    // where it differs: a figure changed in the middle of a long line repaints its line, not
    // the paragraph. (QLabel's own is not virtual: call it through this class.)
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    // How often a text has been shaped: once for each text and font it is sized or painted in.
    int shapings() const { return shaped; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The text and font it has now, shaped, and the sizes of the document QLabel would lay it
    // out in, by the width that document is given.
    struct Paragraph
    {
        QString text;
        QFont font;
        QTextLayout lines;
        qreal linesWidth = -1; // the width `lines` are laid out at now; -1 before the first
        struct Size
        {
            qreal width;  // the document's: at least the width it was given
            qreal height; // its lines'
            qreal ideal;  // its widest line's
        };
        std::map<qreal, Size> sizes;
    };

    // Whether the text lays out as the one paragraph this handles: neither empty nor holding
    // anything a document would make another block or a tab of.
    bool ownLayout() const;
    Paragraph &paragraph() const;
    Paragraph::Size documentSize(qreal width) const;
    Paragraph::Size layOut(Paragraph &text, qreal width) const;
    QSize sizeForWidth(int width) const;
    QSize hints(bool least) const;

    mutable std::unique_ptr<Paragraph> now;
    mutable int shaped = 0;
    mutable std::pair<QString, bool> oneBlockOf; // a text, and whether it is one block
    // Where the lines were last painted: the layout's place in the widget, its width and its
    // height; nothing before the first paint or where QLabel painted.
    struct Drawn
    {
        QPoint origin;
        qreal width = 0;
        qreal height = 0;
    };
    std::optional<Drawn> drawn;
};
