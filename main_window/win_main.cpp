// The window's construction: its fixed size, its controls at their places, its nine one-shot timers
// and the small handlers that belong to the window itself.
#include "main_window/win_main.h"

#include "main_window/board_canvas.h"
#include "main_window/progress_wheel.h"
#include "main_window/worker_host.h"
#include "platform/services.h"
#include "platform/session_end.h"
#include "platform/sound.h"
#include "platform/termination_signal.h"
#include "utilities/lab_block_ui.h"
#include "utilities/localisation.h"
#include "utilities/settings.h"
#include "utilities/window_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTimer>

namespace {

// Sounds the window and its workers play; their objects are made on the interface thread.
constexpr const char* kSounds[] = {"Bop", "Zoum", "SonCarte2", "Carillon", "Bris_de_verre"};

// An empty hook does nothing: no file read or written (a missing preferences file, settings left
// as they are), no prompt, no other window, no request.
WinMainHooks WithEmptyHooksFilled(WinMainHooks hooks) {
    if (!hooks.PrefsCharger) hooks.PrefsCharger = [] { return std::int8_t{1}; };
    if (!hooks.PrefsSauver) hooks.PrefsSauver = [] {};
    if (!hooks.ChargerPartie) hooks.ChargerPartie = [](const QString&) { return false; };
    if (!hooks.SauverPartie) hooks.SauverPartie = [](const QString&) { return false; };
    if (!hooks.DiagSiPartEnCours) hooks.DiagSiPartEnCours = [](bool) { return false; };
    if (!hooks.ShowPrefsWindow) hooks.ShowPrefsWindow = [] {};
    if (!hooks.ShowAbout) hooks.ShowAbout = [](bool) {};
    if (!hooks.SendUpdateRequest) hooks.SendUpdateRequest = [] {};
    if (!hooks.EvOpDocPending) hooks.EvOpDocPending = [] {};
    return hooks;
}

} // namespace

WinMain::WinMain(Settings& app, WinMainHooks hooks, QWidget* parent)
    : QMainWindow(parent), app_(app), hooks_(WithEmptyHooksFilled(std::move(hooks))) {
    Layout();
    queue_ = new platform::InterfaceQueue(this);
    for (const char* name : kSounds) platform::services().sound->sound(QString::fromLatin1(name));
    hintHost_ = std::make_unique<WorkerHost>(*this, ThreadAffCarre);
    solverHost_ = std::make_unique<WorkerHost>(*this, ThreadAutoCherch);
    CreateControls();
    keepDesignedLook();
    qApp->installEventFilter(this);
    platform::routeTerminationSignalsToSessionEnd();
    connect(&platform::SessionEnd::instance(), &platform::SessionEnd::began, this,
            &WinMain::Event_SessionEnding);
}

WinMain::~WinMain() {
    qApp->removeEventFilter(this);
    endWorkersUnseen();
}

void WinMain::endWorkersUnseen() {
    // Let any worker end: stop both searches and resume whatever is paused, publishing nothing.
    control_.RechEnCours = false;
    control_.ThrAffParam = -1;
    gate_.waitUntilStopped({&ThreadAffCarre, &ThreadAutoCherch}, [this] {
        ThreadAffCarre.resume();
        ThreadAutoCherch.resume();
    });
    ThreadAffCarre.join();
    ThreadAutoCherch.join();
}

