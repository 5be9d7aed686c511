#include <cstdio>
#include <cstring>

#include "gui/app/CKargolekApp.h"
#include "gui/platform/WebEngineSetup.h"

int main(int argc, char** argv) {
    // Answered before the application object exists, as that one needs a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return std::puts("kargolek " KARGOLEK_VERSION) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    kgl::PrepareWebEngine();
    kgl::CKargolekApp app(argc, argv);
    return app.Run();
}
