#pragma once

#include <QDialog>

namespace kgl {

// The intro shown at every start: the intro picture and "Połącz" / "Zamknij".
class CIntroDlg : public QDialog {
    Q_OBJECT
public:
    explicit CIntroDlg(QWidget* parent = nullptr);

    // Set by "Połącz" only; "Zamknij", Escape and the close box leave it false.
    bool connect() const { return connect_; }

private:
    bool connect_ = false;
};

}  // namespace kgl
