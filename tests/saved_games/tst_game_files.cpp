// The file commands, the unsaved-game prompt and shell documents, against a fake window and the
// platform doubles: what is asked, what is written, what the game becomes, and what is never lost.
#include "platform/session_end.h"
#include "platform/testing/test_services.h"
#include "saved_games/game_files.h"
#include "saved_games/saved_game_file.h"
#include "tests/doubles/fake_game_window.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <sys/stat.h>

using platform::DialogButton;
using platform::testing::RecordedDialog;

namespace {

using platform::testing::fileContents;

// 500 ms is the length set by Scene through setLengthMs(500). With the 300 ms margin, that makes
// 800000 µs, the least the fake clock can show once a sound has been waited for.
constexpr std::int64_t kSoundWaitUs = (500 + 300) * 1000; // the doubles' sound length plus the margin

// TESSARUNE_FIXTURES_DIR must expand to a string literal, because it is joined to "/" by literal
// concatenation at compile time.
QString fixture(const QString& name) {
    return QStringLiteral(TESSARUNE_FIXTURES_DIR "/") + name + QStringLiteral(".tessarune");
}

// Turns the captions used in scripted answers into the button the dialog double returns; any other
// name maps to None.
DialogButton button(const QString& name) {
    if (name == "Enregistrer") return DialogButton::Action;
    if (name == "Annuler") return DialogButton::Cancel;
    if (name == "Ne pas enregistrer") return DialogButton::Alternate;
    return DialogButton::None;
}

// Everything one command needs: the doubles, the settings, a window holding a started knight 10x10
// game, and a folder of files to choose from; the module values as a new run has them, then idle.
struct Scene {
    // Module values are reset first so that globals left by an earlier test cannot leak into this
    // one. Sounds are set to keep playing, so any command that waits for one has to let the fake
    // clock run for the full 500 ms.
    Scene() {
        Fncts::ResetModuleValues();
        doubles.sound.setPlayedSoundsKeepPlaying(true);
        doubles.sound.setLengthMs(500);
        QDir root(place.path());
        // A folder carrying the game's extension, with a file inside it, lets the tests check that
        // saving onto a folder never removes what it holds.
        root.mkpath("Folder.tessarune/inside");
        QFile::copy(fixture("partial_star10"), path("Game.tessarune"));
        // Upper.TESSARUNE holds a complete knight 6 game under a capitalised extension. Notes.txt
        // holds a valid game under another extension.
        QFile::copy(fixture("complete_knight6"), path("Upper.TESSARUNE"));
        QFile::copy(fixture("bad_two_cells_hold_4"), path("Bad.tessarune"));
        QFile::copy(fixture("empty_star10"), path("Notes.txt"));
        QFile keep(path("Folder.tessarune/inside/keep"));
        keep.open(QIODevice::WriteOnly);
        keep.write("kept");
        ::mkfifo(QFile::encodeName(path("Fifo.tessarune")).constData(), 0600);

        // These calls go straight to the engine rather than through the window's overrides, so
        // win.calls is still empty when a test begins. Mode 2, a full board, the exit counts and
        // three plays give a started game.
        win.jeu.ChgtModeJeu(2);
        win.jeu.InitCarre(true);
        win.jeu.CptNbreDir();
        for (const auto& [r, c] : {std::pair{0, 0}, {1, 2}, {2, 4}}) win.jeu.PlayCell(r, c);
        app.Aide = 2;
        // DrapMenu true means idle, as the tests' idle column shows. AinitProg true means start-up
        // has finished, as documentsHeldDuringStartUp relies on.
        Fncts::DrapMenu = true;
        Fncts::AinitProg = true;
    }
    // Resetting again on destruction keeps this scene's globals out of the next test.
    ~Scene() { Fncts::ResetModuleValues(); }
    // Copying is deleted because win and files hold references into this scene's own members; a
    // copy would point back into the original.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // "" for none; a name relative to the folder otherwise.
    QString path(const QString& name) const { return name.isEmpty() ? QString() : place.filePath(name); }
    // An empty name gives no item at all, which lets shellDocuments pass "no document" from its
    // table.
    std::optional<Fncts::FileItem> item(const QString& name) const {
        if (name.isEmpty()) return std::nullopt;
        return Fncts::FileItem(path(name));
    }
    // Each comma-separated answer queues one button, in order. For file, "-" leaves the file
    // dialog unscripted, "" scripts a cancelled dialog, and any other value scripts that name
    // inside the folder.
    void script(const QString& answers, const QString& file) {
        for (const QString& answer : answers.split(',', Qt::SkipEmptyParts))
            doubles.dialogs.answer(button(answer));
        if (file != "-")
            doubles.dialogs.answerFile(file.isEmpty() ? std::nullopt : std::optional(path(file)));
    }
    // Each dialog shown: a message by its text, a file dialog as "open:" or "save:" and its title.
    QStringList dialogs() const {
        QStringList shown;
        for (const RecordedDialog& dialog : doubles.dialogs.dialogs()) {
            // Message and Plain dialogs both reduce to their text, so the expected lists cannot
            // tell the two kinds apart.
            switch (dialog.kind) {
            case RecordedDialog::Kind::Message:
            case RecordedDialog::Kind::Plain:
                shown << dialog.message.text;
                break;
            case RecordedDialog::Kind::OpenFile:
                shown << "open: " + dialog.file.title;
                break;
            case RecordedDialog::Kind::SaveFile:
                shown << "save: " + dialog.file.title;
                break;
            }
        }
        return shown;
    }
    // The names of the sounds played, in play order.
    QStringList sounds() const {
        QStringList names;
        for (const auto& play : doubles.sound.plays()) names << play.name;
        return names;
    }
    // The current game file relative to the scene folder, such as "Sub/One.tessarune", or an empty
    // string when no file is set.
    QString fichPartie() const {
        return app.FichPartie ? QDir(place.path()).relativeFilePath(app.FichPartie->path()) : QString();
    }

