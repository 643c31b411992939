// Every module value and every field of the settings record starts at zero, False or none, and
// the two flags that the menu bar follows tell it when they change.
#include "utilities/module_values.h"
#include "utilities/settings.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <new>

class TestModuleValues : public QObject {
    Q_OBJECT
private slots:
    void moduleValuesStartEmpty();
    void settingsStartAtZero();
    void flagsSignalOnlyRealChanges_data();
    void flagsSignalOnlyRealChanges();
};

void TestModuleValues::moduleValuesStartEmpty() {
    QVERIFY(!Fncts::DrapMenu);
    QVERIFY(!Fncts::DrapDiagBox);
    QVERIFY(!Fncts::AinitProg);
    QVERIFY(!Fncts::DossierPref);
    QVERIFY(!Fncts::DefAppEncod);
    QVERIFY(!Fncts::AlocaleProg);
    QVERIFY(Fncts::TexteVerMaJ.isEmpty());
    QVERIFY(!Fncts::AlertVerAjour);
    QVERIFY(!Fncts::AffHelpTag);
    QVERIFY(!Fncts::ArretUrg);
}

void TestModuleValues::settingsStartAtZero() {
    // Filled with garbage first, so a field without an initialiser would show it.
    alignas(Settings) unsigned char storage[sizeof(Settings)];
    std::fill(std::begin(storage), std::end(storage), 0xA5);
    const Settings* settings = new (storage) Settings;
    QVERIFY(!settings->SauvPart);
    QVERIFY(!settings->DiagAlert);
    QCOMPARE(settings->VolSons.load(), 0);
    QCOMPARE(settings->Aide.load(), 0);
    QCOMPARE(settings->Transp.load(), 0);
    QCOMPARE(settings->TpsCalcul.load(), 0);
    QVERIFY(!settings->ModifPartie.load());
    QVERIFY(!settings->FichPartie);
    QVERIFY(!settings->AffNbDir.load());
    QCOMPARE(settings->N_Magic.load(), 0);
    QVERIFY(!settings->AutoCheckUpdt);
    QVERIFY(!settings->DateDuJour);
    QVERIFY(!settings->DateDerLaunch);
    QVERIFY(!settings->DejaDonne);
    QVERIFY(!settings->DrapOkQuit);
    QCOMPARE(settings->EcrFdpi, 0);
    settings->~Settings();
}

void TestModuleValues::flagsSignalOnlyRealChanges_data() {
    QTest::addColumn<bool>("menuFlag"); // true: DrapMenu, false: DrapDiagBox
    QTest::addRow("DrapMenu") << true;
    QTest::addRow("DrapDiagBox") << false;
}

void TestModuleValues::flagsSignalOnlyRealChanges() {
    QFETCH(bool, menuFlag);
    Fncts::ObservableFlag& flag = menuFlag ? Fncts::DrapMenu : Fncts::DrapDiagBox;
    flag = false;
    QSignalSpy spy(flag.notifier(), &Fncts::FlagSignal::changed);
    flag = true;
    flag = true;
    const bool saved = flag;
    flag = false;
    flag = false;
    flag = saved;
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QCOMPARE(spy.at(2).at(0).toBool(), true);
    QVERIFY(flag);
    flag = false;
}

QTEST_GUILESS_MAIN(TestModuleValues)
#include "tst_module_values.moc"
