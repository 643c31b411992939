#include "launcher.h"

#include "about/about_controls.h"
#include "about/win_infos.h"
#include "main_window/win_main.h"
#include "platform/testing/test_services.h"
#include "shell/app.h"
#include "shell/menubar1.h"
#include "shell/single_instance.h"
#include "utilities/app_data_folder.h"
#include "utilities/module_values.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace e2e {

Launcher::Launcher() : home_(platform::testing::scratchFolder() + QStringLiteral("/home-XXXXXX")) {
    for (const auto& [name, folder] : {std::pair{"HOME", ""},
                                       {"XDG_DATA_HOME", "/data"},
                                       {"XDG_CONFIG_HOME", "/config"},
                                       {"XDG_CACHE_HOME", "/cache"},
                                       {"XDG_STATE_HOME", "/state"}}) {
        QDir().mkpath(home_.path() + QLatin1String(folder));
        qputenv(name, (home_.path() + QLatin1String(folder)).toUtf8());
    }
    for (const QString& under :
         {platform::testing::scratchFolder(), platform::testing::sharedTemporaryFolder()}) {
        runtime_ = std::make_unique<QTemporaryDir>(under + QStringLiteral("/run-XXXXXX"));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_->path()));
        // The program's own rule: an empty path where neither the data folder nor the runtime folder
        // leaves room for the socket.
        if (!runtime_->isValid() || !shell::SingleInstance::SocketPath(dataFolder()).isEmpty()) break;
    }
    // The game finds its pictures beside its executable; this test's executable is elsewhere.
    platform::testing::useBuildResources();
    qt_ = std::make_unique<platform::QtServices>();
    // Sounds last as real ones do, so that whatever waits for a sound waits as it does in the game.
    sounds.setPlayedSoundsKeepPlaying(true);
    sounds.setLengthMs(100);
    QObject::connect(&aboutWatch_, &QTimer::timeout, [this] { lookForAbout(); });
    aboutWatch_.start(20);
}

Launcher::~Launcher() = default;

QString Launcher::dataFolder() const {
    return home_.path() + QStringLiteral("/data/org.tessarune.Tessarune Datas");
}

QString Launcher::prefsFile() const {
    return dataFolder() + QStringLiteral("/Tessarune Prefs.txt");
}

QString Launcher::autoSaveFile() const {
    return dataFolder() + QLatin1Char('/') + Fncts::kAutoSaveName;
}

QString Launcher::keptGameFile() const {
    return dataFolder() + QLatin1Char('/') + Fncts::kKeptGameName;
}

std::unique_ptr<shell::Program> Launcher::launch(const QStringList& documents) {
    Fncts::ResetModuleValues();

    platform::Services services = qt_->set();
    services.sound = &sounds;
    services.beeper = &beeper;
    if (!qtDialogs) services.dialogs = &dialogs;
    services.urls = &urls;
    auto program = std::make_unique<shell::Program>(services);
    if (!program->Start(QStringList{QStringLiteral("tessarune")} + documents)) return nullptr;
    return program;
}

bool Launcher::isIdle(shell::Program& program) {
    const WinMain& window = program.window();
    return Fncts::AinitProg && Fncts::DrapMenu && window.isVisible() && !window.RechEnCours() &&
           window.ThreadAffCarreState() == platform::ThreadState::NotRunning &&
           window.ThreadAutoCherchState() == platform::ThreadState::NotRunning;
}

bool Launcher::waitIdle(shell::Program& program, int timeoutMs) {
    return QTest::qWaitFor([&] { return isIdle(program); }, timeoutMs);
}

QPoint Launcher::cellCentre(shell::Program& program, int row, int col) {
    const int side = program.window().LHcase();
    return {col * side + side / 2, row * side + side / 2};
}

bool Launcher::clickCell(shell::Program& program, int row, int col) {
    QTest::mouseClick(program.window().findChild<QWidget*>(QStringLiteral("CanvasBid")), Qt::LeftButton,
                      Qt::NoModifier, cellCentre(program, row, col));
    return waitIdle(program);
}

int Launcher::quitThroughMenu(shell::Program& program) {
    QAction* quit = program.app().menubar().Item("FichierQuitter");
    QTimer::singleShot(0, quit, &QAction::trigger);
    return runUntilExit();
}

int Launcher::runUntilExit() {
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(kNoExit); });
    deadline.start(20000);
    const int code = QApplication::exec();
    // The window's close posted one more quit as the last window went; the process would end here,
    // but the next launch runs in it, and a quit delivered then would end its modal windows at once.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    return code;
}

void Launcher::lookForAbout() {
    auto* window = qobject_cast<about::WinInfos*>(QApplication::activeModalWidget());
    if (!window || window == handled_ || !window->isVisible()) return;
    handled_ = window;
    abouts.push_back({window->BevButtDejDon()->isVisibleTo(window), window->TexteInfo()->toPlainText()});
    if (onAbout)
        onAbout(*window);
    else
        window->BoutonOk()->click();
    if (handled_ && handled_->isVisible()) handled_->FermeFentr();
}

} // namespace e2e
