// The preferences window: its layout, controls, opening, keys and close request.
#include "preferences/win_prefs.h"

#include "platform/services.h"
#include "platform/sound.h"
#include "preferences/preview_square.h"
#include "preferences/radio_group.h"
#include "utilities/lab_block_ui.h"
#include "utilities/localisation.h"
#include "utilities/settings.h"
#include "utilities/sound_playback.h"
#include "utilities/window_helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <algorithm>
#include <functional>

namespace prefs {

namespace {

// QColor(QRgb) ignores the alpha byte, so these zero-alpha values still give opaque black and
// white.
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;

// Sets the role's colour in every colour group, the disabled group included, unlike
// setEnabledColour below.
void setColour(QWidget* control, QPalette::ColorRole role, QRgb colour) {
    QPalette colours = control->palette();
    colours.setColor(role, QColor(colour));
    control->setPalette(colours);
}

// The colour while the control is enabled; a disabled control keeps the platform's greyed one, so the
// player can tell that it takes no input.
void setEnabledColour(QWidget* control, QPalette::ColorRole role, QRgb colour) {
    QPalette colours = control->palette();
    colours.setColor(QPalette::Active, role, QColor(colour));
    colours.setColor(QPalette::Inactive, role, QColor(colour));
    control->setPalette(colours);
}

// A fixed single-line caption, left-aligned and vertically centred in its box, whose text can be
// neither selected nor clicked.
QLabel* makeLabel(QWidget* window, const QString& name, const QString& text, QRect place) {
    auto* label = new QLabel(window);
    label->setObjectName(name);
    label->setText(text);
    setColour(label, QPalette::WindowText, kBlack);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QCheckBox* makeCheckBox(QWidget* window, const QString& name, const QString& caption, QRect place,
                        bool ticked) {
    auto* box = new QCheckBox(caption, window);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setChecked(ticked);
    return box;
}

// Arrow keys move the slider by 1 and page steps by 20. With tracking on, valueChanged fires at
// each move during a drag, not only on release. The value is set after the range, so it is clamped
// into it: a range of 0 to 100 with value 120 would give 100.
QSlider* makeSlider(QWidget* window, const QString& name, QRect place, int minimum, int maximum, int value) {
    auto* slider = new QSlider(Qt::Horizontal, window);
    slider->setObjectName(name);
    slider->setGeometry(place);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    slider->setTracking(true);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setValue(value);
    return slider;
}

// The four hint-level captions in order; a caption's index is the level the radio group reports, 0
// to 3. Each call reads the localisation again.
QStringList hintLevelCaptions() {
    return {Localisation::WinPref_RadioButtAide0(), Localisation::WinPref_RadioButtAide1(),
            Localisation::WinPref_RadioButtAide2(), Localisation::WinPref_RadioButtAide3()};
}

} // namespace

// bindHandlers must follow control creation, because it connects the control pointers, which are
// null until created.
WinPrefs::WinPrefs(Settings& app, WinPrefsHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Tool), app_(app), hooks_(std::move(hooks)) {
    Layout();
    CreateControls();
    // Its labels' black texts on a light ground whatever the desktop's palette, and its captions whole
    // in whatever font the desktop sets.
    new Fncts::DesignedLook(this, QColor(Fncts::kLightGround), {QColor(kBlack)});
    bindHandlers();
    // The application's quit reaches the application object before the windows' close requests.
    QCoreApplication::instance()->installEventFilter(this);
}

void WinPrefs::Layout() {
    setWindowTitle(Localisation::WinPref_Title());
    // A floating window with a close button only; it can be neither resized nor minimised.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The control rectangles are absolute pixels inside this fixed 236 × 285 area; the widest ones
    // end at x = 216 (checkboxes at 20 + 196, sliders at 110 + 106).
    setFixedSize(236, 285);
}

void WinPrefs::CreateControls0() {
    // The tooltip must be kept equal to the slider's value by hand here; SliderVol_ValueChanged
    // rewrites it on every later change.
    SliderVol_ = makeSlider(this, "SliderVol", {110, 14, 106, 23}, 0, 100, 80);
    SliderVol_->setToolTip(QStringLiteral("80"));
    StaticTextVol_ =
        makeLabel(this, "StaticTextVol", Localisation::WinPref_StaticTextVol(), {20, 14, 80, 20});
    StaticTextAide_ =
        makeLabel(this, "StaticTextAide", Localisation::WinPref_StaticTextAide(), {20, 73, 64, 20});
    CheckBoxSauvPart_ = makeCheckBox(this, "CheckBoxSauvPart", Localisation::WinPref_CheckBoxSauvPart(),
                                     {20, 201, 196, 20}, true);
    CheckBoxDiagAlert_ = makeCheckBox(this, "CheckBoxDiagAlert", Localisation::WinPref_CheckBoxDiagAlert(),
                                      {20, 223, 196, 20}, false);
    // The settings keep the complement of this opacity, Transp = 255 − value, so the design value
    // 40 matches a stored Transp of 215.
    SliderTransp_ = makeSlider(this, "SliderTransp", {110, 38, 106, 23}, 20, 255, 40);
    StaticTextTransp_ =
        makeLabel(this, "StaticTextTransp", Localisation::WinPref_StaticTextTransp(), {20, 38, 80, 20});

    // The ground stays white in every state, but the text is black only while the field is
    // enabled, so the text greys out when RadGrpAide_SelectionChanged disables the field for
    // levels other than 3.
    EditFieldTpsCalcul_ = new QLineEdit(this);
    EditFieldTpsCalcul_->setObjectName("EditFieldTpsCalcul");
    setColour(EditFieldTpsCalcul_, QPalette::Base, kWhite);
    setEnabledColour(EditFieldTpsCalcul_, QPalette::Text, kBlack);
    EditFieldTpsCalcul_->setToolTip(Localisation::EditFieldTpsCalcul_HT());
    EditFieldTpsCalcul_->setGeometry(26, 162, 42, 22);
    EditFieldTpsCalcul_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Typing is limited to four ASCII digits. An input mask would cut a longer stored value when the
    // preferences reader sets it; a validator leaves the program's own texts alone.
    EditFieldTpsCalcul_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}")), EditFieldTpsCalcul_));
    EditFieldTpsCalcul_->setText(QStringLiteral("120"));

