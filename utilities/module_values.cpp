/*
 * Resets each shared module value in declaration order, then the platform's session-end singleton,
 * so a later run in the same process starts from defaults.
 */
#include "utilities/module_values.h"

#include "platform/session_end.h"

#include <QWidget>

namespace Fncts {

void ResetModuleValues() {
    DrapMenu = false;
    DrapDiagBox = false;
    AinitProg = false;
    DossierPref.reset();
    DefAppEncod.reset();
    AlocaleProg.reset();
    TexteVerMaJ.clear();
    AlertVerAjour = false;
    AffHelpTag = false;
    ArretUrg = false;
    PlayThrottle.reset();
    MemFenetr.clear();
    TpDerTicks = 0;
    platform::SessionEnd::instance().reset();
}

} // namespace Fncts
