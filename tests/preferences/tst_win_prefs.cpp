// The preferences window: its controls' texts and tooltips, the tab order, every change reaching the
// settings (and the board only when it shows), the start-up checks, the time field's typing, the
// colour previews, Esc during a search, the close request, and the UI-blocking label pair and the
// activation that every window shares. Its layout is checked as properties of
// every window (tests/e2e/tst_window_layout).
#include "platform/testing/test_services.h"
#include "preferences/preferences.h"
#include "preferences/preview_square.h"
#include "preferences/radio_group.h"
#include "settings_view.h"
#include "utilities/lab_block_ui.h"
#include "utilities/module_values.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using platform::testing::TestServices;
using prefs::WinPrefs;

using Action = std::function<void(WinPrefs&)>;
// Drives the preferences window built by prefs::Preferences against the TestServices doubles.
// Before each slot, init makes a fresh Settings, main-window widget and Preferences and loads them
// with PrefsCharger; the slot then works the window's controls directly. Each slot checks what
// reached Settings, the sound doubles, the dialogs shown and the hooks. The hooks stand in for the
// main window: restarts_ records each redraw level, searchRunning_ answers whether a search runs,
// and calls_ logs stops and quit-timer arms. Fncts::AinitProg decides whether a change is stored
// or only checked against Settings with an error report.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(SettingsView)

namespace {

// The one date every Settings here takes as today, so defaultsWith(kToday, ...) matches the
// defaults init builds.
const QDateTime kToday(QDate(2026, 5, 1), QTime(8, 0, 0));

// The exact text of the error dialog a start-up check shows; the detail names the setting, its
// stored value and the control's differing value.
QString report(const QString& detail) {
    return QStringLiteral("Error ! Please contact the authors.\n") + detail;
}

// The colour of the window at a point of a control, as the screen would show it.
QColor shownAt(WinPrefs& window, QWidget* control, QPoint at) {
    // grab renders the whole window, so a partly transparent square shows blended with what lies
    // behind it; mapTo turns the control's point into window coordinates.
    return window.grab().toImage().pixelColor(control->mapTo(&window, at));
}

} // namespace

class TestWinPrefs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void slidersStandBelowTheirLabels();
    void windowSettings();
    void tabOrder();
    void changes_data();
    void changes();
    void startupChecks_data();
    void startupChecks();
    void timeFieldTyping_data();
    void timeFieldTyping();
    void previewPicture_data();
    void previewPicture();
    void previewColours_data();
    void previewColours();
    void opacityChangesThePreviews();
    void escapeStopsASearch_data();
    void escapeStopsASearch();
    void closeRequest_data();
    void closeRequest();
    void closeButtonOnlyHides();
    void labelSetAndActivation();
    void validatedQuitClosesTheWindow();

private:
    // Every slot reaches the same window through Preferences, which builds it once.
    WinPrefs& window() { return prefs_->Window(); }
    // The plain texts of every dialog the services double was asked to show.
    QStringList reportsShown() const {
        const auto texts = doubles_->dialogs.plainTexts();
        return QStringList(texts.begin(), texts.end());
    }

    std::unique_ptr<TestServices> doubles_;
    std::unique_ptr<Settings> app_;
    std::unique_ptr<QWidget> winMain_;
    std::unique_ptr<prefs::Preferences> prefs_;
    // What the window asked of the main window.
    QList<int> restarts_;
    // Answered by the RechEnCours hook; the StopSearch hook sets it back to false.
    bool searchRunning_ = false;
    QStringList calls_;
};

