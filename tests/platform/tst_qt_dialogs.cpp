// The Qt dialog presenter: plain text only, titled "Tessarune", the icon and buttons asked for, the
// button pressed reported back, a close request without a button answered as the request says; the
// file dialogs start where asked and suggest the name given. Once the session ends, open dialogs are
// dismissed without an answer, innermost first, and no new one is shown.
#include "platform/qt_services_parts.h"
#include "platform/qt_translations.h"
#include "platform/session_end.h"
#include "platform/testing/test_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using platform::CloseAnswer;
using platform::DialogButton;
using platform::DialogIcon;
using platform::SessionEnd;

namespace {

enum class Asked { Message, Plain, OpenFile, SaveFile };

} // namespace

Q_DECLARE_METATYPE(platform::CloseAnswer)
Q_DECLARE_METATYPE(platform::DialogButton)
Q_DECLARE_METATYPE(platform::DialogIcon)
Q_DECLARE_METATYPE(Asked)

class TestQtDialogs : public QObject {
    Q_OBJECT
private slots:
    void messageBox_data();
    void messageBox();
    void plainBox();
    void fileDialogs_data();
    void fileDialogs();
    void sessionEnd_data();
    void sessionEnd();
    void sessionEndUnwindsNestedDialogs();
    // Last: the translations stay installed for the rest of the process.
    void frenchCaptions();

private:
    // Runs `check` on the modal dialog once it is up; it must close the dialog. The returned poll
    // stops by itself once it has found one; delete it if the dialog may never come.
    template <typename Dialog> QTimer* whenShown(std::function<void(Dialog*)> check);

    QTemporaryDir dir_{platform::testing::scratchFolder() + QStringLiteral("/qt-dialogs-XXXXXX")};
};

template <typename Dialog> QTimer* TestQtDialogs::whenShown(std::function<void(Dialog*)> check) {
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, check] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            check(dialog);
        }
    });
    poll->start(10);
    return poll;
}

void TestQtDialogs::messageBox_data() {
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<DialogIcon>("icon");
    QTest::addColumn<CloseAnswer>("close");
    QTest::addColumn<QString>(
        "press"); // a caption, "Escape", or "Close" (the window manager's close request)
    QTest::addColumn<DialogButton>("answer");
    const CloseAnswer escape = CloseAnswer::AsEscape;
    const CloseAnswer none = CloseAnswer::NoButton;
    QTest::addRow("action") << ""
                            << "" << DialogIcon::Note << escape << "Oui" << DialogButton::Action;
    QTest::addRow("cancel") << "Annuler"
                            << "Non" << DialogIcon::Question << escape << "Annuler" << DialogButton::Cancel;
    QTest::addRow("alternate") << "Annuler"
                               << "Non" << DialogIcon::Caution << escape << "Non" << DialogButton::Alternate;
    QTest::addRow("escape is cancel") << "Annuler"
                                      << "" << DialogIcon::Stop << escape << "Escape" << DialogButton::Cancel;
    QTest::addRow("no icon") << ""
                             << "" << DialogIcon::None << escape << "Oui" << DialogButton::Action;
    QTest::addRow("closed, as escape: cancel")
        << "Annuler"
        << "Non" << DialogIcon::Question << escape << "Close" << DialogButton::Cancel;
    QTest::addRow("closed, as escape, one button: action")
        << ""
        << "" << DialogIcon::Note << escape << "Close" << DialogButton::Action;
    QTest::addRow("closed, no button") << "Annuler"
                                       << "Non" << DialogIcon::Note << none << "Close" << DialogButton::None;
    QTest::addRow("closed, no button, one button")
        << ""
        << "" << DialogIcon::Note << none << "Close" << DialogButton::None;
    QTest::addRow("no button on close, escape still cancel")
        << "Annuler"
        << "Non" << DialogIcon::Note << none << "Escape" << DialogButton::Cancel;
    QTest::addRow("no button on close, cancel pressed")
        << "Annuler"
        << "Non" << DialogIcon::Note << none << "Annuler" << DialogButton::Cancel;
    QTest::addRow("no button on close, alternate pressed")
        << "Annuler"
        << "Non" << DialogIcon::Note << none << "Non" << DialogButton::Alternate;
}

