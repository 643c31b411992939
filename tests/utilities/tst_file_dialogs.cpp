// MyDialogLoad and MyDialogSave: the start folder, the suggested name, the answer and the flags.
#include "platform/testing/test_services.h"
#include "utilities/file_dialogs.h"
#include "utilities/module_values.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::testing::RecordedDialog;

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startFolderAndSuggestion_data();
    void startFolderAndSuggestion();
    void answerAndFlags_data();
    void answerAndFlags();

private:
    QString path(const QString& relative) const;

    QTemporaryDir scratch_{platform::testing::scratchFolder() + QStringLiteral("/dialogs-XXXXXX")};
    std::unique_ptr<platform::testing::TestServices> doubles_;
};

// Builds the fixed tree once for every row: the folders X, X/Sub, Docs and Home, and four empty
// files in X. Their names cover a normal extension, no extension, a name that is only an
// extension, and two dots.
void TestFileDialogs::initTestCase() {
    QVERIFY(scratch_.isValid());
    QDir root(scratch_.path());
    for (const char* folder : {"X", "X/Sub", "Docs", "Home"}) QVERIFY(root.mkpath(folder));
    for (const char* file : {"X/Partie.tessarune", "X/NoExt", "X/.tessarune", "X/archive.tar.gz"}) {
        QFile created(root.filePath(file));
        // Opening for writing creates the file empty, and the QFile closes it when it leaves
        // scope.
        QVERIFY(created.open(QIODevice::WriteOnly));
    }
}

void TestFileDialogs::init() {
    // Resetting first destroys the old services before the new ones are built, so two sets never
    // exist at once. Recorded dialogs, queued answers and onShow callbacks therefore never carry
    // over from one row to the next.
    doubles_.reset();
    doubles_ = std::make_unique<platform::testing::TestServices>();
    // Documents and home point inside the scratch tree, so every expected start folder in the rows
    // can be written relative to it.
    doubles_->folders.documents_ = path("Docs");
    doubles_->folders.home_ = path("Home");
    Fncts::ResetModuleValues();
    // Set after the reset, so true is the idle state the dialogs are expected to clear while
    // shown.
    Fncts::DrapMenu = true;
}

// An empty relative path gives a null QString, not the scratch root, so an empty start or expected
// name never turns into the scratch folder itself.
QString TestFileDialogs::path(const QString& relative) const {
    return relative.isEmpty() ? QString() : scratch_.filePath(relative);
}

void TestFileDialogs::startFolderAndSuggestion_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("start"); // relative to the scratch folder; empty: none
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<bool>("documentsExist");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("suggested");

    QTest::addRow("load, none: Documents") << false << ""
                                           << "" << true << "Docs"
                                           << "";
    QTest::addRow("load, none, no Documents: the home folder") << false << ""
                                                               << "" << false << "Home"
                                                               << "";
    QTest::addRow("load, a folder") << false << "X/Sub"
                                    << "" << true << "X/Sub"
                                    << "";
    QTest::addRow("load, a file: its folder") << false << "X/Partie.tessarune"
                                              << "" << true << "X"
                                              << "";
    QTest::addRow("save, none") << true << ""
                                << "" << true << "Docs"
                                << "";
    QTest::addRow("save, none, no Documents: the home folder, never the program's") << true << ""
                                                                                    << "" << false << "Home"
                                                                                    << "";
    QTest::addRow("save, a folder, empty name stays empty") << true << "X/Sub"
                                                            << "" << true << "X/Sub"
                                                            << "";
    QTest::addRow("save, a folder, name unchanged") << true << "X/Sub"
                                                    << "Tessarune Gm.tessarune" << true << "X/Sub"
                                                    << "Tessarune Gm.tessarune";
    QTest::addRow("save, a game file: base name") << true << "X/Partie.tessarune"
                                                  << "" << true << "X"
                                                  << "Partie";
    QTest::addRow("save, a game file, default name kept") << true << "X/Partie.tessarune"
                                                          << "Tessarune Gm.tessarune" << true << "X"
                                                          << "Tessarune Gm.tessarune";
    QTest::addRow("save, a file without extension") << true << "X/NoExt"
                                                    << "" << true << "X"
                                                    << "NoExt";
    QTest::addRow("save, a file named only by its extension") << true << "X/.tessarune"
                                                              << "" << true << "X"
                                                              << ".tessarune";
    QTest::addRow("save, two dots: last extension off") << true << "X/archive.tar.gz"
                                                        << "" << true << "X"
                                                        << "archive.tar";
    // Gone is never created, so the start falls back to Documents while the suggested name still
    // comes from the file.
    QTest::addRow("save, a file whose folder is gone: Documents, its name") << true << "Gone/Partie.tessarune"
                                                                            << "" << true << "Docs"
                                                                            << "Partie";
}