    // onPaint is the member function bound to this window, so square->onPaint(g) runs
    // (this->*paint)(g). All six squares are 16 × 16, the size DessPtitCarre reads from Canvas1a_.
    const auto makeSquare = [&](const char* name, void (WinPrefs::*paint)(QPainter&), int left, int top) {
        auto* square = new PreviewSquare(this);
        square->setObjectName(name);
        square->setGeometry(left, top, 16, 16);
        square->onPaint = std::bind_front(paint, this);
        return square;
    };
    // The squares form a staircase right-aligned on x = 66: the row at top 98 holds one square,
    // the row at 120 two and the row at 142 three, 22 pixels apart (16 wide plus a 6-pixel gap).
    Canvas3c_ = makeSquare("Canvas3c", &WinPrefs::Canvas3c_Paint, 66, 142);
    Canvas3b_ = makeSquare("Canvas3b", &WinPrefs::Canvas3b_Paint, 44, 142);
    Canvas3a_ = makeSquare("Canvas3a", &WinPrefs::Canvas3a_Paint, 22, 142);
    Canvas2a_ = makeSquare("Canvas2a", &WinPrefs::Canvas2a_Paint, 44, 120);
    Canvas2b_ = makeSquare("Canvas2b", &WinPrefs::Canvas2b_Paint, 66, 120);
    Canvas1a_ = makeSquare("Canvas1a", &WinPrefs::Canvas1a_Paint, 66, 98);

    CheckBoxAffNbDir_ = makeCheckBox(this, "CheckBoxAffNbDir", Localisation::WinPref_CheckBoxAffNbDir(),
                                     {86, 163, 130, 20}, true);
    CheckBoxAutoUpdt_ = makeCheckBox(this, "CheckBoxAutoUpdt", Localisation::WinPref_ChBoxAutoUpdt(),
                                     {20, 245, 196, 20}, false);
    new Fncts::LabBlockUI(0, this);

