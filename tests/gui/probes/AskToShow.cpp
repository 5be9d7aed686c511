#include <QCoreApplication>

#include "gui/platform/SingleInstance.h"

// A second start of the program, as far as the single instance goes: asks the instance listening
// on the name given to come forward. Exit 0 when one answered.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return 2;
    return kgl::SingleInstance(arguments[1]).AskRunningInstanceToShow() ? 0 : 1;
}
