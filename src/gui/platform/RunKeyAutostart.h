#pragma once

#include <QString>

#include "core/platform/Autostart.h"

namespace kgl {

// Start with the user's session through the value "Kargolek" of the user's Run key
// (HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Run).
class RunKeyAutostart : public Autostart {
public:
    // `key` defaults to the user's Run key; tests pass a key of their own.
    explicit RunKeyAutostart(QString key = DefaultKey());

    static QString DefaultKey();

    void Register(const std::filesystem::path& dataDirectory) override;
    void Unregister() override;

    // The value as it stands; empty when there is none.
    QString Entry() const;

private:
    QString key_;
};

}  // namespace kgl
