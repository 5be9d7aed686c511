#pragma once

#include <QApplication>

#include "app/AppData.h"

namespace kgl {

// The application object: owns the application's data record for the whole run.
class CKargolekApp : public QApplication {
    Q_OBJECT
public:
    CKargolekApp(int& argc, char** argv);

    // Runs start-up, the message loop and the exit sequence; returns the process's exit code.
    int Run();

    AppData& data() { return data_; }

private:
    AppData data_;
};

}  // namespace kgl
