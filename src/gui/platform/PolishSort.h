#pragma once

#include <QCollator>
#include <QString>

namespace kgl {

// Alphabetical order as a Polish reader expects it ("Łódzkie" after "Lubelskie"), with the
// "---" placeholder of the drop-down lists before everything else.
class PolishOrder {
public:
    PolishOrder();
    bool operator()(const QString& a, const QString& b) const;

private:
    QCollator collator_;
};

}  // namespace kgl
