// The game window's magic-key chooser: the current key stands first and the others follow in the order Shift,
// Control, Alt; the button pressed gives the key stored; closing the box without a button (the
// title bar's ×) keeps the key, on the scripted presenter and on the real Qt box alike, while Esc
// presses the cancel button; a stored value outside 0..2 still gives the three keys and a valid
// choice.
#include "main_window/win_main.h"
#include "platform/qt_services_parts.h"
#include "platform/testing/test_services.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using platform::DialogButton;

// Registers the button enum with Qt's meta-type system so that it can be a QTest data column and
// be read back with QFETCH.
Q_DECLARE_METATYPE(platform::DialogButton)

namespace {
// The button captions the chooser is expected to show, compared exactly as written against the
// request that was presented.
const QString kShift = QStringLiteral("\u21E7 Majuscule");
const QString kControl = QStringLiteral("\u2303 Contr\u00F4le");
const QString kAlt = QStringLiteral("\u2325 Alt");
} // namespace

class TestTouchMagic : public QObject {
    Q_OBJECT
private slots:
    void chooser_data();
    void chooser();
    void closedOnTheRealBox_data();
    void closedOnTheRealBox();
};

// In every row the stored key's button is the action, the next key in the cycle Shift, Control,
// Alt is the cancel button, and the one after is the alternate. For example, stored 1 (Control)
// shows Control, Alt, Shift, and Cancel stores 2 (Alt).
void TestTouchMagic::chooser_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<DialogButton>("pressed"); // None with "closed": the title bar's ×
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("buttons"); // action, cancel, alternate
    QTest::addColumn<int>("result");
    const QStringList fromShift{kShift, kControl, kAlt};
    const QStringList fromControl{kControl, kAlt, kShift};
    const QStringList fromAlt{kAlt, kShift, kControl};
    QTest::addRow("Shift kept") << 0 << DialogButton::Action << false << fromShift << 0;
    QTest::addRow("Shift to Control") << 0 << DialogButton::Cancel << false << fromShift << 1;
    QTest::addRow("Shift to Alt") << 0 << DialogButton::Alternate << false << fromShift << 2;
    QTest::addRow("Control kept") << 1 << DialogButton::Action << false << fromControl << 1;
    QTest::addRow("Control to Alt") << 1 << DialogButton::Cancel << false << fromControl << 2;
    QTest::addRow("Control to Shift") << 1 << DialogButton::Alternate << false << fromControl << 0;
    QTest::addRow("Alt kept") << 2 << DialogButton::Action << false << fromAlt << 2;
    QTest::addRow("Alt to Shift") << 2 << DialogButton::Cancel << false << fromAlt << 0;
    QTest::addRow("Alt to Control") << 2 << DialogButton::Alternate << false << fromAlt << 1;
    // The scripted presenter answers None without simulating a close, and the stored key still
    // stays as it was.
    QTest::addRow("closed without a button") << 2 << DialogButton::None << false << fromAlt << 2;
    QTest::addRow("Alt kept when closed with the title bar")
        << 2 << DialogButton::None << true << fromAlt << 2;
    QTest::addRow("Shift kept when closed with the title bar")
        << 0 << DialogButton::None << true << fromShift << 0;
    QTest::addRow("Control kept when closed with the title bar")
        << 1 << DialogButton::None << true << fromControl << 1;
    // An out-of-range stored value orders the buttons from Shift, so each button maps to its own
    // key: 7 with Action gives 0, and -1 with Alternate gives 2.
    QTest::addRow("hand-edited 7, Shift chosen") << 7 << DialogButton::Action << false << fromShift << 0;
    QTest::addRow("hand-edited -1, Alt chosen") << -1 << DialogButton::Alternate << false << fromShift << 2;
    QTest::addRow("hand-edited 3, Control chosen") << 3 << DialogButton::Cancel << false << fromShift << 1;
    // 32767 is the largest value N_Magic's int16 can hold. Closing the box leaves even this
    // out-of-range value untouched.
    QTest::addRow("hand-edited value kept when closed")
        << 32767 << DialogButton::None << false << fromShift << 32767;
    QTest::addRow("hand-edited value kept when closed with the title bar")
        << 7 << DialogButton::None << true << fromShift << 7;
}

