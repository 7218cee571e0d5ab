// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The window's controls, apart from its behaviour, as a form designer keeps them: the parts of
// the window (its rows, readers, results and the comparison) take this struct, never the window
// class. Every control keeps the name the product gives it; its Qt objectName is that name too.

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

struct WindowControls
{
    // Apparatus group.
    QFrame *Panel1 = nullptr;
    QLabel *Label56 = nullptr; // "Выберите аппарат:"
    QComboBox *V = nullptr;    // model
    QLabel *Label55 = nullptr;
    QLineEdit *Edit13 = nullptr; // power, kW
    QLabel *Label30 = nullptr;
    QLabel *Label11 = nullptr;
    QLineEdit *Edit6 = nullptr; // apparatus cost
    QLabel *Label12 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label60 = nullptr;  // torch designation
    QLineEdit *Edit8 = nullptr; // torch cost
    QLabel *Label17 = nullptr;
    QLabel *Label20 = nullptr;
    QLineEdit *Edit10 = nullptr; // cathode cost
    QLabel *Label21 = nullptr;
    QLabel *Label22 = nullptr;
    QLabel *Label59 = nullptr;   // nozzle designation
    QLineEdit *Edit11 = nullptr; // nozzle cost
    QLabel *Label23 = nullptr;
    QLabel *Label18 = nullptr;
    QLineEdit *Edit9 = nullptr; // torch life, hours
    QLabel *Label19 = nullptr;

    // Thickness group.
    QFrame *Panel2 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *D = nullptr; // thickness, mm
    QLabel *Label4 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *Edit4 = nullptr; // cutting speed, mm/s
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *Edit5 = nullptr; // cut length per cathode, m
    QLabel *Label10 = nullptr;

    // Operating conditions.
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr; // electricity price, kopecks per kWh
    QLabel *Label2 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Edit3 = nullptr; // working hours per day
    QLabel *Label6 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLineEdit *Edit7 = nullptr; // cutter's working-time utilisation, %
    QLabel *Label15 = nullptr;
    QLabel *Label24 = nullptr;
    QLabel *Label25 = nullptr;
    QLineEdit *Edit12 = nullptr; // electricity utilisation, %
    QLabel *Label26 = nullptr;

    // Explanations of the standard sheet.
    QLabel *Label27 = nullptr;
    QLabel *Label29 = nullptr;

    // Results.
    QLabel *Label44 = nullptr; // "Общие данные:"
    QLabel *Label42 = nullptr;
    QLabel *Label43 = nullptr; // sheet mass
    QLabel *Label33 = nullptr;
    QLabel *Label45 = nullptr;
    QLabel *Label46 = nullptr; // cost of cutting up the sheet
    QLabel *Label34 = nullptr;
    QLabel *Label47 = nullptr;
    QLabel *Label48 = nullptr; // cost per tonne
    QLabel *Label35 = nullptr;
    QLabel *Label49 = nullptr;
    QLabel *Label50 = nullptr; // time to cut up the sheet
    QLabel *Label36 = nullptr;
    QLabel *Label51 = nullptr;
    QLabel *Label52 = nullptr; // throughput per hour
    QLabel *Label37 = nullptr;
    QLabel *Label53 = nullptr;
    QLabel *Label54 = nullptr; // throughput per day
    QLabel *Label38 = nullptr;
    QLabel *Label31 = nullptr;
    QLabel *Label32 = nullptr; // cost price of one metre of cut
    QLabel *Label28 = nullptr; // its unit, shown from the first calculation on

    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
};