    // Members are initialised in declaration order. The doubles, the folder and the settings
    // therefore exist before win and files, which are built from them.
    platform::testing::TestServices doubles;
    // QTemporaryDir replaces XXXXXX with a unique name and, by default, removes the folder when
    // the scene is destroyed.
    QTemporaryDir place{platform::testing::scratchFolder() + QStringLiteral("/files-XXXXXX")};
    Settings app;
    QStringList calls;
    FakeGameWindow win{calls, doubles.clock};
    savedgames::GameFiles files{app, win};
};

// Expected texts come from Localisation, so the tests follow the message catalogue. File dialogs
// carry the same "save: " and "open: " prefixes that Scene::dialogs adds.
const QString kPrompt = Localisation::Txt_PartieEnCours();
const QString kSave = "save: " + Localisation::Txt_SelectDossSauv();
const QString kOpen = "open: " + Localisation::Txt_SelectFichier();
const QString kReadError = Localisation::Txt_ErreurLectFich();
const QString kWriteError = Localisation::Txt_ErreurEcritFich();
const QString kReplaceImpossible = Localisation::Txt_Rempl_Imposs();
const QString kBusy = Localisation::Txt_OpEnCours();

} // namespace

class TestGameFiles : public QObject {
    Q_OBJECT
private slots:
    void prompt_data();
    void prompt();
    void promptDialogs();
    void promptOnceTheSessionEnds_data();
    void promptOnceTheSessionEnds();
    void commands_data();
    void commands();
    void nextSaveDialogOpensWhereTheLastSaveWent();
    void shellDocuments_data();
    void shellDocuments();
    void documentsHeldDuringStartUp();
};