void TestQtDialogs::messageBox() {
    QFETCH(QString, cancel);
    QFETCH(QString, alternate);
    QFETCH(DialogIcon, icon);
    QFETCH(CloseAnswer, close);
    QFETCH(QString, press);
    QFETCH(DialogButton, answer);
    const QMap<DialogIcon, QMessageBox::Icon> icons{{DialogIcon::None, QMessageBox::NoIcon},
                                                    {DialogIcon::Note, QMessageBox::Information},
                                                    {DialogIcon::Caution, QMessageBox::Warning},
                                                    {DialogIcon::Question, QMessageBox::Question},
                                                    {DialogIcon::Stop, QMessageBox::Critical}};
    const QString text = QStringLiteral("<b>Partie</b> <a href='x'>modifiée</a>\n \nSauver ?");
    QStringList captions;
    bool seen = false;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        seen = true;
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->windowTitle(), QStringLiteral("Tessarune"));
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QCOMPARE(box->icon(), icons[icon]);
        for (QAbstractButton* button : box->buttons()) captions << button->text();
        if (press == "Escape") {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        if (press == "Close") {
            // What the title bar's × sends: a close request, no button pressed.
            box->close();
            return;
        }
        for (QAbstractButton* button : box->buttons())
            if (button->text() == press) button->click();
    });
    platform::QtDialogPresenter presenter;
    QCOMPARE(presenter.showMessage({text, "Oui", cancel, alternate, icon, close}), answer);
    QVERIFY(seen);
    QStringList expected{"Oui"};
    if (!cancel.isEmpty()) expected << cancel;
    if (!alternate.isEmpty()) expected << alternate;
    captions.sort();
    expected.sort();
    QCOMPARE(captions, expected);
}

void TestQtDialogs::plainBox() {
    const QString report = QStringLiteral("Error ! Please contact the authors.\n<i>detail</i>");
    bool seen = false;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        seen = true;
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), report);
        QCOMPARE(box->windowTitle(), QStringLiteral("Tessarune"));
        QCOMPARE(box->buttons().size(), 1);
        box->buttons().front()->click();
    });
    platform::QtDialogPresenter().showPlain(report);
    QVERIFY(seen);
}

void TestQtDialogs::fileDialogs_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed"); // empty: the dialog is cancelled
    QTest::addColumn<bool>("replaces"); // the dialog asks before replacing an existing file
    QTest::addColumn<QString>("chosen");
    QTest::addRow("open, cancelled") << false << "" << false << "";
    QTest::addRow("open, chosen") << false << "Partie.tessarune" << false << "Partie.tessarune";
    QTest::addRow("save, cancelled") << true << "" << false << "";
    QTest::addRow("save, chosen") << true << "Nouvelle.tessarune" << false << "Nouvelle.tessarune";
    QTest::addRow("save, typed without the extension") << true << "Nouvelle" << false << "Nouvelle.tessarune";
    QTest::addRow("save, completed name exists") << true << "Partie" << true << "Partie.tessarune";
}

void TestQtDialogs::fileDialogs() {
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(bool, replaces);
    QFETCH(QString, chosen);
    // A folder of its own per row, holding an existing game only where the row needs one: the save
    // dialog's list may keep an existing file selected behind the typed name (a real user's typing
    // clears it, a test's setText does not), and accepting would then ask to replace it.
    const QString folder = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    if (!save || replaces)
        QVERIFY(QFile(QDir(folder).filePath("Partie.tessarune")).open(QIODevice::WriteOnly));
    // The question before replacing a file is answered "Yes" and noted; without this, an unexpected
    // one would hang the test instead of failing it.
    bool asked = false;
    QTimer* question = nullptr;
    // Checked after the dialog has closed: a failed check inside would leave it open.
    QString title, directory, suggested;
    QStringList filters;
    QFileDialog::AcceptMode mode{};
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        mode = dialog->acceptMode();
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) suggested = name->text();
        if (typed.isEmpty()) {
            dialog->reject();
            return;
        }
        question = whenShown<QMessageBox>([&](QMessageBox* box) {
            asked = true;
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->reject();
        });
        // What the user types in the name field.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(typed);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept checks the chosen name
        if (dialog->isVisible()) dialog->reject();
    });
    platform::QtDialogPresenter presenter;
    const platform::FileRequest request{folder, "Titre", "Doc Tessarune (*.tessarune)", save ? "Partie" : ""};
    const auto answer = save ? presenter.chooseFileToSave(request) : presenter.chooseFileToOpen(request);
    delete question;
    QCOMPARE(title, "Titre");
    QCOMPARE(directory, folder);
    QCOMPARE(filters, QStringList{"Doc Tessarune (*.tessarune)"});
    QCOMPARE(mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(suggested, save ? "Partie" : "");
    if (chosen.isEmpty())
        QVERIFY(!answer);
    else
        QCOMPARE(answer, std::optional<QString>(QDir(folder).filePath(chosen)));
    QCOMPARE(asked, replaces);
}

