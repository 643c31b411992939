// The start-up step that declares the saved-game file type.
#pragma once

namespace shell {

// Declares the saved-game file type before the App exists.
void DeclareFileTypes();

} // namespace shell