// In each row, dropped is what DiagSiPartEnCours returns, true meaning the pending action must be
// abandoned. Every row begins with ModifPartie set to true.
void TestGameFiles::prompt_data() {
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("file"); // the save dialog's answer; "-" none scripted
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<bool>("modified");      // ModifPartie afterwards
    QTest::addColumn<QString>("fichPartie"); // afterwards, relative to the folder

    QTest::newRow("not asked") << false << ""
                               << "-" << false << QStringList{} << true << "";
    QTest::newRow("Annuler") << true << "Annuler"
                             << "-" << true << QStringList{kPrompt} << true << "";
    QTest::newRow("Ne pas enregistrer") << true << "Ne pas enregistrer"
                                        << "-" << false << QStringList{kPrompt} << true << "";
    // With no answer scripted, a box closed without a choice acts like "Ne pas enregistrer": the
    // action goes ahead and the game stays marked unsaved.
    QTest::newRow("closed another way") << true << ""
                                        << "-" << false << QStringList{kPrompt} << true << "";
    // An empty file answer scripts a cancelled save dialog, so the action is dropped.
    QTest::newRow("Enregistrer, dialog cancelled") << true << "Enregistrer"
                                                   << "" << true << QStringList{kPrompt, kSave} << true << "";
    QTest::newRow("Enregistrer, saved")
        << true << "Enregistrer"
        << "Saved.tessarune" << false << QStringList{kPrompt, kSave} << false << "Saved.tessarune";
    QTest::newRow("Enregistrer over a saved game: replaced")
        << true << "Enregistrer"
        << "Game.tessarune" << false << QStringList{kPrompt, kSave} << false << "Game.tessarune";
    // Saving onto a folder is refused with kReplaceImpossible and the action is dropped; the test
    // then checks that the file inside the folder survives.
    QTest::newRow("Enregistrer onto a folder: nothing removed")
        << true << "Enregistrer"
        << "Folder.tessarune" << true << QStringList{kPrompt, kSave, kReplaceImpossible} << true << "";
    // The folder Missing does not exist, so the write fails and the game keeps its unsaved mark.
    QTest::newRow("Enregistrer, write fails: the unsaved mark stays")
        << true << "Enregistrer"
        << "Missing/x.tessarune" << true << QStringList{kPrompt, kSave, kWriteError} << true << "";
}

void TestGameFiles::prompt() {
    QFETCH(bool, ask);
    QFETCH(QString, answers);
    QFETCH(QString, file);
    QFETCH(bool, dropped);
    QFETCH(QStringList, dialogs);
    QFETCH(bool, modified);
    QFETCH(QString, fichPartie);

    Scene scene;
    scene.app.ModifPartie = true;
    scene.script(answers, file);
    // A snapshot of the game, used to show that the prompt never changes the board, whatever the
    // answer.
    const engine::SavedGame game = scene.win.jeu.Sauvegarde();

    QCOMPARE(scene.files.DiagSiPartEnCours(ask), dropped);
    QCOMPARE(scene.dialogs(), dialogs);
    // One beep with each message; none with a file dialog.
    const auto messages =
        std::ranges::count_if(dialogs, [](const QString& d) { return !d.startsWith("save: "); });
    QCOMPARE(scene.doubles.beeper.count(), messages);
    QCOMPARE(scene.app.ModifPartie.load(), modified);
    QCOMPARE(scene.fichPartie(), fichPartie);
    // The prompt leaves both the engine and the window untouched: the game equals the snapshot and
    // no window call was made.
    QCOMPARE(scene.win.jeu.Sauvegarde(), game);
    QVERIFY(scene.win.calls.isEmpty());
    QCOMPARE(fileContents(scene.path("Folder.tessarune/inside/keep")), "kept");
    // When a file was named, it is read back and must hold the snapshot. Otherwise Game.tessarune
    // must still match its fixture byte for byte, which covers the folder and failed-write rows.
    if (!fichPartie.isEmpty()) {
        const auto written = savedgames::ReadSavedGameFile(scene.path(fichPartie));
        QCOMPARE(written.game, game);
    } else {
        QCOMPARE(fileContents(scene.path("Game.tessarune")), fileContents(fixture("partial_star10")));
    }
    // The prompt never plays a sound.
    QVERIFY(scene.sounds().isEmpty());
}

// With FichPartie set, the save dialog opens in that file's folder. The prompt's three captions
// and its icon are fixed.
void TestGameFiles::promptDialogs() {
    Scene scene;
    scene.app.FichPartie = Fncts::FileItem(scene.path("Game.tessarune"));
    scene.script("Enregistrer", "");
    scene.files.DiagSiPartEnCours(true);

    const auto& shown = scene.doubles.dialogs.dialogs();
    // There are two dialogs: the prompt, then the save dialog, which is cancelled.
    QCOMPARE(shown.size(), std::size_t{2});
    const platform::MessageRequest& prompt = shown[0].message;
    QCOMPARE(prompt.actionCaption, "Enregistrer");
    QCOMPARE(prompt.cancelCaption, "Annuler");
    QCOMPARE(prompt.alternateCaption, "Ne pas enregistrer");
    QCOMPARE(prompt.icon, platform::DialogIcon::Note);
    const platform::FileRequest& save = shown[1].file;
    QCOMPARE(save.startFolder, scene.place.path());
    QCOMPARE(save.suggestedName, "Tessarune Gm.tessarune");
    QCOMPARE(save.filter, "Doc Tessarune (*.tessarune)");
}

