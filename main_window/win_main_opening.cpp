// Opening: the scale factor, the pictures, the screen and folder checks with their fatal path, the
// preferences and the game restore, then the post-open timer that ends start-up.
#include "main_window/win_main.h"

#include "utilities/app_data_folder.h"
#include "utilities/file_helpers.h"
#include "utilities/launch_days.h"
#include "utilities/localisation.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"
#include "utilities/sound_playback.h"
#include "utilities/window_helpers.h"

#include "platform/resources.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// The main display must leave this much around the window's content in each direction.
constexpr int kScreenMargin = 60;

} // namespace

void WinMain::CanvasBid_Opening() {
    const double ratio = devicePixelRatioF();
    app_.EcrFdpi = static_cast<std::int8_t>(std::clamp<long>(std::lround(ratio), 1, 2));
}

void WinMain::makePictures() {
    painter_ = BoardPainter(app_.EcrFdpi, platform::loadPicture(QStringLiteral("CanvasFond"), app_.EcrFdpi));
    CanvTamp = painter_.makePicture();
    Fond = painter_.makePicture();
    published_ = CanvTamp.copy();
}

void WinMain::Event_Opening() {
    if (opened_) return;
    opened_ = true;
    // The controls open before the window.
    CanvasBid_Opening();
    LabBlockUI_Opening(LabBlockUI(0));

    Fncts::DecPosCtrl(this);
    app_.DrapOkQuit = false;
    app_.DateDuJour = QDateTime::currentDateTime();
    makePictures();
    ClicL = ClicC = -20;
    control_.RechEnCours = false;
    control_.ThrAutRecNbre = -1;

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize display = screen ? screen->size() : QSize();
    if (display.width() - kScreenMargin < kContentSize.width() ||
        display.height() - kScreenMargin < kContentSize.height()) {
        fatalStart(QStringLiteral("Error ! Please contact the authors.\n \nThe screen size is too small."));
        return;
    }
    switch (Fncts::DefDossAppDataPref()) {
    case Fncts::DataFolderState::Ready:
        break;
    case Fncts::DataFolderState::OtherUser:
        fatalStart(Localisation::Txt_DossierAutrui(), Fncts::DataFolderPath());
        return;
    case Fncts::DataFolderState::Unusable:
        fatalStart(QStringLiteral(
            "Error ! Please contact the authors.\n \nImpossible to create the Preferences folder."));
        return;
    }

    loadCode_ = hooks_.PrefsCharger();

    // A game kept when the last session ended comes back, whatever the auto-save setting, and still
    // unsaved. Its file stays until a close has dealt with the game: a crash before then, or a failed
    // write at the next session's end, must not lose it. A kept file that cannot be read stays as it
    // is: the player never saw that game. A game kept beside such a file, under a later name, comes
    // back after it. One reading of the folder tells which of the names hold anything: those alone are
    // looked at, in the names' order.
    keptGameRestored_.clear();
    const Fncts::FolderListing data(Fncts::DossierPref);
    for (int n = 1; n <= Fncts::kKeptGameNames && keptGameRestored_.isEmpty(); ++n) {
        if (!data.mayHold(Fncts::KeptGameName(n))) continue;
        const QString path = keptGamePath(n);
        if (!path.isEmpty() && Fncts::PasNil_Existe_Alias(Fncts::FileItem(path), true) &&
            hooks_.ChargerPartie(path))
            keptGameRestored_ = path;
    }
    const bool kept = !keptGameRestored_.isEmpty();
    bool loaded = kept;
    if (!loaded && app_.SauvPart) {
        const QString path = autoSavePath();
        if (!path.isEmpty() && Fncts::PasNil_Existe_Alias(Fncts::FileItem(path), true))
            loaded = hooks_.ChargerPartie(path);
    }
    if (loaded) {
        const bool started = jeu_.Nombre() != 0 && jeu_.Nombre() != jeu_.NbCases();
        app_.ModifPartie = kept || started || jeu_.CaseDepart() < engine::kNoWholeBoardSearch;
    } else {
        ChgtModeJeu(3);
        InitCarre(true);
    }
    CptNbreDir();

    if (loadCode_ == 2 || loadCode_ == 3) {
        hooks_.ShowPrefsWindow();
        emit prefsMarkChanged(true);
    }
    TimerFinWMOpen->start();
}

QString WinMain::autoSavePath() const {
    if (!Fncts::DossierPref) return {};
    const auto file = Fncts::DossierPref->child(Fncts::kAutoSaveName);
    return file ? file->path() : QString();
}

QString WinMain::keptGamePath(int n) const {
    if (!Fncts::DossierPref) return {};
    const auto file = Fncts::DossierPref->child(Fncts::KeptGameName(n));
    return file ? file->path() : QString();
}

void WinMain::fatalStart(const QString& message, const QString& explanation) {
    show();
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(message, explanation, Localisation::Btn_Quit(), QString(), QString(), Fncts::kIconStop,
                       nullptr, true);
    Fncts::DrapMenu = true;
    Fncts::DossierPref.reset();
    control_.ThrAffParam = -1;
    loadCode_ = -1;
    close();
}

void WinMain::TimerFinWMOpen_Action() {
    show();
    if (loadCode_ == 1 || loadCode_ == 3)
        hooks_.ShowAbout(false);
    else if (!app_.DejaDonne)
        hooks_.ShowAbout(true);
    loadCode_ = -1;
    Fncts::DrapMenu = true;
    Fncts::AinitProg = true;

    if (app_.AutoCheckUpdt && Fncts::IsLaterLocalDay(app_.DateDuJour, app_.DateDerLaunch)) {
        Fncts::AlertVerAjour = false;
        hooks_.SendUpdateRequest();
    } else {
        Fncts::AlertVerAjour = true;
    }
    hooks_.EvOpDocPending();
    L_ThreadAffCarre(app_.Aide, true);
}
