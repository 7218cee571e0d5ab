// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The program's one window and its handlers. How a press of "Рассчитать" runs:
//   Button1 clicked → runHandler (error_box.h) → Button1Click → calc::calculate, which reads
//   the fields and writes the figures through the window's sheet (the window as the
//   calculation sees it, a calc::RecordingSheet: ui/window_layout.h maps each input and result
//   to its control, and ui/result_rows.h keeps and shows the figures) → a failure arrives as a
//   calc::FloatFailure → runHandler shows it in the error box, with the fields to check that
//   the window words for it below, and the window keeps the figures written before it.
// A choice in a list runs VChange or DChange the same way, through runHandler.

#include "calc/cost.h"
#include "ui/window_controls.h"
#include "ui/window_layout.h"

#include <QWidget>

#include <optional>

namespace catalogue {
struct ModelChoice;
}

class FieldSigns;
class QKeyEvent;
class QLineEdit;
class NumberKeyFilter;
class ResultRows;
class WindowMenus;

// The window is built from the rows of ui/window_layout.h into its controls (window_controls.h).
class TForm1 : public QWidget, public WindowControls
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // The handlers, run from the window's events.
    void FormCreate();
    void Button1Click(); // "Рассчитать"
    void Button2Click(); // "Закрыть"
    void VChange();      // a model chosen by the user
    void DChange();      // a thickness chosen by the user

    // A key typed into a number field, handed to the one rule for them (ui/key_filter.h): true
    // where the key is discarded.
    bool Edit1KeyPress(const QKeyEvent &key);
    bool Edit3KeyPress(const QKeyEvent &key);
    bool Edit4KeyPress(const QKeyEvent &key);
    bool Edit5KeyPress(const QKeyEvent &key);
    bool Edit6KeyPress(const QKeyEvent &key);
    bool Edit7KeyPress(const QKeyEvent &key);
    bool Edit8KeyPress(const QKeyEvent &key);
    bool Edit9KeyPress(const QKeyEvent &key);
    bool Edit10KeyPress(const QKeyEvent &key);
    bool Edit11KeyPress(const QKeyEvent &key);
    bool Edit12KeyPress(const QKeyEvent &key);
    bool Edit13KeyPress(const QKeyEvent &key);

    // The comparison of the models, made the first time: shown beside the window.
    void openComparison();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Sheet;

    void createControls();
    void describeForAssistiveTechnology();
    void nameFields();
    void setKeyboardOrder();
    void connectHandlers();
    void placeOnScreen();
    // Fills the thickness list and writes the model's texts: at start and on a model choice.
    void showModel(const catalogue::ModelChoice &choice);
    // After a text that is not a number was refused, the user is taken to its field.
    void goToRefusedField();
    // A key typed into a number field: the rule's verdict, and the slip it may be.
    bool fieldKeyPress(QLineEdit *field, const QKeyEvent &key);
    // The signs in the fields, made for the first; a field's value judged as it is left and
    // at «Рассчитать»; the fields the catalogue wrote.
    FieldSigns &fieldSigns();
    void judge(const layout::FieldRow &row, bool said);
    void catalogueWrote(QLineEdit *field);
    // A cell chosen in the comparison, taken as the user's choice in the two lists.
    void chooseCompared(int model, int thickness);

    NumberKeyFilter *keyFilter = nullptr;
    FieldSigns *signs = nullptr; // made when the first sign is needed
    ResultRows *results = nullptr;
    WindowMenus *menus = nullptr;
    // The input a calculation was reading when it refused a text.
    std::optional<calc::Input> refusedInput;
    // The line the box shows below a failed calculation's message; empty for none.
    QString failureNote;
    // Whether its text is selected there, or the caret put at its end.
    bool refusedTextSelected = true;
    // Whether the icon has been asked for: at the first paint.
    bool iconRequested = false;
};