// A started program with no preferences file: the defaults, and every change stored.
void TestWinPrefs::init() {
    // The previous services double is destroyed before the new one is made, so two never exist at
    // once.
    doubles_.reset();
    doubles_ = std::make_unique<TestServices>();
    app_ = std::make_unique<Settings>();
    app_->DateDuJour = kToday;
    // The scale the preview squares are drawn at; previewPicture and previewColours change it.
    app_->EcrFdpi = 1;
    winMain_ = std::make_unique<QWidget>();
    winMain_->setFixedSize(371, 410);
    restarts_.clear();
    calls_.clear();
    searchRunning_ = false;
    prefs::WinPrefsHooks hooks;
    // Records the level the window asks the board to be redrawn at.
    hooks.L_ThreadAffCarre = [this](int level) { restarts_.append(level); };
    hooks.RechEnCours = [this] { return searchRunning_; };
    hooks.StopSearch = [this] {
        // Logs the stop together with the number of sounds played so far, so a sound that should
        // precede the stop shows in the entry.
        calls_.append(QStringLiteral("stop, played %1").arg(doubles_->sound.playCount()));
        searchRunning_ = false;
    };
    hooks.ArmTimerQuit = [this] { calls_.append(QStringLiteral("TimerQuit")); };
    // Module-wide values are reset before the window is built, so no earlier slot's state leaks
    // in; cleanup resets them again.
    Fncts::ResetModuleValues();
    prefs_ = std::make_unique<prefs::Preferences>(*app_, hooks);
    // With no preferences file, PrefsCharger must still report 1 and leave the defaults in place.
    QCOMPARE(int(prefs_->PrefsCharger(winMain_.get())), 1);
    // From here on, start-up counts as finished, so each control change is stored into Settings.
    Fncts::AinitProg = true;
}

void TestWinPrefs::cleanup() {
    // Destroyed in reverse order of making: Preferences first, then the main widget it was loaded
    // with, then the doubles.
    prefs_.reset();
    winMain_.reset();
    doubles_.reset();
    Fncts::ResetModuleValues();
}

void TestWinPrefs::controlsAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    // The volume slider's tooltip is its value, here the default 60.
    QTest::addRow("volume slider") << "SliderVol"
                                   << ""
                                   << "60";
    QTest::addRow("volume label") << "StaticTextVol"
                                  << "Volume :"
                                  << "";
    QTest::addRow("hint label") << "StaticTextAide"
                                << "Afficher :"
                                << "";
    QTest::addRow("auto-save") << "CheckBoxSauvPart"
                               << "Sauvegarde auto"
                               << "";
    QTest::addRow("alerts") << "CheckBoxDiagAlert"
                            << "Afficher les alertes"
                            << "";
    // The default Transp is 195, so the shown opacity is 255 - 195 = 60, and 60 * 100 / 255 = 23.5
    // rounds to 24%.
    QTest::addRow("opacity slider") << "SliderTransp"
                                    << ""
                                    << "24%";
    QTest::addRow("opacity label") << "StaticTextTransp"
                                   << "Opacité :"
                                   << "";
    QTest::addRow("time field") << "EditFieldTpsCalcul"
                                << "60"
                                << "temps de calcul octroyé en 60è de sec (défaut : 60/60è = 1 s)";
    // The six preview squares carry neither text nor tooltip.
    for (const char* square : {"Canvas3c", "Canvas3b", "Canvas3a", "Canvas2a", "Canvas2b", "Canvas1a"})
        QTest::addRow("%s", square) << square << ""
                                    << "";
    QTest::addRow("exit counts") << "CheckBoxAffNbDir"
                                 << "Nb de directions"
                                 << "";
    QTest::addRow("update check") << "CheckBoxAutoUpdt"
                                  << "Vérif auto mises à jour"
                                  << "";
    // The UI-blocking label and its cover each hold a single space.
    QTest::addRow("UI-blocking label") << "LabBlockUI"
                                       << " "
                                       << "";
    QTest::addRow("its cover") << "LabBlockUI1"
                               << " "
                               << "";
    QTest::addRow("hint levels") << "RadGrpAide"
                                 << ""
                                 << "";
}

void TestWinPrefs::controlsAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    // Only direct children count, and exactly one must carry the name, so a duplicate or a control
    // nested inside another widget fails.
    const QList<QWidget*> found = window().findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QCOMPARE(found.size(), 1);
    QWidget* control = found.first();
    QCOMPARE(control->toolTip(), toolTip);
    // Controls that are not a label, check box or line edit compare as empty text.
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(control)) shown = label->text();
    if (auto* box = qobject_cast<QCheckBox*>(control)) shown = box->text();
    if (auto* field = qobject_cast<QLineEdit*>(control)) shown = field->text();
    QCOMPARE(shown, text);
}

