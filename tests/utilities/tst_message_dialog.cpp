// MyDialogBox: how it folds the explanation into the message, which buttons and icon it asks for,
// what it returns (a close without a button too), and how it sets and restores the idle and
// dialog-open flags.
#include "platform/testing/test_services.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using platform::CloseAnswer;
using platform::DialogButton;
using platform::DialogIcon;
using platform::testing::RecordedDialog;

// Registers the enums as metatypes so they can be data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(platform::CloseAnswer)
Q_DECLARE_METATYPE(platform::DialogButton)
Q_DECLARE_METATYPE(platform::DialogIcon)

class TestMessageDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void folding_data();
    void folding();
    void buttonsAndResult_data();
    void buttonsAndResult();
    void closedWithoutAButton_data();
    void closedWithoutAButton();
    void icons_data();
    void icons();
    void flagsDuringAndAfter_data();
    void flagsDuringAndAfter();
    void emptyActionCaptionIsReportedThenShown();
    void parentIsBroughtToTheFront();

private:
    // Recreated for each test; it records every dialog shown and supplies the scripted answer or
    // close.
    std::unique_ptr<platform::testing::TestServices> doubles_;
};

// The previous doubles are destroyed before the next are made, so the two never exist together.
// The module values then return to their start, and DrapMenu is set to idle so each test opens its
// dialog from the idle state.
void TestMessageDialog::init() {
    doubles_.reset();
    doubles_ = std::make_unique<platform::testing::TestServices>();
    Fncts::ResetModuleValues();
    Fncts::DrapMenu = true;
}

// Message and explanation are joined by a line holding one space; an empty part is dropped, both
// empty give a single space, and the text is not read as markup.
void TestMessageDialog::folding_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("shown");
    QTest::addRow("message and explanation") << "Partie modifiée."
                                             << "Sauver ?"
                                             << "Partie modifiée.\n \nSauver ?";
    QTest::addRow("explanation alone") << ""
                                       << "Sauver ?"
                                       << "Sauver ?";
    QTest::addRow("message alone") << "Partie modifiée."
                                   << ""
                                   << "Partie modifiée.";
    QTest::addRow("neither: one blank") << ""
                                        << ""
                                        << " ";
    QTest::addRow("lines kept as they are") << "a\nb"
                                            << "c\nd"
                                            << "a\nb\n \nc\nd";
    QTest::addRow("markup stays text") << "<b>x</b>"
                                       << ""
                                       << "<b>x</b>";
}

void TestMessageDialog::folding() {
    QFETCH(QString, message);
    QFETCH(QString, explanation);
    QFETCH(QString, shown);
    // One action button and no cancel or alternate caption, so only the folded text varies between
    // rows.
    Fncts::MyDialogBox(message, explanation, "OK", "", "", Fncts::kIconNote);
    QCOMPARE(doubles_->dialogs.dialogs().size(), 1u);
    QCOMPARE(doubles_->dialogs.dialogs().front().message.text, shown);
}

// Result codes: 1 for the action button, 2 for cancel, 3 for alternate and 0 for a dialog
// dismissed with no button; captions reach the request unchanged, with an empty caption meaning
// that button is left out.
void TestMessageDialog::buttonsAndResult_data() {
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<DialogButton>("pressed");
    QTest::addColumn<int>("code");
    QTest::addRow("action only, pressed") << ""
                                          << "" << DialogButton::Action << 1;
    QTest::addRow("three buttons, action") << "Annuler"
                                           << "Ne pas sauver" << DialogButton::Action << 1;
    QTest::addRow("three buttons, cancel") << "Annuler"
                                           << "Ne pas sauver" << DialogButton::Cancel << 2;
    QTest::addRow("three buttons, alternate") << "Annuler"
                                              << "Ne pas sauver" << DialogButton::Alternate << 3;
    QTest::addRow("closed another way") << "Annuler"
                                        << "" << DialogButton::None << 0;
}

void TestMessageDialog::buttonsAndResult() {
    QFETCH(QString, cancel);
    QFETCH(QString, alternate);
    QFETCH(DialogButton, pressed);
    QFETCH(int, code);
    // The double reports this button as the one pressed.
    doubles_->dialogs.answer(pressed);
    QCOMPARE(Fncts::MyDialogBox("Question", "", "Sauver", cancel, alternate, Fncts::kIconQuestion), code);
    const auto& request = doubles_->dialogs.dialogs().front().message;
    QCOMPARE(request.actionCaption, QStringLiteral("Sauver"));
    QCOMPARE(request.cancelCaption, cancel);
    QCOMPARE(request.alternateCaption, alternate);
}

void TestMessageDialog::closedWithoutAButton_data() {
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<CloseAnswer>("close");
    QTest::addColumn<int>("code");
    // The unsaved-game prompt and the other boxes: a close is their cancel button, the safe answer.
    QTest::addRow("by default, the cancel button") << "Annuler"
                                                   << "Ne pas sauver" << CloseAnswer::AsEscape << 2;
    QTest::addRow("by default, the only button") << ""
                                                 << "" << CloseAnswer::AsEscape << 1;
    QTest::addRow("asked for, no button") << "Annuler"
                                          << "Ne pas sauver" << CloseAnswer::NoButton << 0;
}