// Whether the session ends before DiagSiPartEnCours is called or while its box is showing, the
// result is the same: the action is dropped.
void TestGameFiles::promptOnceTheSessionEnds_data() {
    QTest::addColumn<bool>("whileAsking"); // else it had ended before
    QTest::addColumn<QStringList>("dialogs");
    QTest::addRow("ended before: nobody asked") << false << QStringList{};
    QTest::addRow("ends while the question waits: dismissed") << true << QStringList{kPrompt};
}

void TestGameFiles::promptOnceTheSessionEnds() {
    QFETCH(bool, whileAsking);
    QFETCH(QStringList, dialogs);
    Scene scene;
    platform::SessionEnd& session = platform::SessionEnd::instance();
    scene.app.ModifPartie = true;
    const engine::SavedGame game = scene.win.jeu.Sauvegarde();
    // In the first case the session ends only as the box is shown, through the onShow hook; in the
    // second it has already ended before the call.
    if (whileAsking)
        // A dismissed box answers as one closed without an answer.
        scene.doubles.dialogs.onShow = [&](const RecordedDialog&) { session.begin(); };
    else
        session.begin();

    // The pending action is dropped, as with "Annuler": the game stays, still unsaved.
    QVERIFY(scene.files.DiagSiPartEnCours(true));
    QCOMPARE(scene.dialogs(), dialogs);
    QVERIFY(scene.app.ModifPartie);
    QCOMPARE(scene.win.jeu.Sauvegarde(), game);
    QVERIFY(scene.win.calls.isEmpty());
}