// The opening lowers every slider 2 pixels (Fncts::DecPosCtrl, as each window's opening does), so it
// stands that much below the label that names it.
void TestWinPrefs::slidersStandBelowTheirLabels() {
    WinPrefs& w = window();
    QCOMPARE(w.SliderVol()->y() - w.findChild<QLabel*>(QStringLiteral("StaticTextVol"))->y(), 2);
    QCOMPARE(w.SliderTransp()->y() - w.findChild<QLabel*>(QStringLiteral("StaticTextTransp"))->y(), 2);
}

void TestWinPrefs::windowSettings() {
    WinPrefs& w = window();
    QCOMPARE(w.windowTitle(), QStringLiteral("Préférences"));
    // Equal minimum and maximum sizes make the window fixed in size.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.windowType(), Qt::Tool);
    QCOMPARE(w.SliderVol()->minimum(), 0);
    QCOMPARE(w.SliderVol()->maximum(), 100);
    // The opacity slider starts at 20, so Transp set through it never exceeds 255 - 20 = 235.
    QCOMPARE(w.SliderTransp()->minimum(), 20);
    QCOMPARE(w.SliderTransp()->maximum(), 255);
    for (QSlider* slider : {w.SliderVol(), w.SliderTransp()}) {
        QCOMPARE(slider->pageStep(), 20);
        QCOMPARE(slider->singleStep(), 1);
        QVERIFY(slider->hasTracking());
    }
    QCOMPARE(w.EditFieldTpsCalcul()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The four captions are levels 0 to 3, in the order of RadGrpAide's button indexes.
    const QStringList captions{"Aucune aide", "Coups possibles", "Coups bloquants", "Coups gagnants"};
    QCOMPARE(w.RadGrpAide()->count(), 4);
    for (int i = 0; i < 4; ++i) QCOMPARE(w.RadGrpAide()->button(i)->text(), captions[i]);
    // The time field shows black on white while it takes input, and looks different while disabled.
    QLineEdit* field = w.EditFieldTpsCalcul();
    w.RadGrpAide()->setSelectedIndex(3);
    QCOMPARE(field->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    QCOMPARE(field->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    const QImage enabled = field->grab().toImage();
    w.RadGrpAide()->setSelectedIndex(1);
    QVERIFY(field->grab().toImage() != enabled);
    // Built once: the window handed out later is the same one.
    QCOMPARE(&prefs_->Window(), &w);
}

void TestWinPrefs::tabOrder() {
    WinPrefs& w = window();
    // The time field takes the focus only while it is enabled, at "Coups gagnants".
    w.RadGrpAide()->setSelectedIndex(3);
    w.show();
    // The window must be active before key clicks can move the focus.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.SliderVol()->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    // Eight Tab presses visit the eight stops and wrap back to the first one.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A radio button takes the focus on behalf of its group, so the group's name stands for
        // it.
        order << (qobject_cast<QRadioButton*>(focus) ? focus->parentWidget()->objectName()
                                                     : focus->objectName());
    }
    QCOMPARE(order, (QStringList{"SliderVol", "CheckBoxSauvPart", "CheckBoxDiagAlert", "SliderTransp",
                                 "EditFieldTpsCalcul", "CheckBoxAffNbDir", "CheckBoxAutoUpdt", "RadGrpAide",
                                 "SliderVol"}));
}

void TestWinPrefs::changes_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("searching");
    QTest::addColumn<Action>("change");
    QTest::addColumn<SettingsView>("settings");
    QTest::addColumn<QList<int>>("restarts");
    // The expected settings are the defaults for kToday plus the row's changes.
    const auto settings = [](const std::function<void(SettingsView&)>& change) {
        return defaultsWith(kToday, change);
    };
    // The slider value is inverted into Transp: slider 20 stores 235, 128 stores 127, and 255
    // stores 0.
    const auto opacity = [](int value) {
        return Action([value](WinPrefs& w) { w.SliderTransp()->setValue(value); });
    };
    const auto level = [](int index) {
        return Action([index](WinPrefs& w) { w.RadGrpAide()->setSelectedIndex(index); });
    };
    const auto exitCounts = Action([](WinPrefs& w) { w.CheckBoxAffNbDir()->setChecked(true); });

    // A volume change asks for no board redraw.
    QTest::addRow("volume 0") << 1 << false << Action([](WinPrefs& w) { w.SliderVol()->setValue(0); })
                              << settings([](SettingsView& v) { v.VolSons = 0; }) << QList<int>{};
    // An opacity change redraws the board at the current level, but not at level 0 and not during
    // a search.
    QTest::addRow("opacity 20") << 1 << false << opacity(20)
                                << settings([](SettingsView& v) { v.Transp = 235; }) << QList<int>{1};
    // Rows that start at a level other than the default 1 expect that level in Aide too, as
    // selecting it is itself stored.
    QTest::addRow("opacity 255") << 2 << false << opacity(255) << settings([](SettingsView& v) {
        v.Transp = 0;
        v.Aide = 2;
    }) << QList<int>{2};
    QTest::addRow("opacity at level 0 redraws no board")
        << 0 << false << opacity(128) << settings([](SettingsView& v) {
               v.Transp = 127;
               v.Aide = 0;
           })
        << QList<int>{};
    QTest::addRow("opacity during a search") << 3 << true << opacity(128) << settings([](SettingsView& v) {
        v.Transp = 127;
        v.Aide = 3;
    }) << QList<int>{};
    // A hint-level change redraws at the new level, even level 0, unless a search is running.
    QTest::addRow("hint level 3") << 1 << false << level(3) << settings([](SettingsView& v) { v.Aide = 3; })
                                  << QList<int>{3};
    QTest::addRow("hint level 0") << 2 << false << level(0) << settings([](SettingsView& v) { v.Aide = 0; })
                                  << QList<int>{0};
    QTest::addRow("hint level during a search")
        << 1 << true << level(2) << settings([](SettingsView& v) { v.Aide = 2; }) << QList<int>{};
    // Turning on exit counts redraws even at level 0, but not during a search.
    QTest::addRow("exit counts at level 0") << 0 << false << exitCounts << settings([](SettingsView& v) {
        v.AffNbDir = true;
        v.Aide = 0;
    }) << QList<int>{0};
    QTest::addRow("exit counts during a search")
        << 1 << true << exitCounts << settings([](SettingsView& v) { v.AffNbDir = true; }) << QList<int>{};
    QTest::addRow("check boxes") << 1 << false << Action([](WinPrefs& w) {
        w.CheckBoxSauvPart()->setChecked(false);
        w.CheckBoxDiagAlert()->setChecked(false);
        w.CheckBoxAutoUpdt()->setChecked(true);
    }) << settings([](SettingsView& v) {
        v.SauvPart = false;
        v.DiagAlert = false;
        v.AutoCheckUpdt = true;
    }) << QList<int>{};
    // Runs at level 3, the only level at which the time field is enabled.
    QTest::addRow("calculation time") << 3 << false << Action([](WinPrefs& w) {
        w.EditFieldTpsCalcul()->setText("250");
    }) << settings([](SettingsView& v) {
        v.TpsCalcul = 250;
        v.Aide = 3;
    }) << QList<int>{};
    // Clearing the field stores 0, and the field then shows 0.
    QTest::addRow("calculation time emptied") << 3 << false << Action([](WinPrefs& w) {
        w.EditFieldTpsCalcul()->clear();
    }) << settings([](SettingsView& v) {
        v.TpsCalcul = 0;
        v.Aide = 3;
    }) << QList<int>{};
}

void TestWinPrefs::changes() {
    QFETCH(int, level);
    QFETCH(bool, searching);
    QFETCH(Action, change);
    QFETCH(SettingsView, settings);
    QFETCH(QList<int>, restarts);
    WinPrefs& w = window();
    // Selecting the starting level is itself a change, so restarts_ is cleared after it and only
    // the row's own change is measured.
    w.RadGrpAide()->setSelectedIndex(level);
    restarts_.clear();
    searchRunning_ = searching;

    change(w);

    QCOMPARE(describe(viewOf(*app_)), describe(settings));
    QCOMPARE(restarts_, restarts);
    QVERIFY(reportsShown().isEmpty());
    // The controls' side effects, in every case.
    QCOMPARE(w.EditFieldTpsCalcul()->isEnabled(), settings.Aide == 3);
    QCOMPARE(w.EditFieldTpsCalcul()->text(), QString::number(settings.TpsCalcul));
    QCOMPARE(w.SliderVol()->toolTip(), QString::number(settings.VolSons));
    // The opacity tooltip shows the slider value as a percentage: Transp 235 gives 255 - 235 = 20,
    // and 20 * 100 / 255 = 7.8 rounds to 8%.
    const int shownOpacity = 255 - settings.Transp;
    QCOMPARE(w.SliderTransp()->toolTip(), QString::number(qRound(shownOpacity * 100.0 / 255)) + "%");
    // Every sound in kVolumeSounds takes the stored volume.
    for (const QString& name : prefs::kVolumeSounds)
        QCOMPARE(doubles_->sound.sound(name)->volume(), settings.VolSons);
    // Changing controls plays no sound.
    QCOMPARE(doubles_->sound.playCount(), 0);
}

void TestWinPrefs::startupChecks_data() {
    QTest::addColumn<Action>("change");
    QTest::addColumn<QString>("detail");
    // The slider clamps 150 to its maximum of 100, so the check compares 100 with the stored 60.
    QTest::addRow("volume beyond the slider")
        << Action([](WinPrefs& w) { w.SliderVol()->setValue(150); }) << "VolSons = 60 \u2260 100";
    // Slider 20 means Transp 235, against the stored 195.
    QTest::addRow("opacity") << Action([](WinPrefs& w) { w.SliderTransp()->setValue(20); })
                             << "Transp = 195 \u2260 235";
    QTest::addRow("auto-save") << Action([](WinPrefs& w) { w.CheckBoxSauvPart()->setChecked(false); })
                               << "SauvPart = True \u2260 False";
    QTest::addRow("alerts") << Action([](WinPrefs& w) { w.CheckBoxDiagAlert()->setChecked(false); })
                            << "DiagAlert = True \u2260 False";
    QTest::addRow("exit counts") << Action([](WinPrefs& w) { w.CheckBoxAffNbDir()->setChecked(true); })
                                 << "AffNbDir = False \u2260 True";
    QTest::addRow("update check") << Action([](WinPrefs& w) { w.CheckBoxAutoUpdt()->setChecked(true); })
                                  << "AutoCheckUpdt = False \u2260 True";
    QTest::addRow("hint level") << Action([](WinPrefs& w) { w.RadGrpAide()->setSelectedIndex(3); })
                                << "Aide = 1 \u2260 3";
    // The field is compared as a number but reported as typed: 007 differs from 60, while 060
    // equals it and reports nothing.
    QTest::addRow("calculation time")
        << Action([](WinPrefs& w) { w.EditFieldTpsCalcul()->setText("007"); }) << "TpsCalcul = 60 \u2260 007";
    // The emptied field stays empty, so nothing follows the sign in the report.
    QTest::addRow("emptied calculation time stays empty")
        << Action([](WinPrefs& w) { w.EditFieldTpsCalcul()->clear(); }) << "TpsCalcul = 60 \u2260 ";
    QTest::addRow("same value as a number agrees")
        << Action([](WinPrefs& w) { w.EditFieldTpsCalcul()->setText("060"); }) << "";
}

// Before start-up has finished (and after the quit) a change is only checked, never stored.
void TestWinPrefs::startupChecks() {
    QFETCH(Action, change);
    QFETCH(QString, detail);
    Fncts::AinitProg = false;
    // Settings are captured before the change, so any store at all fails the comparison.
    const QString before = describe(viewOf(*app_));
    change(window());
    QCOMPARE(describe(viewOf(*app_)), before);
    // One report when the values differ, none when they agree.
    QCOMPARE(reportsShown(), detail.isEmpty() ? QStringList() : QStringList{report(detail)});
    QVERIFY(restarts_.isEmpty());
}

void TestWinPrefs::timeFieldTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // At most four digits are kept, so the fifth key is refused.
    QTest::addRow("four digits at most") << "65535"
                                         << "6553";
    // Letters, signs and dots are refused.
    QTest::addRow("digits only") << "1a2-3.4"
                                 << "1234";
    // A digit from another script is refused too.
    QTest::addRow("no other script's digits") << "1\u0663"
                                              << "1";
}

