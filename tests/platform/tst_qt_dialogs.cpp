// The Qt dialog presenter: plain text only, empty title, the icon and buttons asked for, the
// button pressed reported back; the file dialogs start where asked and suggest the name given.
#include "platform/qt_services_parts.h"
#include "platform/qt_translations.h"
#include "platform/testing/test_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using platform::DialogButton;
using platform::DialogIcon;

Q_DECLARE_METATYPE(platform::DialogButton)
Q_DECLARE_METATYPE(platform::DialogIcon)

class TestQtDialogs : public QObject {
    Q_OBJECT
private slots:
    void messageBox_data();
    void messageBox();
    void plainBox();
    void fileDialogs_data();
    void fileDialogs();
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
    QTest::addColumn<QString>("press"); // a caption, or "Escape"
    QTest::addColumn<DialogButton>("answer");
    QTest::addRow("action") << ""
                            << "" << DialogIcon::Note << "Oui" << DialogButton::Action;
    QTest::addRow("cancel") << "Annuler"
                            << "Non" << DialogIcon::Question << "Annuler" << DialogButton::Cancel;
    QTest::addRow("alternate") << "Annuler"
                               << "Non" << DialogIcon::Caution << "Non" << DialogButton::Alternate;
    QTest::addRow("escape is cancel") << "Annuler"
                                      << "" << DialogIcon::Stop << "Escape" << DialogButton::Cancel;
    QTest::addRow("no icon") << ""
                             << "" << DialogIcon::None << "Oui" << DialogButton::Action;
}

void TestQtDialogs::messageBox() {
    QFETCH(QString, cancel);
    QFETCH(QString, alternate);
    QFETCH(DialogIcon, icon);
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
        for (QAbstractButton* button : box->buttons())
            if (button->text() == press) button->click();
    });
    platform::QtDialogPresenter presenter;
    QCOMPARE(presenter.showMessage({text, "Oui", cancel, alternate, icon}), answer);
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
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("replaces"); // the dialog asks before replacing an existing file
    QTest::addRow("open, cancelled") << false << "" << "" << false;
    QTest::addRow("open, chosen") << false << "Partie.tessarune" << "Partie.tessarune" << false;
    QTest::addRow("save, cancelled") << true << "" << "" << false;
    QTest::addRow("save, chosen") << true << "Nouvelle.tessarune" << "Nouvelle.tessarune" << false;
    QTest::addRow("save, typed without the extension") << true << "Nouvelle" << "Nouvelle.tessarune" << false;
    QTest::addRow("save, completed name exists") << true << "Partie" << "Partie.tessarune" << true;
}

void TestQtDialogs::fileDialogs() {
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(bool, replaces);
    // A folder of its own per row, holding an existing game only where the row needs one: the save
    // dialog's list may keep an existing file selected behind the typed name (a real user's typing
    // clears it, a test's setText does not), and accepting would then ask to replace it.
    const QString folder = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    if (!save || replaces) QVERIFY(QFile(QDir(folder).filePath("Partie.tessarune")).open(QIODevice::WriteOnly));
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
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
            else box->reject();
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