QLabel* WinMain::makeLabel(const char* name, QRect geometry, int pixelSize, Qt::Alignment alignment) {
    auto* label = new QLabel(content_);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    QFont font = label->font();
    // The sizes are in points of 1/72 inch, which are logical pixels here.
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(alignment);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    // Opaque: the search duration, drawn over the count's lower rows, hides what lies below it.
    label->setAutoFillBackground(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// The labels' black texts on a light ground, whatever the desktop's palette. The notes keep one size
// for both their texts; the count and the duration are fitted to each text they show, so that a short
// count is read at the designed size even where the largest one would need a smaller size.
void WinMain::keepDesignedLook() {
    look_ = new Fncts::DesignedLook(this, QColor(Fncts::kLightGround), {QColor(Qt::black)});
    look_->setLongerTexts(StTextNotes, {Localisation::StTextNotes_b()});
    look_->setSizedToItsText(StaticTextNbSol);
    look_->setSizedToItsText(StaticTextTpsRech);
}

QTimer* WinMain::makeTimer(const char* name, int periodMs, void (WinMain::*action)()) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setSingleShot(true);
    timer->setInterval(periodMs);
    timer->setTimerType(Qt::PreciseTimer);
    if (action) connect(timer, &QTimer::timeout, this, action);
    return timer;
}

// The window's design values. The menu bar is the application's, which the shell gives the window
// (the window layer does not know it).
void WinMain::Layout() {
    setObjectName(QStringLiteral("WinMain"));
    setWindowTitle(QStringLiteral("Tessarune"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The window itself holds the keyboard focus, none of its controls taking it: the menu bar takes
    // the focus while the player moves from one open menu to another, and gives it back only to a
    // widget that had it.
    setFocusPolicy(Qt::ClickFocus);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("WinMainContent"));
    content_->setFixedSize(kContentSize);
    content_->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(content_);
    // The content keeps its size under any menu bar; the window follows it and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void WinMain::CreateControls0() {
    ProgWheelThr = new ProgressWheel(content_);
    ProgWheelThr->setGeometry(335, 364, 16, 16);
    ProgWheelThr->hide();

    StTextNotes = makeLabel("StTextNotes", QRect(20, 366, 288, 30), 10, Qt::AlignLeft | Qt::AlignTop);
    StTextNotes->setWordWrap(true);
    StTextNotes->setText(Localisation::StTextNotes_a());
    StTextNotes->setToolTip(Localisation::StTextNotes_a_HT());

    CanvasBid = new BoardCanvas(content_);
    CanvasBid->setGeometry(20, 14, 331, 331);
    CanvasBid->onPaint = [this](QPainter& g) { CanvasBid_Paint(g); };
    CanvasBid->onPress = [this](double x, double y, bool contextual) {
        return CanvasBid_MouseDown(x, y, contextual);
    };
    CanvasBid->onRelease = [this](double x, double y) { CanvasBid_MouseUp(x, y); };

    // Wide enough for the largest count, 4 294 967 295, with a digit to spare for a wider font: a
    // right-aligned text that does not fit loses its leading digits, and shows a wrong number. It grows
    // to the left, where the notes' second line never reaches.
    StaticTextNbSol =
        makeLabel("StaticTextNbSol", QRect(279, 380, 72, 15), 9, Qt::AlignRight | Qt::AlignVCenter);
    StaticTextNbSol->setText(QStringLiteral("12345"));

    TimerFinAffCarre = makeTimer("TimerFinAffCarre", 1, &WinMain::TimerFinAffCarre_Action);
    TimerDebug = makeTimer("TimerDebug", 1, &WinMain::TimerDebug_Action);
    timerVerMaJ_ = makeTimer("TimerVerMaJ", 1, nullptr);
    TimerQuit = makeTimer("TimerQuit", 10, &WinMain::TimerQuit_Action);
    TimerFinWMOpen = makeTimer("TimerFinWMOpen", 200, &WinMain::TimerFinWMOpen_Action);

    // Likewise for the duration of a search of up to 9999 hours, the most that the count's tooltip
    // (hhhh:mm:ss'cc) states.
    StaticTextTpsRech =
        makeLabel("StaticTextTpsRech", QRect(256, 391, 95, 15), 9, Qt::AlignRight | Qt::AlignVCenter);
    StaticTextTpsRech->setText(QStringLiteral("12345 ms"));
    StaticTextTpsRech->hide();
    TimerStTxtTpsRech = makeTimer("TimerStTxtTpsRech", 1000, &WinMain::TimerStTxtTpsRech_Action);

    new Fncts::LabBlockUI(0, content_);

    TimerFinAutoCherch = makeTimer("TimerFinAutoCherch", 1, &WinMain::TimerFinAutoCherch_Action);
    TimerRafraichCarre = makeTimer("TimerRafraichCarre", 1, &WinMain::TimerRafraichCarre_Action);
    TimerStTextNbSol = makeTimer("TimerStTextNbSol", 1, &WinMain::TimerStTextNbSol_Action);
}

void WinMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activated();
    QMainWindow::changeEvent(event);
}

void WinMain::CanvasBid_MouseEnter(QWidget* control) {
    Fncts::PointingFinger(control);
}

// Unlike the About window's links, the board gives the standard pointer back only while it is enabled.
void WinMain::CanvasBid_MouseExit(QWidget* control) {
    if (control && control->isEnabled()) Fncts::StandardPointer(control);
}

const engine::Engine& WinMain::Jeu() const {
    return jeu_;
}

bool WinMain::RechEnCours() const {
    return control_.RechEnCours.load();
}

bool WinMain::SearchMarked() const {
    return searchMarked_;
}

void WinMain::showSolutionCountWaiting() {
    StaticTextNbSol->setToolTip(Localisation::Txt_Attente());
}
