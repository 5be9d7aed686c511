#include "app/CKargolekApp.h"
#include "platform/WebEngineSetup.h"

int main(int argc, char** argv) {
    kgl::PrepareWebEngine();
    kgl::CKargolekApp app(argc, argv);
    return app.Run();
}