void TestWinPrefs::timeFieldTyping() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLineEdit* field = window().EditFieldTpsCalcul();
    // Level 3 first, so the field is enabled and takes keys.
    window().RadGrpAide()->setSelectedIndex(3);
    field->selectAll();
    // Clearing the whole field leaves 0 in it, as in the changes rows.
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("0"));
    // Selecting all makes the first typed key replace that 0.
    field->selectAll();
    for (const QChar c : typed) {
        // Each character is sent as a key press carrying only its text, so the field's own input
        // filter decides, not a key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
    QCOMPARE(field->text(), shown);
    // Each accepted key is stored at once, so the stored time equals the number shown.
    QCOMPARE(int(app_->TpsCalcul), shown.toInt());
}

void TestWinPrefs::previewPicture_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("transp");
    QTest::addRow("opaque, scale 1") << 1 << 0;
    // 235 is the faintest the slider allows (255 - 20), while 255 can only come from an edited
    // file.
    QTest::addRow("faintest the slider allows") << 1 << 235;
    QTest::addRow("invisible, from an edited file") << 1 << 255;
    QTest::addRow("scale 2") << 2 << 195;
    QTest::addRow("scale 2, opaque") << 2 << 0;
}

void TestWinPrefs::previewPicture() {
    QFETCH(int, scale);
    QFETCH(int, transp);
    app_->EcrFdpi = static_cast<std::int8_t>(scale);
    app_->Transp = static_cast<std::uint8_t>(transp);
    // EcrFdpi and Transp set just above decide the drawing, so no window update is needed first.
    const QImage square = window().DessPtitCarre(QColor(0xFF8000));
    QCOMPARE(square.size(), QSize(16 * scale, 16 * scale));
    // Dots per meter times 0.0254 gives dots per inch: 72 at scale 1 and 144 at scale 2.
    QCOMPARE(qRound(square.dotsPerMeterX() * 0.0254), 72 * scale);
    QCOMPARE(qRound(square.dotsPerMeterY() * 0.0254), 72 * scale);
    const QColor centre = square.pixelColor(8 * scale, 8 * scale);
    // The square's alpha is 255 - Transp: 255 at Transp 0 and 0 at Transp 255.
    QCOMPARE(centre.alpha(), 255 - transp);
    // At alpha 0 nothing shows, so the colour is not checked.
    if (transp < 255) QCOMPARE(centre.rgb(), QColor(0xFF8000).rgb());
    // Outside the rounded corner nothing is drawn; at scale 1 the corner pixel is only partly outside
    // the curve, so its edge is softened rather than empty.
    for (const QPoint corner : {QPoint(0, 0), QPoint(16 * scale - 1, 16 * scale - 1)}) {
        const int alpha = square.pixelColor(corner).alpha();
        // At scale 2 both corners must be fully transparent; at scale 1 a corner may keep at most
        // a quarter of the centre's alpha.
        if (scale == 2)
            QCOMPARE(alpha, 0);
        else
            QVERIFY2(alpha * 4 <= centre.alpha(), qPrintable(QString::number(alpha)));
    }
}

