// The magic-key chooser: the current key stands first and the others follow in the order Shift,
// Control, Alt; the button pressed gives the key stored; a stored value outside 0..2 still gives
// the three keys and a valid choice.
#include "platform/testing/test_services.h"
#include "shell/touch_magic.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"

#include <QTest>

using platform::DialogButton;

// Registering DialogButton as a metatype lets it be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(platform::DialogButton)

namespace {
// The rows compare these strings with the dialog's captions, so each must match the chooser's
// button text exactly.
const QString kShift = QStringLiteral("\u21E7 Majuscule");
const QString kControl = QStringLiteral("\u2303 Contr\u00F4le");
const QString kAlt = QStringLiteral("\u2325 Alt");
} // namespace

class TestTouchMagic : public QObject {
    Q_OBJECT
private slots:
    void chooser_data();
    void chooser();
};

void TestTouchMagic::chooser_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<DialogButton>("pressed");
    QTest::addColumn<QStringList>("buttons"); // action, cancel, alternate
    QTest::addColumn<int>("result");
    // Each list is a rotation of the keys. For example, with stored 1 the buttons read Control,
    // Alt, Shift, so pressing Cancel (the second button) gives 2.
    const QStringList fromShift{kShift, kControl, kAlt};
    const QStringList fromControl{kControl, kAlt, kShift};
    const QStringList fromAlt{kAlt, kShift, kControl};
    QTest::addRow("Shift kept") << 0 << DialogButton::Action << fromShift << 0;
    QTest::addRow("Shift to Control") << 0 << DialogButton::Cancel << fromShift << 1;
    QTest::addRow("Shift to Alt") << 0 << DialogButton::Alternate << fromShift << 2;
    QTest::addRow("Control kept") << 1 << DialogButton::Action << fromControl << 1;
    QTest::addRow("Control to Alt") << 1 << DialogButton::Cancel << fromControl << 2;
    QTest::addRow("Control to Shift") << 1 << DialogButton::Alternate << fromControl << 0;
    QTest::addRow("Alt kept") << 2 << DialogButton::Action << fromAlt << 2;
    QTest::addRow("Alt to Shift") << 2 << DialogButton::Cancel << fromAlt << 0;
    QTest::addRow("Alt to Control") << 2 << DialogButton::Alternate << fromAlt << 1;
    // With DialogButton::None the stored value is left alone, so the row expects the 2 it started
    // with.
    QTest::addRow("closed without a button") << 2 << DialogButton::None << fromAlt << 2;
    // Any stored value outside 0..2 gets the Shift-first layout, so the buttons map as when Shift
    // is stored.
    QTest::addRow("hand-edited 7, Shift chosen") << 7 << DialogButton::Action << fromShift << 0;
    QTest::addRow("hand-edited -1, Alt chosen") << -1 << DialogButton::Alternate << fromShift << 2;
    QTest::addRow("hand-edited 3, Control chosen") << 3 << DialogButton::Cancel << fromShift << 1;
    // 32767 is the largest std::int16_t, so the cast below keeps it unchanged, and closing the
    // dialog must keep it too.
    QTest::addRow("hand-edited value kept when closed") << 32767 << DialogButton::None << fromShift << 32767;
}

void TestTouchMagic::chooser() {
    QFETCH(int, stored);
    QFETCH(DialogButton, pressed);
    QFETCH(QStringList, buttons);
    QFETCH(int, result);
    platform::testing::TestServices doubles;
    Fncts::DrapMenu = true;
    Settings app;
    app.N_Magic = static_cast<std::int16_t>(stored);
    // This queues the button that the dialog double returns when the chooser shows its message.
    doubles.dialogs.answer(pressed);

    shell::TouchMagic_C(app);

    // Exactly one dialog must appear; a second prompt would fail here.
    QCOMPARE(doubles.dialogs.dialogs().size(), 1u);
    const platform::MessageRequest& shown = doubles.dialogs.dialogs().front().message;
    QCOMPARE(shown.text, QStringLiteral("Veuillez s\u00E9lectionner votre touche Magique,\n"
                                        "(\u2303 Contr\u00F4le = Clic-droit)."));
    // The extra parentheses stop the commas in the list from splitting QCOMPARE's macro arguments.
    QCOMPARE((QStringList{shown.actionCaption, shown.cancelCaption, shown.alternateCaption}), buttons);
    QCOMPARE(shown.icon, platform::DialogIcon::Note);
    // N_Magic is an int16, so it is widened to compare with the int column.
    QCOMPARE(int(app.N_Magic), result);
}

QTEST_MAIN(TestTouchMagic)
#include "tst_touch_magic.moc"
