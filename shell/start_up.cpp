#include "shell/start_up.h"

namespace shell {

void DeclareFileTypes() {}

} // namespace shell