void TestWinPrefs::previewColours_data() {
    QTest::addColumn<QString>("square");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("scale");
    // Beside "Coups possibles", "Coups bloquants" and "Coups gagnants": the colours each level can put
    // on a cell.
    QTest::addRow("Canvas1a") << "Canvas1a" << QColor(0x0000FF) << 1;
    QTest::addRow("Canvas2a") << "Canvas2a" << QColor(0x0000FF) << 1;
    QTest::addRow("Canvas2b") << "Canvas2b" << QColor(0xFF8000) << 1;
    QTest::addRow("Canvas3a") << "Canvas3a" << QColor(0x0000FF) << 1;
    QTest::addRow("Canvas3b") << "Canvas3b" << QColor(0xFF8000) << 1;
    QTest::addRow("Canvas3c") << "Canvas3c" << QColor(0x5FB806) << 1;
    // At scale 2 the larger picture still fits the same 16 by 16 canvas.
    QTest::addRow("Canvas3c, scale 2") << "Canvas3c" << QColor(0x5FB806) << 2;
}

// Each square paints its own colour, opaque at the opacity slider's top, scaled to the whole canvas.
void TestWinPrefs::previewColours() {
    QFETCH(QString, square);
    QFETCH(QColor, colour);
    QFETCH(int, scale);
    WinPrefs& w = window();
    // Transp 0 makes the squares opaque, so the window's pixel equals the square's colour exactly.
    app_->Transp = 0;
    app_->EcrFdpi = static_cast<std::int8_t>(scale);
    auto* canvas = w.findChild<QWidget*>(square);
    QVERIFY(canvas);
    QCOMPARE(canvas->size(), QSize(16, 16));
    // The centre and a point one pixel in from each edge must show the full colour.
    for (const QPoint inside : {QPoint(8, 8), QPoint(1, 8), QPoint(14, 8), QPoint(8, 1), QPoint(8, 14)})
        QCOMPARE(shownAt(w, canvas, inside), colour);
    // The rounded corners, at the canvas's own corners, let the window show through.
    for (const QPoint corner : {QPoint(0, 0), QPoint(15, 15)}) QVERIFY(shownAt(w, canvas, corner) != colour);
}