// The idle column sets DrapMenu and the alert column sets DiagAlert; with alerts off, no prompt is
// shown even for an unsaved game.
void TestGameFiles::commands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("idle");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("sound"); // played and waited for before the exit counts
    QTest::addColumn<int>("mode");      // the game's mode afterwards
    QTest::addColumn<bool>("modifiedAfter");
    QTest::addColumn<QString>("fichPartie");

    // Expected window call sequences. Redisplay always recomputes the exit counts and then calls
    // L_ThreadAffCarre 2 1.
    const QStringList redisplay{"CptNbreDir", "L_ThreadAffCarre 2 1"};
    const QStringList newGame = QStringList{"InitCarre 1"} + redisplay;
    const QStringList loaded = QStringList{"ChgtModeJeu 0", "RestoreGame"} + redisplay;
    // A refused file switches to mode 0 and starts a fresh board, instead of keeping the started
    // game.
    const QStringList refused = QStringList{"ChgtModeJeu 0", "InitCarre 1"} + redisplay;

    // With no prompt, a new game plays Beep3 and waits for it, keeps mode 2, and clears the
    // unsaved mark.
    QTest::newRow("new, no unsaved change: no prompt")
        << "new" << true << false << true << ""
        << "-" << QStringList{} << newGame << "Beep3" << 2 << false << "";
    QTest::newRow("new, alerts off: no prompt")
        << "new" << true << true << false << ""
        << "-" << QStringList{} << newGame << "Beep3" << 2 << false << "";
    QTest::newRow("new, prompt answered Annuler")
        << "new" << true << true << true << "Annuler"
        << "-" << QStringList{kPrompt} << QStringList{} << "" << 2 << true << "";
    QTest::newRow("new, Enregistrer then the dialog cancelled")
        << "new" << true << true << true << "Enregistrer"
        << "" << QStringList{kPrompt, kSave} << QStringList{} << "" << 2 << true << "";
    QTest::newRow("new, Ne pas enregistrer")
        << "new" << true << true << true << "Ne pas enregistrer"
        << "-" << QStringList{kPrompt} << newGame << "Beep3" << 2 << false << "";
    // Even when not idle, the command still reports itself handled, but nothing else happens.
    QTest::newRow("new while not idle: nothing")
        << "new" << false << true << true << ""
        << "-" << QStringList{} << QStringList{} << "" << 2 << true << "";
    QTest::newRow("load a saved game")
        << "load" << true << false << true << ""
        << "Game.tessarune" << QStringList{kOpen} << loaded << "Diapo" << 0 << false << "Game.tessarune";
    QTest::newRow("load, dialog cancelled")
        << "load" << true << false << true << ""
        << "" << QStringList{kOpen} << QStringList{} << "" << 2 << false << "";
    // A refused file shows a read error, plays no sound and leaves FichPartie empty, yet the game
    // ends in mode 0.
    QTest::newRow("load a refused file: a new star 10x10 game")
        << "load" << true << false << true << ""
        << "Bad.tessarune" << QStringList{kOpen, kReadError} << refused << "" << 0 << false << "";
    QTest::newRow("load a FIFO: refused at once")
        << "load" << true << false << true << ""
        << "Fifo.tessarune" << QStringList{kOpen, kReadError} << refused << "" << 0 << false << "";
    QTest::newRow("load, prompt answered Annuler")
        << "load" << true << true << true << "Annuler"
        << "-" << QStringList{kPrompt} << QStringList{} << "" << 2 << true << "";
    QTest::newRow("load while not idle: nothing")
        << "load" << false << false << true << ""
        << "-" << QStringList{} << QStringList{} << "" << 2 << false << "";
    // Saving never asks about unsaved changes, even when the game is marked modified.
    QTest::newRow("save, no prompt") << "save" << true << true << true << ""
                                     << "Saved.tessarune" << QStringList{kSave} << QStringList{} << "" << 2
                                     << false << "Saved.tessarune";
    QTest::newRow("save, dialog cancelled")
        << "save" << true << true << true << ""
        << "" << QStringList{kSave} << QStringList{} << "" << 2 << true << "";
    // Notes.txt is a regular file, so no path beneath it can be written; the result is a write
    // error.
    QTest::newRow("save fails: the unsaved mark stays")
        << "save" << true << true << true << ""
        << "Notes.txt/x.tessarune" << QStringList{kSave, kWriteError} << QStringList{} << "" << 2 << true
        << "";
    QTest::newRow("save onto a FIFO: refused as a write, the unsaved mark stays")
        << "save" << true << true << true << ""
        << "Fifo.tessarune" << QStringList{kSave, kWriteError} << QStringList{} << "" << 2 << true << "";
    QTest::newRow("save onto a folder: Remplacement impossible")
        << "save" << true << true << true << ""
        << "Folder.tessarune" << QStringList{kSave, kReplaceImpossible} << QStringList{} << "" << 2 << true
        << "";
    QTest::newRow("save while not idle: nothing")
        << "save" << false << true << true << ""
        << "-" << QStringList{} << QStringList{} << "" << 2 << true << "";
}