void TestTouchMagic::chooser() {
    QFETCH(int, stored);
    QFETCH(DialogButton, pressed);
    QFETCH(bool, closed);
    QFETCH(QStringList, buttons);
    QFETCH(int, result);
    platform::testing::TestServices doubles;
    Fncts::DrapMenu = true;
    Settings app;
    app.N_Magic = static_cast<std::int16_t>(stored);
    // The answer is queued before TouchMagic_C runs, so the scripted presenter returns it when the
    // box is shown, and the call never waits for input.
    if (closed)
        doubles.dialogs.answerClose();
    else
        doubles.dialogs.answer(pressed);
    WinMain window(app, {});

    window.TouchMagic_C();

    // Exactly one box is recorded, so a single call asks only once, whatever the answer was.
    QCOMPARE(doubles.dialogs.dialogs().size(), 1u);
    const platform::MessageRequest& shown = doubles.dialogs.dialogs().front().message;
    QCOMPARE(shown.text, QStringLiteral("Veuillez s\u00E9lectionner votre touche Magique,\n"
                                        "(\u2303 Contr\u00F4le = Clic-droit)."));
    QCOMPARE((QStringList{shown.actionCaption, shown.cancelCaption, shown.alternateCaption}), buttons);
    QCOMPARE(shown.icon, platform::DialogIcon::Note);
    // N_Magic is an int16, so it is widened to int before the comparison.
    QCOMPARE(int(app.N_Magic), result);
}

// On the real box, a close request keeps the stored key, while Esc triggers the cancel button,
// which is the next key in the cycle: Alt (2) becomes Shift (0), and Control (1) becomes Alt (2).
void TestTouchMagic::closedOnTheRealBox_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("how"); // "Close": the window manager's close request; "Escape": the key
    QTest::addColumn<int>("result");
    QTest::addRow("Alt, closed: still Alt") << 2 << "Close" << 2;
    QTest::addRow("Shift, closed: still Shift") << 0 << "Close" << 0;
    QTest::addRow("Alt, Esc: the cancel button, Shift") << 2 << "Escape" << 0;
    QTest::addRow("Control, Esc: the cancel button, Alt") << 1 << "Escape" << 2;
}

void TestTouchMagic::closedOnTheRealBox() {
    QFETCH(int, stored);
    QFETCH(QString, how);
    QFETCH(int, result);
    platform::testing::TestServices doubles;
    platform::QtDialogPresenter qtDialogs;
    // Only the dialogs entry of the test services is swapped for the Qt presenter, so a real
    // QMessageBox appears while every other service stays a test double.
    platform::Services withQtDialogs = doubles.set();
    withQtDialogs.dialogs = &qtDialogs;
    const platform::ServicesScope scope(withQtDialogs);
    Fncts::DrapMenu = true;
    Settings app;
    app.N_Magic = static_cast<std::int16_t>(stored);
    WinMain window(app, {});

    // TouchMagic_C blocks inside the modal box's own event loop. The timer is started beforehand
    // so that it fires inside that loop and finds the box as the active modal widget.
    QStringList captions;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        // The captions are read before the box is closed, because the box's buttons are no longer
        // examined once it is gone.
        for (const QAbstractButton* button : box->buttons()) captions << button->text();
        if (how == "Escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
        // Should the box still be open, it is closed so that the test fails rather than hangs.
        if (box->isVisible()) box->reject();
    });
    // The timer polls every 10 ms until the box appears. It stops itself on the first tick that
    // finds the box, so it acts on the box only once.
    poll.start(10);

    window.TouchMagic_C();

    QCOMPARE(captions.size(), 3);
    QCOMPARE(int(app.N_Magic), result);
}

QTEST_MAIN(TestTouchMagic)
#include "tst_touch_magic.moc"
