// The whole program, wired as app/main.cpp wires it, on Qt's offscreen platform with a fresh home folder:
// clicks and keys on the real window, a whole-board search run for a moment and stopped with Esc, and
// a quit through the menu that ends the event loop with exit code 0. Sounds, beeps and dialogs are
// recorded instead of played or shown; the clock, folders and modifier keys are the real ones.
#include "main_window/win_main.h"
#include "platform/qt_services.h"
#include "platform/testing/recording_sound_backend.h"
#include "platform/testing/scripted_dialog_presenter.h"
#include "platform/testing/simple_doubles.h"
#include "saved_games/command_line.h"
#include "shell/about_link.h"
#include "shell/app.h"
#include "shell/menubar1.h"
#include "shell/saved_games_link.h"
#include "shell/start_up.h"
#include "shell/win_main_link.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

int failures = 0;

void check(bool ok, const char* what, int line) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "FAIL (line %d): %s\n", line, what);
}
#define CHECK(condition) check((condition), #condition, __LINE__)

bool spinUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

void pause(int ms) {
    spinUntil([] { return false; }, ms);
}

class Script {
public:
    Script(App& app, WinMain& window, platform::testing::RecordingSoundBackend& sounds,
           platform::testing::ScriptedDialogPresenter& dialogs)
        : app_(app), window_(window), sounds_(sounds), dialogs_(dialogs) {}

    void run() {
        CHECK(spinUntil([&] { return Fncts::AinitProg && idle() && window_.isVisible(); }));
        CHECK(window_.windowTitle() == QStringLiteral("Jeu Cavalier 6x6 cases"));
        CHECK(window_.Jeu().Mode() == 3);
        play();
        search();
        // One question: the new game asked about the started one (and was told not to save it).
        CHECK(dialogs_.dialogs().size() == 1);
        CHECK(!dialogs_.dialogs().empty() &&
              dialogs_.dialogs().front().message.text == Localisation::Txt_PartieEnCours());
        // The menu's quit goes through the window's close: the quit is validated, then the loop ends.
        app_.menubar().Item("FichierQuitter")->trigger();
    }

private:
    bool idle() const {
        return Fncts::DrapMenu && window_.ThreadAffCarreState() == platform::ThreadState::NotRunning &&
               window_.ThreadAutoCherchState() == platform::ThreadState::NotRunning;
    }
    QLabel* label(const char* name) const { return window_.findChild<QLabel*>(QLatin1String(name)); }
    void click(int row, int col) {
        QTest::mouseClick(window_.findChild<QWidget*>(QStringLiteral("CanvasBid")), Qt::LeftButton,
                          Qt::NoModifier, QPoint(col * 55 + 27, row * 55 + 27));
        CHECK(spinUntil([&] { return idle(); }));
    }
    QStringList soundsSince(std::size_t first) const {
        QStringList names;
        const auto plays = sounds_.plays();
        for (std::size_t i = first; i < plays.size(); ++i) names << plays[i].name;
        return names;
    }

    void play() {
        const std::size_t before = sounds_.plays().size();
        click(0, 0);
        click(1, 2);
        click(2, 4);
        click(0, 1); // not a knight's move from the head
        const engine::Engine& game = window_.Jeu();
        CHECK(game.Nombre == 3 && game.Carre(0, 0) == 1 && game.Carre(1, 2) == 2 && game.Carre(2, 4) == 3);
        QTest::keyClick(&window_, Qt::Key_Backspace);
        CHECK(spinUntil([&] { return idle(); }));
        CHECK(game.Nombre == 2 && game.Carre(2, 4) == 0);
        CHECK(soundsSince(before) == (QStringList{"SonCarte2", "SonCarte2", "SonCarte2", "Bop", "Zoum"}));
        CHECK(app_.settings().ModifPartie);
        // A new game from the menu empties the board, once the player has said not to save this one.
        dialogs_.answer(platform::DialogButton::Alternate);
        app_.menubar().Item("FichierNouvellePartie")->trigger();
        CHECK(spinUntil([&] { return idle(); }));
        CHECK(game.Nombre == 0);
    }

