/*
 * Builds the help dialog's message by interleaving numbered fragments of the localised help text
 * with four fill-ins.
 */
#include "shell/help_text.h"

#include "about/program_version.h"
#include "utilities/localisation.h"
#include "utilities/text_helpers.h"

#include <QStringList>

namespace shell {

QString HelpMessage() {
    const QString text = Localisation::Txt_AideNonDispo();
    const QStringList fillIns{about::kProductName, Localisation::Menu_AppleApropos(), Fncts::TypeCompil(),
                              about::thisBuild().BuildStamp};
    QString message = Fncts::FracTexte(text, 1);
    // Fragment 1 comes first, then each fill-in i is followed by fragment i+2: fragment 1, product
    // name, fragment 2, About caption, fragment 3, and so on.
    for (int i = 0; i < fillIns.size(); ++i) message += fillIns.at(i) + Fncts::FracTexte(text, i + 2);
    return message;
}

} // namespace shell
