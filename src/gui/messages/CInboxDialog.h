#pragma once

#include <QDialog>

#include "core/app/Services.h"
#include "core/store/MessageStore.h"

class QPushButton;
class QTableWidget;

namespace kgl {

// "Wiadomości": every stored message in store order, each row knowing its record's index.
// "Odpisz" (also Enter) answers the first selected message; a double-click or Space opens it
// read-only.
class CInboxDialog : public QDialog {
    Q_OBJECT
public:
    // Each row carries its record's index under this role.
    static constexpr int kIndexRole = Qt::UserRole;

    CInboxDialog(const MessageStore& messages, const Services& services, QWidget* parent = nullptr);

public Q_SLOTS:
    void OnReply();
    void OnOpen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    // The store index of the first selected row in list order; -1 when nothing is selected.
    int FirstSelectedIndex() const;

    const MessageStore& messages_;
    Services services_;
    QTableWidget* list_;
    QPushButton* buttonReply_;
};

}  // namespace kgl
