// Qt's own captions (the file dialogs' labels, the standard buttons) in the program's language.
#pragma once

#include <QString>

namespace platform {

// Installs Qt's French translations from the folder Qt names for them, or from `folder` when it is
// given. False, and Qt's English captions stay, when the translation file is missing or unreadable.
// Interface thread, after the application object exists.
bool installQtTranslations(const QString& folder = QString());

} // namespace platform