void TestWinPrefs::opacityChangesThePreviews() {
    WinPrefs& w = window();
    w.show();
    // Between two squares the window shows through.
    const QColor background = shownAt(w, w.Canvas1a(), {-3, 8});
    // Slider 255 stores Transp 0, so both squares show their own colours unblended.
    w.SliderTransp()->setValue(255);
    QCOMPARE(shownAt(w, w.Canvas1a(), {8, 8}), QColor(0x0000FF));
    QCOMPARE(shownAt(w, w.Canvas3c(), {8, 8}), QColor(0x5FB806));
    // Slider 20 stores Transp 235, so the blue square is faint: neither its own colour nor the
    // background.
    w.SliderTransp()->setValue(20);
    const QColor faint = shownAt(w, w.Canvas1a(), {8, 8});
    QVERIFY2(faint != QColor(0x0000FF) && faint != background, qPrintable(faint.name()));
    // Blue laid over the background raises its blue or lowers its red.
    QVERIFY(faint.blue() > background.blue() || faint.red() < background.red());
    // Transp set directly to 255, which the slider cannot reach, needs RafraichPtitCarre to
    // redraw; the square then shows only the background.
    app_->Transp = 255;
    w.RafraichPtitCarre();
    QCOMPARE(shownAt(w, w.Canvas2b(), {8, 8}), background);
}

