#pragma once

class QCoreApplication;

namespace kgl {

// Makes Qt's own texts Polish ("Tak", "Nie", "Anuluj") and the default locale Polish, for
// number formats and collation. Missing translation files leave Qt's English texts.
void InstallPolishTranslations(QCoreApplication& app);

}  // namespace kgl
