#pragma once

#include <QString>

#include "core/platform/Autostart.h"

namespace kgl {

// Start with the user's session through an XDG autostart entry (kargolek.desktop in
// ~/.config/autostart).
class XdgAutostart : public Autostart {
public:
    // `autostartDirectory` defaults to the user's XDG autostart folder; tests pass their own.
    explicit XdgAutostart(QString autostartDirectory = DefaultDirectory());

    static QString DefaultDirectory();

    void Register(const std::filesystem::path& dataDirectory) override;
    void Unregister() override;

    QString EntryPath() const;

private:
    QString directory_;
};

}  // namespace kgl