void TestGameFiles::commands() {
    QFETCH(QString, command);
    QFETCH(bool, idle);
    QFETCH(bool, modified);
    QFETCH(bool, alert);
    QFETCH(QString, answers);
    QFETCH(QString, file);
    QFETCH(QStringList, dialogs);
    QFETCH(QStringList, calls);
    QFETCH(QString, sound);
    QFETCH(int, mode);
    QFETCH(bool, modifiedAfter);
    QFETCH(QString, fichPartie);

    Scene scene;
    scene.app.ModifPartie = modified;
    scene.app.DiagAlert = alert;
    Fncts::DrapMenu = idle;
    scene.script(answers, file);
    const engine::SavedGame before = scene.win.jeu.Sauvegarde();

    bool handled = false;
    if (command == "new") handled = scene.files.FichierNouvellePartie_Action();
    if (command == "load") handled = scene.files.FichierChargerPartie_Action();
    if (command == "save") handled = scene.files.FichierSauverPartie_Action();
    // Every row expects the command to report it handled, including the rows where it is not idle.
    QVERIFY(handled);

    QCOMPARE(scene.dialogs(), dialogs);
    QCOMPARE(scene.win.calls, calls);
    QCOMPARE(scene.sounds(), sound.isEmpty() ? QStringList{} : QStringList{sound});
    // The fake window notes the clock when the exit counts are recomputed. A value of at least
    // 800000 µs shows the sound was waited for before that.
    if (!sound.isEmpty()) QVERIFY(scene.win.clockAtCptNbreDir >= kSoundWaitUs);
    QCOMPARE(scene.win.jeu.Mode(), mode);
    QCOMPARE(scene.app.ModifPartie.load(), modifiedAfter);
    QCOMPARE(scene.fichPartie(), fichPartie);
    // The command leaves DrapMenu at the value it had on entry.
    QCOMPARE(static_cast<bool>(Fncts::DrapMenu), idle);
    QCOMPARE(fileContents(scene.path("Folder.tessarune/inside/keep")), "kept");

    if (calls.isEmpty()) QCOMPARE(scene.win.jeu.Sauvegarde(), before);
    // Only the exact new-game sequence checks for an empty board, with a count of 0 and no current
    // cell. The refused sequence starts with ChgtModeJeu, so it is not checked here.
    if (calls == QStringList{"InitCarre 1", "CptNbreDir", "L_ThreadAffCarre 2 1"}) {
        QCOMPARE(scene.win.jeu.Nombre(), 0);
        QCOMPARE(scene.win.jeu.CL(), engine::kNoCell);
    }
    // The loaded game, written back out as text, must match the fixture's bytes.
    if (command == "load" && !fichPartie.isEmpty()) {
        QCOMPARE(savedgames::SavedGameText(scene.win.jeu.Sauvegarde()),
                 fileContents(fixture("partial_star10")));
    }
    // The saved file must hold the text of the game as it was before the command.
    if (command == "save" && !fichPartie.isEmpty()) {
        QCOMPARE(fileContents(scene.path(fichPartie)), savedgames::SavedGameText(before));
    }
}

// The second save dialog opens in Sub, the folder the first save went to. Because it is cancelled,
// FichPartie stays "Sub/One.tessarune".
void TestGameFiles::nextSaveDialogOpensWhereTheLastSaveWent() {
    Scene scene;
    QVERIFY(QDir(scene.place.path()).mkpath("Sub"));
    scene.script("", "Sub/One.tessarune");
    scene.files.FichierSauverPartie_Action();
    scene.script("", "");
    scene.files.FichierSauverPartie_Action();

    const auto& shown = scene.doubles.dialogs.dialogs();
    QCOMPARE(shown.size(), std::size_t{2});
    QCOMPARE(shown[1].file.startFolder, scene.path("Sub"));
    QCOMPARE(scene.fichPartie(), "Sub/One.tessarune");
}

// Mode 0 means Game.tessarune was loaded, 3 means Upper.TESSARUNE was loaded, and 2 means the game
// on the board was kept.
void TestGameFiles::shellDocuments_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("idle");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("mode"); // 2: the game on the board was kept
    QTest::addColumn<QString>("fichPartie");

    QTest::newRow("a saved game") << "Game.tessarune" << true << false << "" << QStringList{} << 0 << 0
                                  << "Game.tessarune";
    QTest::newRow("extension in capitals")
        << "Upper.TESSARUNE" << true << false << "" << QStringList{} << 0 << 3 << "Upper.TESSARUNE";
    // While busy, the document is refused with kBusy and one beep, and it is not kept.
    QTest::newRow("while busy: refused and dropped")
        << "Game.tessarune" << false << false << "" << QStringList{kBusy} << 1 << 2 << "";
    // A document with another extension, or a folder, gets one beep and no dialog.
    QTest::newRow("another extension: one beep")
        << "Notes.txt" << true << false << "" << QStringList{} << 1 << 2 << "";
    QTest::newRow("a folder: one beep")
        << "Folder.tessarune" << true << false << "" << QStringList{} << 1 << 2 << "";
    QTest::newRow("a missing file: read error, game kept")
        << "Gone.tessarune" << true << true << "" << QStringList{kReadError} << 1 << 2 << "";
    QTest::newRow("a FIFO: read error, game kept")
        << "Fifo.tessarune" << true << true << "" << QStringList{kReadError} << 1 << 2 << "";
    // No prompt appears although the game is modified, so the file is read and refused before any
    // question about unsaved changes is asked.
    QTest::newRow("a corrupt file: read error, game kept, no prompt")
        << "Bad.tessarune" << true << true << "" << QStringList{kReadError} << 1 << 2 << "";
    // The prompt's beep is the only beep here. Annuler keeps the game and its unsaved mark.
    QTest::newRow("modified game: prompt, Annuler keeps it")
        << "Game.tessarune" << true << true << "Annuler" << QStringList{kPrompt} << 1 << 2 << "";
    QTest::newRow("modified game: prompt, Ne pas enregistrer loads")
        << "Game.tessarune" << true << true << "Ne pas enregistrer" << QStringList{kPrompt} << 1 << 0
        << "Game.tessarune";
}