void TestWinPrefs::escapeStopsASearch_data() {
    QTest::addColumn<bool>("inTheField");
    QTest::addColumn<bool>("searching");
    // Escape is tried on the window and on the time field, each with and without a running search.
    QTest::addRow("window, search running") << false << true;
    QTest::addRow("time field, search running") << true << true;
    QTest::addRow("window, no search") << false << false;
    QTest::addRow("time field, no search") << true << false;
}

void TestWinPrefs::escapeStopsASearch() {
    QFETCH(bool, inTheField);
    QFETCH(bool, searching);
    WinPrefs& w = window();
    searchRunning_ = searching;
    // Played sounds keep going for 400 ms, so a stop that waits out its sound must take at least
    // that long.
    doubles_->sound.setPlayedSoundsKeepPlaying(true);
    doubles_->sound.setLengthMs(400);
    // The services double's clock, not real time.
    const std::int64_t start = doubles_->clock.microseconds();
    QWidget* target = inTheField ? static_cast<QWidget*>(w.EditFieldTpsCalcul()) : &w;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &escape);

    // Escape is accepted whether or not a search runs, so it does not go on to the parent widget.
    QVERIFY(escape.isAccepted());
    if (!searching) {
        QVERIFY(calls_.isEmpty());
        QCOMPARE(doubles_->sound.playCount(), 0);
        return;
    }
    // One sound had played by the time the stop hook ran, and the stop ran once.
    QCOMPARE(calls_, QStringList{"stop, played 1"});
    QCOMPARE(doubles_->sound.plays().front().name, QStringLiteral("Zoum"));
    // It returned only once the sound had had time to end.
    QVERIFY(doubles_->clock.microseconds() - start >= 400'000);
}

