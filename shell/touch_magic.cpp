#include "shell/touch_magic.h"

#include "utilities/localisation.h"
#include "utilities/message_dialog.h"
#include "utilities/settings.h"

#include <QString>
#include <array>

namespace shell {

void TouchMagic_C(Settings& app) {
    const int stored = app.N_Magic;
    const int b = stored >= 0 && stored <= 2 ? stored : 0;
    std::array<QString, 3> captions;
    captions[static_cast<std::size_t>((3 - b) % 3)] = Localisation::Btn_TouchMaj();
    captions[static_cast<std::size_t>((4 - b) % 3)] = Localisation::Btn_TouchCtrl();
    captions[static_cast<std::size_t>((5 - b) % 3)] = Localisation::Btn_TouchAlt();
    // The cancel button is the second key offered, so a close without a button must not count as it.
    const int k =
        Fncts::MyDialogBox(Localisation::Txt_SelectTouchMagic(), QString(), captions[0], captions[1],
                           captions[2], Fncts::kIconNote, nullptr, true, platform::CloseAnswer::NoButton);
    if (k >= Fncts::kDialogAction && k <= Fncts::kDialogAlternate)
        app.N_Magic = static_cast<std::int16_t>((b + k - 1) % 3);
}

} // namespace shell
