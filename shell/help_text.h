// The message of the help dialog.
#pragma once

#include <QString>

namespace shell {

// The help text's fragments joined with the product name, the About item's caption, the build
// description and the build stamp, in that order.
QString HelpMessage();

} // namespace shell
