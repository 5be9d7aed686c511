#include "app/CKargolekApp.h"

int main(int argc, char** argv) {
    kgl::CKargolekApp app(argc, argv);
    return app.Run();
}
