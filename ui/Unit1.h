// SPDX-License-Identifier: MIT
#pragma once

// The program's one window and its handlers. How a press of "Рассчитать" runs:
//   Button1 clicked → runHandler (error_box.h) → Button1Click → calc::calculate, which reads
//   the fields and writes the figures through a WindowSheet (the window as the calculation
//   sees it: ui/window_layout.h maps each input and result to its control) → a failure
//   arrives as a calc::FloatFailure → runHandler shows it in the error box, and the window
//   keeps the figures written before it.
// A choice in a list runs VChange or DChange the same way, through runHandler.

#include "calc/cost.h"
#include "calc/shares.h"

#include <QWidget>

#include <array>
#include <optional>

namespace catalogue {
struct ModelChoice;
}

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class NumberKeyFilter;

// Every control keeps the name the product gives it; its Qt objectName is that name too. The
// window is built from the rows of ui/window_layout.h.
class TForm1 : public QWidget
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

    // Writes a label's text and fits the label to it.
    static void setLabelText(QLabel *label, const QString &text);

    // Shows a figure: its whole text in the label and its tooltip, its unit moved right
    // where a long figure would run into it, and the figure cut short where even then it
    // has no room.
    void showFigure(calc::Result result, const QString &text);

    // A figure is not recalculated when an input it was computed from now has another text
    // than the one read for it. "?" is never stale.
    bool isStale(calc::Result result) const;

    // The text an input is read from: a field's, or the thickness list's current one.
    QString inputText(calc::Input input) const;

    // The input texts a calculation read when it wrote `result`.
    using InputTexts = std::array<QString, calc::allInputs.size()>;
    void recordInputsOf(calc::Result result, const InputTexts &read);

    // The five shares the total was made of, shown with it in its tooltip and description.
    void showShares(const calc::MetreShares &shares, double total);

    // The whole estimate as a table for a spreadsheet: a line per row, cells separated by
    // tabs. «Копировать расчёт» puts it on the clipboard, when every figure is current.
    QString estimateText() const;
    QAction *copyEstimate = nullptr;

    // Apparatus group.
    QFrame *Panel1;
    QLabel *Label56; // "Выберите аппарат:"
    QComboBox *V;    // model
    QLabel *Label55;
    QLineEdit *Edit13; // power, kW
    QLabel *Label30;
    QLabel *Label11;
    QLineEdit *Edit6; // apparatus cost
    QLabel *Label12;
    QLabel *Label16;
    QLabel *Label60;  // torch designation
    QLineEdit *Edit8; // torch cost
    QLabel *Label17;
    QLabel *Label20;
    QLineEdit *Edit10; // cathode cost
    QLabel *Label21;
    QLabel *Label22;
    QLabel *Label59;   // nozzle designation
    QLineEdit *Edit11; // nozzle cost
    QLabel *Label23;
    QLabel *Label18;
    QLineEdit *Edit9; // torch life, hours
    QLabel *Label19;

    // Thickness group.
    QFrame *Panel2;
    QLabel *Label3;
    QComboBox *D; // thickness, mm
    QLabel *Label4;
    QLabel *Label7;
    QLineEdit *Edit4; // cutting speed, mm/s
    QLabel *Label8;
    QLabel *Label9;
    QLineEdit *Edit5; // cut length per cathode, m
    QLabel *Label10;

    // Operating conditions.
    QLabel *Label1;
    QLineEdit *Edit1; // electricity price, kopecks per kWh
    QLabel *Label2;
    QLabel *Label5;
    QLineEdit *Edit3; // working hours per day
    QLabel *Label6;
    QLabel *Label13;
    QLabel *Label14;
    QLineEdit *Edit7; // cutter's working-time utilisation, %
    QLabel *Label15;
    QLabel *Label24;
    QLabel *Label25;
    QLineEdit *Edit12; // electricity utilisation, %
    QLabel *Label26;

    // Explanations of the standard sheet.
    QLabel *Label27;
    QLabel *Label29;

    // Results.
    QLabel *Label44; // "Общие данные:"
    QLabel *Label42;
    QLabel *Label43; // sheet mass
    QLabel *Label33;
    QLabel *Label45;
    QLabel *Label46; // cost of cutting up the sheet
    QLabel *Label34;
    QLabel *Label47;
    QLabel *Label48; // cost per tonne
    QLabel *Label35;
    QLabel *Label49;
    QLabel *Label50; // time to cut up the sheet
    QLabel *Label36;
    QLabel *Label51;
    QLabel *Label52; // throughput per hour
    QLabel *Label37;
    QLabel *Label53;
    QLabel *Label54; // throughput per day
    QLabel *Label38;
    QLabel *Label31;
    QLabel *Label32; // cost price of one metre of cut
    QLabel *Label28; // its unit, shown from the first calculation on

    QPushButton *Button1;
    QPushButton *Button2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createControls();
    void describeForAssistiveTechnology();
    void nameFields();
    void setKeyboardOrder();
    std::array<QWidget *, 16> keyboardOrder() const;
    void createEstimateAction();
    // Why the estimate cannot be copied now, if it cannot.
    std::optional<QString> whyNoEstimate() const;
    void connectHandlers();
    void placeOnScreen();
    // Fills the thickness list and writes the model's texts: at start and on a model choice.
    void showModel(const catalogue::ModelChoice &choice);
    // Draws each figure as current or stale, and says so to assistive technology.
    void showStaleness();
    // After a text that is not a number was refused, the user is taken to its field.
    void goToRefusedField();

    NumberKeyFilter *keyFilter;
    // For each result, the input texts it was computed from; none before it is written.
    std::array<std::optional<InputTexts>, calc::allResults.size()> computedFrom;
    // The input a calculation was reading when it refused a text.
    std::optional<calc::Input> refusedInput;
    // The shares of the total shown, if they could be shown.
    std::optional<std::array<calc::ShareFigure, 5>> shares;
};
