// Every module value and every field of the settings record starts at zero, False or none, the reset
// gives every module value its start again, and the two flags that the menu bar follows tell it when
// they change.
#include "platform/session_end.h"
#include "platform/testing/test_services.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <new>

namespace {

// The start of every module value, as a new process has them.
void verifyStartValues() {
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
    QVERIFY(Fncts::MemFenetr.isNull());
    QCOMPARE(Fncts::TpDerTicks, 0);
    QVERIFY(!platform::SessionEnd::instance().ending());
}

} // namespace

class TestModuleValues : public QObject {
    Q_OBJECT
private slots:
    void moduleValuesStartEmpty();
    void resetGivesTheStartBack();
    void settingsStartAtZero();
    void flagsSignalOnlyRealChanges_data();
    void flagsSignalOnlyRealChanges();
};

void TestModuleValues::moduleValuesStartEmpty() {
    verifyStartValues();
}

void TestModuleValues::resetGivesTheStartBack() {
    platform::testing::TestServices doubles;
    QWidget window;
    Fncts::DrapMenu = true;
    Fncts::DrapDiagBox = true;
    Fncts::AinitProg = true;
    Fncts::DossierPref = Fncts::FileItem(QStringLiteral("/tmp"));
    Fncts::DefAppEncod = QStringConverter::Latin1;
    Fncts::AlocaleProg = QLocale(QLocale::French);
    Fncts::TexteVerMaJ = QStringLiteral("v.9.9.9");
    Fncts::AlertVerAjour = true;
    Fncts::AffHelpTag = true;
    Fncts::ArretUrg = true;
    Fncts::MemFenetr = &window;
    Fncts::TpDerTicks = 77;
    platform::SessionEnd::instance().begin();
    // The burst limit full at this tick.
    doubles.clock.setTicks(5);
    while (Fncts::PlayThrottle.admit(doubles.clock)) {
    }

    Fncts::ResetModuleValues();
    verifyStartValues();
    // Every slot free again: a whole burst at the same tick.
    for (int i = 0; i < Fncts::SoundThrottle::kBurst; ++i) QVERIFY(Fncts::PlayThrottle.admit(doubles.clock));
    QVERIFY(!Fncts::PlayThrottle.admit(doubles.clock));
    Fncts::ResetModuleValues();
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

QTEST_MAIN(TestModuleValues)
#include "tst_module_values.moc"
