// The persistent part of the settings record as one comparable, printable value.
#pragma once

#include "utilities/settings.h"

#include <QDateTime>
#include <QString>
#include <functional>

// Field values start at what a run that read nothing leaves, so defaultsWith only has to add the
// launch date; the struct has no operator==, so tests compare describe() strings.
struct SettingsView {
    QDateTime DateDerLaunch;
    bool DejaDonne = false;
    bool AutoCheckUpdt = false;
    QString FichPartie; // the path, or empty for none
    int TpsCalcul = 60;
    bool AffNbDir = false;
    int VolSons = 60;
    int Transp = 195;
    int Aide = 1;
    bool SauvPart = true;
    bool DiagAlert = true;
    int N_Magic = 1;
};

inline SettingsView viewOf(const Settings& app) {
    // An unset launch date becomes an invalid QDateTime and a missing saved game an empty path, so
    // both absences still compare and print.
    return {app.DateDerLaunch.value_or(QDateTime()),
            app.DejaDonne,
            app.AutoCheckUpdt,
            app.FichPartie ? app.FichPartie->path() : QString(),
            app.TpsCalcul,
            app.AffNbDir,
            app.VolSons,
            app.Transp,
            app.Aide,
            app.SauvPart,
            app.DiagAlert,
            app.N_Magic};
}

// Comparing this string rather than the fields one by one makes a failed QCOMPARE print every
// field of both records side by side.
inline QString describe(const SettingsView& v) {
    return QStringLiteral(
               "date=%1 don=%2 upd=%3 partie='%4' tps=%5 nbdir=%6 vol=%7 transp=%8 aide=%9 sauv=%10 "
               "alert=%11 magic=%12")
        .arg(v.DateDerLaunch.toString(Qt::ISODate))
        .arg(v.DejaDonne)
        .arg(v.AutoCheckUpdt)
        .arg(v.FichPartie)
        .arg(v.TpsCalcul)
        .arg(v.AffNbDir)
        .arg(v.VolSons)
        .arg(v.Transp)
        .arg(v.Aide)
        .arg(v.SauvPart)
        .arg(v.DiagAlert)
        .arg(v.N_Magic);
}

// The defaults (with the launch date `today`) and a few fields changed.
inline SettingsView defaultsWith(const QDateTime& today,
                                 const std::function<void(SettingsView&)>& change = {}) {
    SettingsView view;
    view.DateDerLaunch = today;
    // change is empty by default, and then the plain defaults with the given date are returned.
    if (change) change(view);
    return view;
}