void TestQtDialogs::sessionEnd_data() {
    QTest::addColumn<Asked>("asked");
    QTest::addColumn<bool>("openWhenItEnds"); // else asked for once it has ended
    for (const auto& [name, asked] : {std::pair{"message box", Asked::Message},
                                      {"report box", Asked::Plain},
                                      {"open dialog", Asked::OpenFile},
                                      {"save dialog", Asked::SaveFile}}) {
        QTest::addRow("%s open", name) << asked << true;
        QTest::addRow("%s asked for afterwards", name) << asked << false;
    }
}

void TestQtDialogs::sessionEnd() {
    QFETCH(Asked, asked);
    QFETCH(bool, openWhenItEnds);
    SessionEnd& session = SessionEnd::instance();
    session.reset();
    const auto ended = qScopeGuard([&] { session.reset(); });
    if (!openWhenItEnds) session.begin();
    bool shown = false;
    bool leftOpen = false;
    int open = 0;
    QTimer* poll = whenShown<QDialog>([&](QDialog* dialog) {
        shown = true;
        open = SessionEnd::openModals();
        if (!session.ending()) session.begin();
        // A dialog left open (or shown when it should not be) is closed, so that the test fails
        // rather than hangs.
        if (dialog->isVisible()) {
            leftOpen = true;
            dialog->reject();
        }
    });

    // The unsaved-game question: its cancel button would answer Cancel, a dismissal answers None.
    platform::QtDialogPresenter presenter;
    const platform::FileRequest request{dir_.path(), "Titre", "Doc Tessarune (*.tessarune)", "Partie"};
    bool noAnswer = true;
    switch (asked) {
    case Asked::Message:
        noAnswer = presenter.showMessage({"Partie ?", "Enregistrer", "Annuler", "Ne pas enregistrer",
                                          DialogIcon::Note}) == DialogButton::None;
        break;
    case Asked::Plain:
        presenter.showPlain("Rapport");
        break;
    case Asked::OpenFile:
        noAnswer = !presenter.chooseFileToOpen(request);
        break;
    case Asked::SaveFile:
        noAnswer = !presenter.chooseFileToSave(request);
        break;
    }
    delete poll;
    QVERIFY(noAnswer);
    QCOMPARE(shown, openWhenItEnds);
    QVERIFY(!leftOpen);
    QCOMPARE(open, openWhenItEnds ? 1 : 0);
    QCOMPARE(SessionEnd::openModals(), 0);
    QVERIFY(session.ending());
}

void TestQtDialogs::sessionEndUnwindsNestedDialogs() {
    SessionEnd& session = SessionEnd::instance();
    session.reset();
    const auto ended = qScopeGuard([&] { session.reset(); });
    platform::QtDialogPresenter presenter;
    int deepest = 0;
    bool leftOpen = false;
    bool innerReturned = false;
    std::optional<QString> innerChosen;
    QTimer* innerPoll = nullptr;
    // A file dialog opened over a waiting question; the session ends while both are open.
    QTimer* outerPoll = whenShown<QMessageBox>([&](QMessageBox* outerBox) {
        innerPoll = whenShown<QFileDialog>([&](QFileDialog* innerDialog) {
            deepest = SessionEnd::openModals();
            session.begin();
            // Left open, they are closed so that the test fails rather than hangs.
            for (QDialog* dialog : {static_cast<QDialog*>(innerDialog), static_cast<QDialog*>(outerBox)}) {
                if (!dialog->isVisible()) continue;
                leftOpen = true;
                dialog->reject();
            }
        });
        innerChosen = presenter.chooseFileToOpen({dir_.path(), "Titre", "", ""});
        innerReturned = true;
    });
    const DialogButton outer = presenter.showMessage({"Partie ?", "Oui", "Annuler", "", DialogIcon::Note});
    delete outerPoll;
    delete innerPoll;
    QCOMPARE(deepest, 2);
    QVERIFY(!leftOpen);
    QVERIFY(innerReturned);
    QVERIFY(!innerChosen);
    QCOMPARE(outer, DialogButton::None);
    QCOMPARE(SessionEnd::openModals(), 0);
}

void TestQtDialogs::frenchCaptions() {
    QVERIFY(!platform::installQtTranslations(dir_.path()));
    QCOMPARE(QMessageBox().addButton(QMessageBox::Cancel)->text(), "Cancel");
    QVERIFY(platform::installQtTranslations());
    QCOMPARE(QMessageBox().addButton(QMessageBox::Cancel)->text(), "Annuler");
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* nameLabel = dialog.findChild<QLabel*>("fileNameLabel");
    QVERIFY(nameLabel);
    QVERIFY2(!nameLabel->text().contains("File name"), qPrintable(nameLabel->text()));
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qt_dialogs.moc"
