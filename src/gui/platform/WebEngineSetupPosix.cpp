#include "gui/platform/WebEngineSetup.h"

#include <QCoreApplication>
#include <QtGlobal>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kgl {

void PrepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifndef _WIN32
    // Chromium's sandbox refuses to run as root; only then is it switched off.
    if (geteuid() == 0) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--no-sandbox")) {
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox").trimmed());
        }
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
#endif
}

}  // namespace kgl
