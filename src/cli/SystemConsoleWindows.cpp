#include <windows.h>

#include <QCoreApplication>
#include <QStringList>

#include "cli/SystemConsole.h"

namespace kgl::cli {

// argv holds the ANSI code page's bytes; Qt reads the wide command line.
std::vector<std::string> Utf8Arguments(int, char**) {
    const QStringList arguments = QCoreApplication::arguments();
    std::vector<std::string> utf8;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        utf8.push_back(arguments[i].toStdString());
    return utf8;
}

void UseUtf8Console() {
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
}

}  // namespace kgl::cli
