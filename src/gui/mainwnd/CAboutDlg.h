#pragma once

#include <QDialog>

namespace kgl {

// "O programie Kargolek": the application icon, the version text and "OK".
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace kgl