void TestWinPrefs::closeRequest_data() {
    QTest::addColumn<bool>("quitting");
    QTest::addColumn<bool>("validated");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<bool>>("marks");
    // The close button hides the window and emits prefsMarkChanged(false) once, whether or not the
    // quit was validated.
    QTest::addRow("close button hides") << false << false << true << QStringList() << QList<bool>{false};
    QTest::addRow("close button after validation hides")
        << false << true << true << QStringList() << QList<bool>{false};
    // A quit before validation is refused, arms the quit timer and emits no mark.
    QTest::addRow("quit before validation arms the quit timer")
        << true << false << true << QStringList{"TimerQuit"} << QList<bool>{};
    // After validation the quit is not refused, yet the call alone leaves the window visible.
    QTest::addRow("quit after validation lets it close")
        << true << true << false << QStringList() << QList<bool>{false};
}

void TestWinPrefs::closeRequest() {
    QFETCH(bool, quitting);
    QFETCH(bool, validated);
    QFETCH(bool, refused);
    QFETCH(QStringList, calls);
    QFETCH(QList<bool>, marks);
    WinPrefs& w = window();
    w.show();
    // A changed value, so the second show can prove the state was kept.
    w.SliderVol()->setValue(33);
    // DrapOkQuit is the validation the rows name.
    app_->DrapOkQuit = validated;
    // Each signal's first argument is the mark's new value.
    QSignalSpy markSpy(prefs_.get(), &prefs::Preferences::prefsMarkChanged);

    // Event_CancelClosing returns true when it refuses the close.
    QCOMPARE(w.Event_CancelClosing(quitting), refused);
    QCOMPARE(calls_, calls);
    QCOMPARE(w.isVisible(), quitting);
    QList<bool> shown;
    for (const QList<QVariant>& mark : markSpy) shown << mark.at(0).toBool();
    QCOMPARE(shown, marks);
    // Hidden, the window keeps its state and is shown again as it was.
    w.show();
    QCOMPARE(&prefs_->Window(), &w);
    QCOMPARE(w.SliderVol()->value(), 33);
}

void TestWinPrefs::closeButtonOnlyHides() {
    WinPrefs& w = window();
    w.show();
    // close returns false because the close was refused; the window is hidden instead, and no hook
    // is called.
    QVERIFY(!w.close());
    QVERIFY(!w.isVisible());
    QVERIFY(calls_.isEmpty());
}

// The opening made the cover, member 1, and no more; the window's activation when it is shown brings
// back a window that the program remembered to keep in front (CmLabBlockUI).
void TestWinPrefs::labelSetAndActivation() {
    WinPrefs& w = window();
    // LabBlockUI(0) exists, LabBlockUI(1) is the cover made at opening, and LabBlockUI(2) is null.
    QVERIFY(w.LabBlockUI(0));
    QCOMPARE(w.LabBlockUI(1)->objectName(), QStringLiteral("LabBlockUI1"));
    QVERIFY(!w.LabBlockUI(2));
    QWidget remembered;
    // The hidden widget is remembered before the window is shown.
    Fncts::CmLabBlockUI(Fncts::kLabBlockRemember, &remembered);
    w.show();
    // QTRY_VERIFY keeps processing events until the check holds or times out, as the activation
    // follows the show.
    QTRY_VERIFY(remembered.isVisible());
}

// Last: the application's quit leaves the test's application quitting.
void TestWinPrefs::validatedQuitClosesTheWindow() {
    WinPrefs& w = window();
    w.show();
    // Validated, so the quit goes ahead without arming the quit timer.
    app_->DrapOkQuit = true;
    QEvent quit(QEvent::Quit);
    // The Quit event goes to the application, not to the window, and the window hides in answer to
    // it.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    QVERIFY(!w.isVisible());
    QVERIFY(calls_.isEmpty());
}

// QTEST_MAIN makes a QApplication, which the widgets and grabs here need.
QTEST_MAIN(TestWinPrefs)
#include "tst_win_prefs.moc"