void TestGameFiles::shellDocuments() {
    QFETCH(QString, document);
    QFETCH(bool, idle);
    QFETCH(bool, modified);
    QFETCH(QString, answers);
    QFETCH(QStringList, dialogs);
    QFETCH(int, beeps);
    QFETCH(int, mode);
    QFETCH(QString, fichPartie);

    Scene scene;
    scene.app.ModifPartie = modified;
    scene.app.DiagAlert = true;
    Fncts::DrapMenu = idle;
    scene.script(answers, "-");
    const engine::SavedGame before = scene.win.jeu.Sauvegarde();

    scene.files.EvOpDoc(scene.item(document));
    QCOMPARE(scene.dialogs(), dialogs);
    QCOMPARE(scene.doubles.beeper.count(), beeps);
    QCOMPARE(scene.win.jeu.Mode(), mode);
    QCOMPARE(scene.fichPartie(), fichPartie);
    // No row leaves a document pending.
    QVERIFY(!scene.files.PendingDocument());
    if (fichPartie.isEmpty()) {
        QCOMPARE(scene.win.jeu.Sauvegarde(), before);
        QCOMPARE(scene.app.ModifPartie.load(), modified);
        QVERIFY(scene.win.calls.isEmpty());
        QVERIFY(scene.sounds().isEmpty());
    } else {
        QCOMPARE(scene.app.ModifPartie.load(), false);
        QCOMPARE(scene.sounds(), QStringList{"Diapo"});
        QVERIFY(scene.win.clockAtCptNbreDir >= kSoundWaitUs);
        QCOMPARE(scene.win.calls.last(), "L_ThreadAffCarre 2 1");
    }
    // A refused document is not kept for later.
    Fncts::DrapMenu = true;
    // Clearing the recorded dialogs means only what the empty call shows is counted.
    scene.doubles.dialogs.clear();
    scene.files.EvOpDoc(std::nullopt);
    QVERIFY(scene.doubles.dialogs.dialogs().empty());
}

// Until start-up has finished, documents are held rather than loaded, and a later document
// replaces an earlier one. Neither a dialog nor a beep appears.
void TestGameFiles::documentsHeldDuringStartUp() {
    Scene scene;
    Fncts::AinitProg = false;
    Fncts::DrapMenu = false;
    const engine::SavedGame before = scene.win.jeu.Sauvegarde();

    scene.files.EvOpDoc(scene.item("Game.tessarune"));
    scene.files.EvOpDoc(scene.item("Upper.TESSARUNE"));
    QCOMPARE(scene.win.jeu.Sauvegarde(), before);
    QCOMPARE(scene.files.PendingDocument()->path(), scene.path("Upper.TESSARUNE"));
    QVERIFY(scene.doubles.dialogs.dialogs().empty());
    QCOMPARE(scene.doubles.beeper.count(), 0);

    // The post-open timer's call, once start-up has finished: only the last document is loaded.
    Fncts::AinitProg = true;
    Fncts::DrapMenu = true;
    scene.files.EvOpDoc(std::nullopt);
    // A complete knight 6 game has all 36 cells of its 6x6 board played, in mode 3.
    QCOMPARE(scene.win.jeu.Mode(), 3);
    QCOMPARE(scene.win.jeu.Nombre(), 36);
    QCOMPARE(scene.fichPartie(), "Upper.TESSARUNE");
    QVERIFY(!scene.files.PendingDocument());
    QCOMPARE(scene.sounds(), QStringList{"Diapo"});
}

QTEST_GUILESS_MAIN(TestGameFiles)
#include "tst_game_files.moc"