    void search() {
        QWidget* wheel = window_.findChild<QWidget*>(QStringLiteral("ProgWheelThr"));
        QAction* searchItem = app_.menubar().Item("OptionsAuto");
        searchItem->trigger();
        CHECK(window_.RechEnCours());
        CHECK(wheel->isVisible());
        CHECK(searchItem->isChecked());
        CHECK(label("StTextNotes")->text() == Localisation::StTextNotes_b());
        pause(1500);
        CHECK(window_.RechEnCours());
        CHECK(window_.Jeu().CaseDepart < engine::kNoWholeBoardSearch);
        bool counted = false;
        label("StaticTextNbSol")->text().remove(QLatin1Char(' ')).toInt(&counted);
        CHECK(counted);

        const std::size_t before = sounds_.plays().size();
        QTest::keyClick(&window_, Qt::Key_Escape);
        CHECK(!window_.RechEnCours());
        CHECK(window_.ThreadAutoCherchState() == platform::ThreadState::NotRunning);
        // The solver's chime for a solution may come just before it.
        CHECK(soundsSince(before).contains(QStringLiteral("Zoum")));
        CHECK(label("StaticTextTpsRech")->isVisible());
        CHECK(label("StaticTextTpsRech")->text().endsWith(QStringLiteral(" ms")));
        CHECK(spinUntil([&] { return idle() && !searchItem->isChecked(); }));
        CHECK(wheel->isHidden());
        CHECK(label("StTextNotes")->text() == Localisation::StTextNotes_a());
        CHECK(label("StaticTextNbSol")->toolTip().startsWith(QStringLiteral("0000:00:0")));
        // The stopped whole-board search stays suspended on the board.
        CHECK(window_.Jeu().CaseDepart < engine::kNoWholeBoardSearch);
        CHECK(spinUntil([&] { return label("StaticTextTpsRech")->isHidden(); }, 3000));
    }

    App& app_;
    WinMain& window_;
    platform::testing::RecordingSoundBackend& sounds_;
    platform::testing::ScriptedDialogPresenter& dialogs_;
};

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    for (const auto& [name, folder] : {std::pair{"HOME", ""},
                                       {"XDG_DATA_HOME", "/data"},
                                       {"XDG_CONFIG_HOME", "/config"},
                                       {"XDG_CACHE_HOME", "/cache"}}) {
        QDir().mkpath(home.path() + QLatin1String(folder));
        qputenv(name, (home.path() + QLatin1String(folder)).toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    platform::QtServices qtServices;
    platform::testing::RecordingSoundBackend sounds;
    // Sounds last as real ones do, so the solver waits for each chime as it does in the game.
    sounds.setPlayedSoundsKeepPlaying(true);
    sounds.setLengthMs(100);
    platform::testing::CountingBeeper beeper;
    platform::testing::ScriptedDialogPresenter dialogs;
    platform::testing::RecordingUrlOpener urls;
    platform::Services services = qtServices.set();
    services.sound = &sounds;
    services.beeper = &beeper;
    services.dialogs = &dialogs;
    services.urls = &urls;
    platform::ServicesScope scope(services);

    shell::DeclareFileTypes();
    shell::SavedGamesLink savedGames;
    shell::AboutLink aboutLink;
    shell::AppHooks hooks;
    savedGames.FillHooks(hooks);
    aboutLink.FillHooks(hooks);
    App app(std::move(hooks));
    aboutLink.Attach(app);
    app.BindMenuHandlers();
    app.Event_Opening();
    // A first launch shows the About window, modally: the player reads it and presses "Ok".
    int aboutWindows = 0;
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* ok = modal ? modal->findChild<QPushButton*>(QStringLiteral("BoutonOk")) : nullptr;
        if (!ok) return;
        ++aboutWindows;
        ok->click();
    });
    dismiss.start(50);
    int code = -1;
    {
        shell::WinMainLink link(app, [&](WinMain& window) { savedGames.Attach(app.settings(), window); });
        Script script(app, link.window(), sounds, dialogs);
        QTimer::singleShot(0, &qtApp, [&] { script.run(); });
        // A run that hangs fails instead of waiting for CTest's time-out.
        QTimer::singleShot(60000, &qtApp, [] {
            check(false, "the program quit within a minute", __LINE__);
            QCoreApplication::exit(3);
        });
        code = QApplication::exec();
        CHECK(app.settings().DrapOkQuit);
        CHECK(aboutWindows == 1);
        // Auto-save is on by default: the quit wrote the game where the next launch restores it.
        CHECK(QFile::exists(
            home.path() +
            QStringLiteral("/data/org.tessarune.Tessarune Datas/Tessarune SauveAuto.tessarune")));
    }
    CHECK(code == 0);
    std::fprintf(stderr, "%s: exit code %d, %d failure(s)\n", failures ? "FAILED" : "PASSED", code, failures);
    return failures == 0 ? 0 : 1;
}
