// The start-up step that declares the saved-game file type.
#pragma once

namespace shell {

// Declares the saved-game file type before the App exists. The file type belongs to the saved-game
// layer; until it is there, nothing is declared.
void DeclareFileTypes();

} // namespace shell
