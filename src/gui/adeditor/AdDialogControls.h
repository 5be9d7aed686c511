#pragma once

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kgl {

class CMyComboBox;

// The controls of the ad dialog, laid out in its groups, rows and columns.
struct AdDialogControls {
    QLineEdit* dateFrom;        // 1002, read-only
    QPushButton* pickDateFrom;  // 1019 "C"
    QLineEdit* dateTo;          // 1003, read-only
    QPushButton* pickDateTo;    // 1020 "C"
    QLabel* addedByLabel;       // 1049 "Dodał:", never shown
    QLabel* addedBy;            // 1048, never shown
    QLabel* prizeLabel;         // 1041 "Proponowana zapłata"
    QLineEdit* prize;           // 1018
    CMyComboBox* countryFrom;   // 1034
    CMyComboBox* countryTo;     // 1035
    CMyComboBox* stateFrom;     // 1036
    CMyComboBox* stateTo;       // 1037
    QLineEdit* cityFrom;        // 1021
    QLineEdit* cityTo;          // 1022
    CMyComboBox* type;          // 1038
    CMyComboBox* body;          // 1039
    CMyComboBox* adr;           // 1040
    QLineEdit* tons;            // 1013
    QLineEdit* length;          // 1014
    QLineEdit* capacity;        // 1015
    QPlainTextEdit* comment;    // 1017
    QWidget* contactPart;       // the contact group with its two buttons
    QGroupBox* contact;         // 1055 "Kontakt"
    QLabel* authorName;         // 1051
    QLabel* authorStreet;       // 1052
    QLabel* authorMobile;       // 1053
    QLabel* authorFax;          // 1054
    QPushButton* showCard;      // 1050 "Zobacz wizytówkę"
    QPushButton* writeMessage;  // 1047 "Napisz wiadomość"
    QPushButton* send;          // 1 "Dodaj", the default button
    QPushButton* showWeb;       // 1046 "Zobacz WWW"
    QPushButton* close;         // 2 "Zamknij"
};

// Creates the controls on `dialog` in reading order (which is also their tab order).
AdDialogControls BuildAdDialogControls(QDialog& dialog);

}  // namespace kgl
