// window_bench: how quickly the game window answers, measured on the real window (Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise) with the real clock and a fresh home folder:
//   click   from the release of a click on the board to the level-1 picture on the canvas;
//   esc     from Esc during a whole-board search to the solver thread's end;
//   draw    a whole board drawn into a picture (BoardPainter::drawBoard alone, CLICKS times) at the
//           window's scale over the game's background picture: a 10x10 board full of numbers, and
//           one of numbers on its first half and hints on the other;
//   idle    the process's CPU time while the window sits idle.
//   window_bench [CLICKS [IDLE_SECONDS]]
// The draws run in drawBoards, so that a profiler can count them alone (valgrind --tool=callgrind
// --toggle-collect='*drawBoards*').
#include "main_window/board_painter.h"
#include "main_window/win_main.h"
#include "platform/qt_services.h"
#include "platform/resources.h"
#include "preferences/prefs_settings.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

bool spinUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

bool idle(const WinMain& window) {
    return Fncts::DrapMenu && window.ThreadAffCarreState() == platform::ThreadState::NotRunning &&
           window.ThreadAutoCherchState() == platform::ThreadState::NotRunning;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void printSummary(const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
    };
    std::printf("%s: n=%zu median=%.2f ms p95=%.2f ms max=%.2f ms\n", what, ms.size(), at(0.5), at(0.95),
                ms.back());
}

// A knight's tour of the 10x10 board would do; any path of legal moves serves, so the bench plays the
// first free move from the head, and starts a new game when there is none.
bool nextMove(const engine::Engine& game, int& row, int& col) {
    if (game.Nombre() == 0) {
        row = 0;
        col = 0;
        return true;
    }
    const int d = game.DirSuivante(game.CL(), game.CC(), 0);
    if (d < 0) return false;
    row = game.CL() + static_cast<int>(game.DL(d));
    col = game.CC() + static_cast<int>(game.DC(d));
    return true;
}

// A 10x10 board as the game shows it: every cell numbered and filled, the head on the last; or, with
// `hints`, the first half numbered and the other half's cells marked with the three hint colours.
engine::BoardLook tenByTen(bool hints) {
    constexpr engine::Colour kHints[] = {engine::kHintPossible, engine::kHintBlocking, engine::kHintWinning};
    engine::BoardLook look;
    look.size = 10;
    for (int n = 0; n < 100; ++n) {
        engine::CellLook& cell = look.at(n / 10, n % 10);
        if (hints && n >= 50) {
            cell.fill = kHints[static_cast<std::size_t>(n % 3)];
            cell.text = std::to_string(n % 8 + 1);
            continue;
        }
        cell.fill = n == (hints ? 49 : 99) ? engine::kHeadFree : engine::kFilledCell;
        cell.text = std::to_string(n + 1);
        cell.textColour = engine::TextColour::White;
    }
    return look;
}

// Each draw's time in milliseconds.
std::vector<double> drawBoards(const BoardPainter& painter, const engine::BoardLook& look, int draws) {
    QImage fond = painter.makePicture();
    painter.drawFond(fond, look.size - 1);
    QImage board = painter.makePicture();
    const int lhCase =
        BoardPainter::LHcase(BoardPainter::kCanvasSide, BoardPainter::kCanvasSide, look.size - 1);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (int n = 0; n < draws; ++n) {
        clock.start();
        painter.drawBoard(board, fond, look, lhCase, 195);
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[]) {
    const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    platform::useResourcesFolder(QStringLiteral(TESSARUNE_RESOURCES_DIR));
    platform::QtServices qtServices;
    platform::ServicesScope scope(qtServices.set());
    Settings app;
    WinMainHooks hooks;
    // The settings of a first launch; no other window, prompt or file.
    hooks.PrefsCharger = [&app] {
        prefs::ApplyDefaults(app);
        return std::int8_t{1};
    };
    WinMain window(app, std::move(hooks));
    window.Event_Opening();
    if (!spinUntil([&] { return Fncts::AinitProg && idle(window); })) return 1;
    app.Aide = 1;
    QWidget* canvas = window.findChild<QWidget*>(QStringLiteral("CanvasBid"));

    std::printf("window_bench: Qt platform %s, scale factor %d\n",
                qPrintable(QGuiApplication::platformName()), static_cast<int>(app.EcrFdpi));
    for (const int mode : {3, 2}) {
        window.ChgtModeJeu(mode);
        window.InitCarre(true);
        window.CptNbreDir();
        std::vector<double> latencies;
        QElapsedTimer clock;
        bool published = false;
        const auto connection = QObject::connect(&window, &WinMain::boardPublished, [&] {
            if (!published) latencies.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            published = true;
        });
        for (int n = 0; n < clicks; ++n) {
            int row = 0;
            int col = 0;
            if (!nextMove(window.Jeu(), row, col)) {
                window.InitCarre(true);
                window.CptNbreDir();
                nextMove(window.Jeu(), row, col);
            }
            const int side = window.LHcase();
            const QPoint point(col * side + side / 2, row * side + side / 2);
            QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, point);
            published = false;
            clock.start();
            QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, point);
            if (!spinUntil([&] { return published && idle(window); })) return 1;
        }
        QObject::disconnect(connection);
        printSummary(mode == 3 ? "click to level-1 picture, 6x6" : "click to level-1 picture, 10x10",
                     latencies);
    }

    const BoardPainter painter(app.EcrFdpi, platform::loadPicture(QStringLiteral("CanvasFond"), app.EcrFdpi));
    printSummary("draw, 10x10 full of numbers", drawBoards(painter, tenByTen(false), clicks));
    printSummary("draw, 10x10 half numbers, half hints", drawBoards(painter, tenByTen(true), clicks));

    std::vector<double> stops;
    for (int n = 0; n < 20; ++n) {
        window.ChgtModeJeu(n % 2 == 0 ? 3 : 2);
        window.InitCarre(true);
        window.CptNbreDir();
        window.L_ThreadAutoCherch(true);
        spinUntil([] { return false; }, 200);
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(&window, Qt::Key_Escape);
        if (window.ThreadAutoCherchState() != platform::ThreadState::NotRunning) return 1;
        stops.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (!spinUntil([&] { return idle(window) && !window.SearchMarked(); })) return 1;
    }
    printSummary("Esc to solver stopped", stops);

    spinUntil([] { return false; }, 1500); // the duration label's timer
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(idleSeconds * 1000, &qtApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    const double used = cpuSeconds() - before;
    std::printf("idle: %.3f s of CPU in %.1f s (%.3f%%)\n", used,
                static_cast<double>(wall.elapsed()) / 1000.0,
                100.0 * used / (static_cast<double>(wall.elapsed()) / 1000.0));
    return 0;
}
