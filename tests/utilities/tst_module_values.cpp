// Every module value and every field of the settings record starts at zero, False or none, the reset
// gives every module value its start again, and the two flags that the menu bar follows tell it when
// they change.
#include "platform/session_end.h"
#include "platform/testing/test_services.h"
#include "platform/tick_clock.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <new>

namespace {

// The start of every module value, as a new process has them. Each member of Fncts::ModuleValues is
// named here and in moveAwayFromStart: a value added there does not compile here until it is checked.
// The burst limit is checked by using it: every slot free is a whole burst at one tick.
void verifyStartValues(const platform::TickClock& clock) {
    auto& [DrapMenu, DrapDiagBox, AinitProg, DossierPref, DefAppEncod, AlocaleProg, TexteVerMaJ,
           AlertVerAjour, AffHelpTag, ArretUrg, PlayThrottle, MemFenetr, TpDerTicks] = Fncts::moduleValues;
    QVERIFY(!DrapMenu);
    QVERIFY(!DrapDiagBox);
    QVERIFY(!AinitProg);
    QVERIFY(!DossierPref);
    QVERIFY(!DefAppEncod);
    QVERIFY(!AlocaleProg);
    QVERIFY(TexteVerMaJ.isEmpty());
    QVERIFY(!AlertVerAjour);
    QVERIFY(!AffHelpTag);
    QVERIFY(!ArretUrg);
    for (int i = 0; i < Fncts::SoundThrottle::kBurst; ++i) QVERIFY(PlayThrottle.admit(clock));
    QVERIFY(!PlayThrottle.admit(clock));
    QVERIFY(MemFenetr.isNull());
    QCOMPARE(TpDerTicks, 0);
    QVERIFY(!platform::SessionEnd::instance().ending());
}

// Every module value away from its start; the burst limit full at the clock's tick.
void moveAwayFromStart(const platform::TickClock& clock, QWidget& window) {
    auto& [DrapMenu, DrapDiagBox, AinitProg, DossierPref, DefAppEncod, AlocaleProg, TexteVerMaJ,
           AlertVerAjour, AffHelpTag, ArretUrg, PlayThrottle, MemFenetr, TpDerTicks] = Fncts::moduleValues;
    DrapMenu = true;
    DrapDiagBox = true;
    AinitProg = true;
    DossierPref = Fncts::FileItem(QStringLiteral("/tmp"));
    DefAppEncod = QStringConverter::Latin1;
    AlocaleProg = QLocale(QLocale::French);
    TexteVerMaJ = QStringLiteral("v.9.9.9");
    AlertVerAjour = true;
    AffHelpTag = true;
    ArretUrg = true;
    while (PlayThrottle.admit(clock)) {
    }
    MemFenetr = &window;
    TpDerTicks = 77;
    platform::SessionEnd::instance().begin();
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
    platform::testing::TestServices doubles;
    doubles.clock.setTicks(5);
    verifyStartValues(doubles.clock);
    Fncts::ResetModuleValues();
}

void TestModuleValues::resetGivesTheStartBack() {
    platform::testing::TestServices doubles;
    doubles.clock.setTicks(5);
    QWidget window;
    moveAwayFromStart(doubles.clock, window);
    // The names of the module are the members themselves.
    QVERIFY(Fncts::DrapMenu && Fncts::AinitProg && Fncts::TpDerTicks == 77 && Fncts::MemFenetr == &window);

    Fncts::ResetModuleValues();
    verifyStartValues(doubles.clock);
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