void TestFileDialogs::startFolderAndSuggestion() {
    QFETCH(bool, save);
    QFETCH(QString, start);
    QFETCH(QString, defaultName);
    QFETCH(bool, documentsExist);
    QFETCH(QString, folder);
    QFETCH(QString, suggested);
    // Pointing Documents at a folder that initTestCase never made makes it absent, which forces
    // the home fallback.
    if (!documentsExist) doubles_->folders.documents_ = path("Documents-missing");
    const std::optional<Fncts::FileItem> startItem =
        start.isEmpty() ? std::nullopt : std::optional<Fncts::FileItem>(Fncts::FileItem(path(start)));
    const QString filter = QStringLiteral("Doc Tessarune (*.tessarune)");
    if (save)
        Fncts::MyDialogSave(startItem, "Sauver la partie", filter, defaultName);
    else
        Fncts::MyDialogLoad(startItem, "Charger une partie", filter);

    // Each call must show exactly one dialog. No answer is queued here, so only what was passed to
    // the dialog is checked, not the result.
    QCOMPARE(doubles_->dialogs.dialogs().size(), 1u);
    const RecordedDialog& dialog = doubles_->dialogs.dialogs().front();
    QCOMPARE(dialog.kind, save ? RecordedDialog::Kind::SaveFile : RecordedDialog::Kind::OpenFile);
    QCOMPARE(dialog.file.startFolder, path(folder));
    QCOMPARE(dialog.file.suggestedName, suggested);
    QCOMPARE(dialog.file.title,
             save ? QStringLiteral("Sauver la partie") : QStringLiteral("Charger une partie"));
    QCOMPARE(dialog.file.filter, filter);
}

// An empty chosen path stands for a cancelled dialog. idleBefore false makes the call while
// DrapMenu is already cleared.
void TestFileDialogs::answerAndFlags_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("idleBefore");
    QTest::addColumn<QString>("chosen"); // empty: cancelled
    QTest::addRow("load chosen") << false << true << "X/Partie.tessarune";
    QTest::addRow("load cancelled while a thread runs") << false << false << "";
    // The chosen save target is never created, so the returned item must not depend on the file
    // existing.
    QTest::addRow("save chosen, file not yet there") << true << true << "X/Nouvelle.tessarune";
    QTest::addRow("save cancelled") << true << true << "";
}

void TestFileDialogs::answerAndFlags() {
    QFETCH(bool, save);
    QFETCH(bool, idleBefore);
    QFETCH(QString, chosen);
    Fncts::DrapMenu = idleBefore;
    bool idleDuring = true;
    bool dialogOpenDuring = false;
    // Runs while the dialog is shown and captures both flags at that moment. They start at the
    // opposite of their expected values, so a callback that never runs fails the test.
    doubles_->dialogs.onShow = [&](const RecordedDialog&) {
        idleDuring = Fncts::DrapMenu;
        dialogOpenDuring = Fncts::DrapDiagBox;
    };
    // The answer is queued before the call; nullopt is what a cancelled dialog gives back.
    doubles_->dialogs.answerFile(chosen.isEmpty() ? std::nullopt : std::optional<QString>(path(chosen)));
    const auto result =
        save ? Fncts::MyDialogSave(std::nullopt, "T", "", "") : Fncts::MyDialogLoad(std::nullopt, "T", "");
    // A cancel must return an empty optional, and a choice must return an item for exactly the
    // chosen path.
    if (chosen.isEmpty())
        QVERIFY(!result);
    else
        QCOMPARE(result, std::optional<Fncts::FileItem>(Fncts::FileItem(path(chosen))));
    // While shown, DrapMenu must be cleared and DrapDiagBox set. Afterwards DrapMenu goes back to
    // its value before the call, even when that was false, and DrapDiagBox is cleared, whether the
    // dialog was answered or cancelled.
    QVERIFY(!idleDuring);
    QVERIFY(dialogOpenDuring);
    QCOMPARE(bool(Fncts::DrapMenu), idleBefore);
    QVERIFY(!Fncts::DrapDiagBox);
}

// Uses a QCoreApplication with no window, as the test services only record the dialogs.
QTEST_GUILESS_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