    RadGrpAide_ = new RadioGroup(hintLevelCaptions(), this);
    RadGrpAide_->setObjectName("RadGrpAide");
    RadGrpAide_->setGeometry(86, 73, 130, 89);
    // Selecting index 0 before bindHandlers runs no handler, so the time field keeps its enabled
    // state until a selection change reaches RadGrpAide_SelectionChanged.
    RadGrpAide_->setSelectedIndex(0);

    // The Tab chain holds only these eight input controls; labels and preview squares are left
    // out. Each setTabOrder call links one pair, so i from 1 to 7 chains all eight, from SliderVol
    // to RadGrpAide.
    QWidget* const tabOrder[] = {SliderVol_,          CheckBoxSauvPart_, CheckBoxDiagAlert_, SliderTransp_,
                                 EditFieldTpsCalcul_, CheckBoxAffNbDir_, CheckBoxAutoUpdt_,  RadGrpAide_};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

// The connections use this window as context, so they end when the window is destroyed. The time
// field also gets this window as an event filter, so eventFilter sees the field's key presses
// before the field does.
void WinPrefs::bindHandlers() {
    connect(SliderVol_, &QSlider::valueChanged, this, &WinPrefs::SliderVol_ValueChanged);
    connect(CheckBoxSauvPart_, &QCheckBox::toggled, this, &WinPrefs::CheckBoxSauvPart_ValueChanged);
    connect(CheckBoxDiagAlert_, &QCheckBox::toggled, this, &WinPrefs::CheckBoxDiagAlert_ValueChanged);
    connect(SliderTransp_, &QSlider::valueChanged, this, &WinPrefs::SliderTransp_ValueChanged);
    connect(EditFieldTpsCalcul_, &QLineEdit::textChanged, this, &WinPrefs::EditFieldTpsCalcul_TextChanged);
    EditFieldTpsCalcul_->installEventFilter(this);
    connect(CheckBoxAffNbDir_, &QCheckBox::toggled, this, &WinPrefs::CheckBoxAffNbDir_ValueChanged);
    connect(CheckBoxAutoUpdt_, &QCheckBox::toggled, this, &WinPrefs::CheckBoxAutoUpdt_ValueChanged);
    connect(RadGrpAide_, &RadioGroup::selectionChanged, this, &WinPrefs::RadGrpAide_SelectionChanged);
}

void WinPrefs::Event_Opening() {
    // The controls' own opening comes before the window's.
    LabBlockUI_Opening(LabBlockUI(0));
    Fncts::DecPosCtrl(this);
    RadGrpAide_->setCaptions(hintLevelCaptions());
    // marked_ starts false, so this first call always emits prefsMarkChanged(true).
    SetMark(true);
}

void WinPrefs::SetMark(bool marked) {
    // Only real changes emit. When Event_CancelClosing hides the window, hideEvent's
    // SetMark(false) emits first, and the SetMark(false) that follows emits nothing.
    if (marked == marked_) return;
    marked_ = marked;
    emit prefsMarkChanged(marked);
}

// An ordinary close only hides the window, keeping it and its controls for the next show. A quit
// the main window has not yet validated (DrapOkQuit false) is refused and handed to the
// ArmTimerQuit hook. A validated quit clears the mark and lets the window close.
bool WinPrefs::Event_CancelClosing(bool appQuitting) {
    if (!appQuitting) {
        hide();
        SetMark(false);
        return true;
    }
    if (!app_.DrapOkQuit) {
        if (hooks_.ArmTimerQuit) hooks_.ArmTimerQuit();
        return true;
    }
    SetMark(false);
    Fncts::WAcrashWinClose(this);
    return false;
}

bool WinPrefs::searchRunning() const {
    // False when the hook is empty, so without it every handler treats the solver as idle.
    return hooks_.RechEnCours && hooks_.RechEnCours();
}

void WinPrefs::stopSearchOnEscape() {
    // Nothing happens when no search runs. Otherwise the sound starts, the stop hook runs, and
    // WaitSoundEnd then blocks until the sound ends; the shared_ptr keeps the sound object alive
    // for that wait.
    if (!searchRunning()) return;
    const std::shared_ptr<platform::Sound> zoum = platform::services().sound->sound(QStringLiteral("Zoum"));
    Fncts::PlayT(zoum.get(), false);
    if (hooks_.StopSearch) hooks_.StopSearch();
    Fncts::WaitSoundEnd(*zoum);
}

bool WinPrefs::EditFieldTpsCalcul_KeyDown(int key) {
    // Escape is consumed even when no search runs, so the line edit never receives it. Any other
    // key returns false and reaches the field as usual.
    if (key != Qt::Key_Escape) return false;
    stopSearchOnEscape();
    return true;
}

bool WinPrefs::Event_KeyDown(int key) {
    if (key == Qt::Key_Escape) stopSearchOnEscape();
    // True accepts the key. Tab and Shift+Tab return false, so keyPressEvent passes them to
    // QWidget, which moves the focus along the Tab chain.
    return key != Qt::Key_Tab && key != Qt::Key_Backtab;
}

bool WinPrefs::eventFilter(QObject* watched, QEvent* event) {
    // Before the main window has validated the quit it turns the quit into its own close and this
    // window is not asked; afterwards the close requests that follow are the quit's.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && app_.DrapOkQuit)
        quitting_ = true;
    if (watched == EditFieldTpsCalcul_ && event->type() == QEvent::KeyPress)
        return EditFieldTpsCalcul_KeyDown(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void WinPrefs::keyPressEvent(QKeyEvent* event) {
    if (Event_KeyDown(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void WinPrefs::changeEvent(QEvent* event) {
    // Only a change that leaves the window active calls Event_Activated; the base call still runs
    // for every change.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activated();
    QWidget::changeEvent(event);
}

void WinPrefs::closeEvent(QCloseEvent* event) {
    // quitting_ stays false until the application's quit passes eventFilter with DrapOkQuit set,
    // so every close before that takes the hide route.
    if (Event_CancelClosing(quitting_))
        event->ignore();
    else
        event->accept();
}

// The menu's check mark follows the window whoever shows or hides it.
void WinPrefs::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show and hide events come from the window system rather than from show() or
    // hide(), and they leave the mark alone.
    if (!event->spontaneous()) SetMark(true);
}

void WinPrefs::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) SetMark(false);
}

QImage WinPrefs::DessPtitCarre(QColor c) const {
    // The scale is EcrFdpi clamped to 1 or 2: a value of 3 gives 2 and 0 gives 1.
    return TranslucentSquare(c, Canvas1a_->size(), app_.Transp, std::clamp<int>(app_.EcrFdpi, 1, 2));
}

// The six preview squares' paint: each its own hint colour, as translucent as the board's marks.
void WinPrefs::Canvas3c_Paint(QPainter& g) {
    paintPreview(Canvas3c_, g, kHintGreen);
}

void WinPrefs::Canvas3b_Paint(QPainter& g) {
    paintPreview(Canvas3b_, g, kHintAmber);
}

void WinPrefs::Canvas3a_Paint(QPainter& g) {
    paintPreview(Canvas3a_, g, kHintBlue);
}

void WinPrefs::Canvas2a_Paint(QPainter& g) {
    paintPreview(Canvas2a_, g, kHintBlue);
}

void WinPrefs::Canvas2b_Paint(QPainter& g) {
    paintPreview(Canvas2b_, g, kHintAmber);
}

void WinPrefs::Canvas1a_Paint(QPainter& g) {
    paintPreview(Canvas1a_, g, kHintBlue);
}

void WinPrefs::paintPreview(const QWidget* canvas, QPainter& g, QRgb colour) const {
    // The picture is rebuilt at every paint, so a new Transp shows at the next repaint with no
    // cache to clear.
    const QImage picture = DessPtitCarre(QColor(colour));
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    // At scale 2 the picture has twice the canvas's pixels and fills it pixel for pixel.
    g.drawImage(QRectF(canvas->rect()), picture, QRectF(picture.rect()));
}

void WinPrefs::RafraichPtitCarre() {
    // update() only schedules each repaint; onPaint then runs paintPreview, which reads
    // app_.Transp afresh. SliderTransp_ValueChanged stores Transp before calling this.
    for (PreviewSquare* square : {Canvas1a_, Canvas2a_, Canvas2b_, Canvas3a_, Canvas3b_, Canvas3c_})
        square->update();
}

} // namespace prefs
