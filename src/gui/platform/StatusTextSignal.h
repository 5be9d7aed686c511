#pragma once

#include <QObject>
#include <string>

#include "core/platform/StatusSink.h"

namespace kgl {

// The status text of requests as a signal, for whichever main window shows it; before one exists
// nothing listens.
class StatusTextSignal : public QObject, public StatusSink {
    Q_OBJECT
public:
    void SetStatusText(const std::string& text) override { Q_EMIT statusTextChanged(text); }

Q_SIGNALS:
    void statusTextChanged(const std::string& text);
};

}  // namespace kgl
