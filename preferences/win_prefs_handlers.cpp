// The preferences window's value handlers. Until start-up has finished they only check that the
// control shows what the settings record holds; afterwards every change is stored at once.
#include "preferences/win_prefs.h"

#include "platform/services.h"
#include "platform/sound.h"
#include "preferences/prefs_reader.h"
#include "preferences/radio_group.h"
#include "utilities/internal_error.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <cmath>

namespace prefs {

namespace {

QString booleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The start-up check's report: "Error ! Please contact the authors." and "<label> = <stored> ≠ <shown>".
void checkAgrees(const char* label, const QString& stored, const QString& shown, bool agree) {
    if (agree) return;
    Fncts::showInternalError(Fncts::internalErrorHeadLine(
        {QString::fromLatin1(label) + QStringLiteral(" = ") + stored + QStringLiteral(" \u2260 ") + shown}));
}

void checkNumber(const char* label, int stored, int shown) {
    checkAgrees(label, QString::number(stored), QString::number(shown), stored == shown);
}

void checkBoolean(const char* label, bool stored, bool shown) {
    checkAgrees(label, booleanText(stored), booleanText(shown), stored == shown);
}

} // namespace

void WinPrefs::restartDisplay() {
    if (hooks_.L_ThreadAffCarre) hooks_.L_ThreadAffCarre(app_.Aide);
}

void WinPrefs::SliderVol_ValueChanged() {
    const int volume = SliderVol_->value();
    if (Fncts::AinitProg)
        app_.VolSons = static_cast<std::uint8_t>(volume);
    else
        checkNumber("VolSons", app_.VolSons, volume);
    SliderVol_->setToolTip(QString::number(volume));
    for (const QString& name : kVolumeSounds) platform::services().sound->sound(name)->setVolume(volume);
}

void WinPrefs::CheckBoxSauvPart_ValueChanged() {
    if (Fncts::AinitProg)
        app_.SauvPart = CheckBoxSauvPart_->isChecked();
    else
        checkBoolean("SauvPart", app_.SauvPart, CheckBoxSauvPart_->isChecked());
}

void WinPrefs::CheckBoxDiagAlert_ValueChanged() {
    if (Fncts::AinitProg)
        app_.DiagAlert = CheckBoxDiagAlert_->isChecked();
    else
        checkBoolean("DiagAlert", app_.DiagAlert, CheckBoxDiagAlert_->isChecked());
}

void WinPrefs::CheckBoxAutoUpdt_ValueChanged() {
    if (Fncts::AinitProg)
        app_.AutoCheckUpdt = CheckBoxAutoUpdt_->isChecked();
    else
        checkBoolean("AutoCheckUpdt", app_.AutoCheckUpdt, CheckBoxAutoUpdt_->isChecked());
}

void WinPrefs::SliderTransp_ValueChanged() {
    const int opacity = SliderTransp_->value();
    SliderTransp_->setToolTip(QString::number(std::lround(opacity * 100.0 / 255.0)) + QLatin1Char('%'));
    if (!Fncts::AinitProg) {
        checkNumber("Transp", app_.Transp, 255 - opacity);
        return;
    }
    app_.Transp = static_cast<std::uint8_t>(255 - opacity);
    RafraichPtitCarre();
    // At hint level 0 the board shows no hint mark, so it has nothing to redraw.
    if (!searchRunning() && RadGrpAide_->selectedIndex() != 0) restartDisplay();
}

void WinPrefs::EditFieldTpsCalcul_TextChanged() {
    const QString text = EditFieldTpsCalcul_->text();
    const std::optional<std::int32_t> ticks = NumericValue(text);
    if (!Fncts::AinitProg) {
        const int stored = app_.TpsCalcul;
        checkAgrees("TpsCalcul", QString::number(stored), text, ticks && *ticks == stored);
        return;
    }
    if (text.isEmpty()) {
        // Shows "0" at once; the change that makes comes back here and stores it.
        EditFieldTpsCalcul_->setText(QStringLiteral("0"));
        return;
    }
    // The new time applies to the next winning-move evaluation: nothing to restart.
    if (ticks) app_.TpsCalcul = static_cast<std::uint16_t>(static_cast<std::uint32_t>(*ticks));
}

void WinPrefs::CheckBoxAffNbDir_ValueChanged() {
    if (!Fncts::AinitProg) {
        checkBoolean("AffNbDir", app_.AffNbDir, CheckBoxAffNbDir_->isChecked());
        return;
    }
    app_.AffNbDir = CheckBoxAffNbDir_->isChecked();
    // The exit counts show at every hint level, 0 included.
    if (!searchRunning()) restartDisplay();
}

void WinPrefs::RadGrpAide_SelectionChanged(int index) {
    EditFieldTpsCalcul_->setEnabled(index == 3);
    if (!Fncts::AinitProg) {
        checkNumber("Aide", app_.Aide, index);
        return;
    }
    app_.Aide = static_cast<std::uint8_t>(index);
    if (!searchRunning()) restartDisplay();
}

} // namespace prefs
