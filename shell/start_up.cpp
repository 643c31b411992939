/*
 * Wraps the file types' _Initialize call as a named start-up step.
 */
#include "shell/start_up.h"

#include "saved_games/file_types.h"

namespace shell {

void DeclareFileTypes() {
    FileTypes::_Initialize();
}

} // namespace shell