// The default close mode acts like Escape: it answers with the cancel code 2 when a cancel caption
// exists, otherwise with the action code 1. Passing NoButton explicitly makes the same close
// return 0.
void TestMessageDialog::closedWithoutAButton() {
    QFETCH(QString, cancel);
    QFETCH(QString, alternate);
    QFETCH(CloseAnswer, close);
    QFETCH(int, code);
    doubles_->dialogs.answerClose();
    const int answer =
        close == CloseAnswer::AsEscape
            ? Fncts::MyDialogBox("Question", "", "Sauver", cancel, alternate, Fncts::kIconQuestion)
            : Fncts::MyDialogBox("Question", "", "Sauver", cancel, alternate, Fncts::kIconQuestion, nullptr,
                                 true, close);
    QCOMPARE(answer, code);
    // The request records which close mode was asked for.
    QCOMPARE(doubles_->dialogs.dialogs().front().message.close, close);
}

// Kinds 0 to 3 map to the four icons; 5 and -1, outside that range, give no icon.
void TestMessageDialog::icons_data() {
    QTest::addColumn<int>("iconKind");
    QTest::addColumn<DialogIcon>("icon");
    QTest::addRow("0 note") << 0 << DialogIcon::Note;
    QTest::addRow("1 caution") << 1 << DialogIcon::Caution;
    QTest::addRow("2 question") << 2 << DialogIcon::Question;
    QTest::addRow("3 stop") << 3 << DialogIcon::Stop;
    QTest::addRow("5 none") << 5 << DialogIcon::None;
    QTest::addRow("-1 none") << -1 << DialogIcon::None;
}

void TestMessageDialog::icons() {
    QFETCH(int, iconKind);
    QFETCH(DialogIcon, icon);
    Fncts::MyDialogBox("Message", "", "OK", "", "", iconKind);
    QCOMPARE(doubles_->dialogs.dialogs().front().message.icon, icon);
}

void TestMessageDialog::flagsDuringAndAfter_data() {
    QTest::addColumn<bool>("idleBefore");
    QTest::addRow("opened while idle") << true;
    QTest::addRow("opened while a thread runs") << false;
}

// onShow samples both flags while the dialog is up: DrapMenu must be cleared and DrapDiagBox set.
// Afterwards DrapMenu returns to whatever it held before, including false, and DrapDiagBox is
// cleared again.
void TestMessageDialog::flagsDuringAndAfter() {
    QFETCH(bool, idleBefore);
    Fncts::DrapMenu = idleBefore;
    bool idleDuring = true;
    bool dialogOpenDuring = false;
    doubles_->dialogs.onShow = [&](const RecordedDialog&) {
        idleDuring = Fncts::DrapMenu;
        dialogOpenDuring = Fncts::DrapDiagBox;
    };
    QSignalSpy dialogFlag(Fncts::DrapDiagBox.notifier(), &Fncts::FlagSignal::changed);
    doubles_->dialogs.answer(DialogButton::Cancel);
    QCOMPARE(Fncts::MyDialogBox("Message", "", "OK", "Annuler", "", 0), 2);
    QVERIFY(!idleDuring);
    QVERIFY(dialogOpenDuring);
    QCOMPARE(bool(Fncts::DrapMenu), idleBefore);
    QVERIFY(!Fncts::DrapDiagBox);
    // The menu bar hears both changes, so it can disable and enable its items again.
    QCOMPARE(dialogFlag.count(), 2);
}

// An empty action caption first brings up a plain error report, shown while DrapDiagBox is already
// set, and then the requested dialog itself with the caption still empty; the scripted Action
// answer still gives 1.
void TestMessageDialog::emptyActionCaptionIsReportedThenShown() {
    bool dialogOpenAtReport = false;
    doubles_->dialogs.onShow = [&](const RecordedDialog& dialog) {
        if (dialog.kind == RecordedDialog::Kind::Plain) dialogOpenAtReport = Fncts::DrapDiagBox;
    };
    doubles_->dialogs.answer(DialogButton::Action);
    QCOMPARE(Fncts::MyDialogBox("Message", "", "", "", "", 0), 1);
    const auto& dialogs = doubles_->dialogs.dialogs();
    QCOMPARE(dialogs.size(), 2u);
    QCOMPARE(dialogs[0].kind, RecordedDialog::Kind::Plain);
    QCOMPARE(dialogs[0].message.text,
             QStringLiteral("Error !\nPlease contact the authors.\nMy DialogBox, BtnAct = ''"));
    QVERIFY(dialogOpenAtReport);
    QCOMPARE(dialogs[1].kind, RecordedDialog::Kind::Message);
    QVERIFY(dialogs[1].message.actionCaption.isEmpty()); // the platform's own caption
}

// A new QWidget starts hidden, so a visible parent at show time shows that MyDialogBox brought it
// up before opening the dialog.
void TestMessageDialog::parentIsBroughtToTheFront() {
    QWidget parent;
    bool parentVisibleAtShow = false;
    doubles_->dialogs.onShow = [&](const RecordedDialog&) { parentVisibleAtShow = parent.isVisible(); };
    Fncts::MyDialogBox("Message", "", "OK", "", "", 0, &parent);
    QVERIFY(parentVisibleAtShow);
}

QTEST_MAIN(TestMessageDialog)
#include "tst_message_dialog.moc"
