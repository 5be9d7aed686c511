#include "app/CKargolekApp.h"

#include "platform/PolishTranslations.h"
#include "platform/Resources.h"

namespace kgl {

CKargolekApp::CKargolekApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kargolek"));
    setOrganizationName(QStringLiteral("Kargolek"));
    setApplicationVersion(QStringLiteral("2.0"));
    setWindowIcon(res::AppIcon());
    InstallPolishTranslations(*this);
}

int CKargolekApp::Run() {
    return 0;
}

}  // namespace kgl
