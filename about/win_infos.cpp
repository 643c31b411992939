/*
 * Builds the About window: a 430 by 480 application-modal dialog whose controls sit at fixed pixel
 * boxes. Get keeps at most one window in a QPointer, which turns null once the window, deleted on
 * close, is gone. The constructor sets the window, makes the controls, applies the designed look,
 * then runs Event_Opening. Event_Opening saves and clears the shared idle flag Fncts::DrapMenu and
 * fills the texts from the version. The mouse events of the links and the badge reach the window's
 * member handlers through bound function objects, and the canvases paint through lambdas.
 */
#include "about/win_infos.h"

#include "about/about_controls.h"
#include "about/web_addresses.h"
#include "utilities/app_data_folder.h"
#include "utilities/lab_block_ui.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"
#include "utilities/text_helpers.h"
#include "utilities/window_helpers.h"

#include <QEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>

namespace about {

// Guarded pointer: it turns null when the window is destroyed, so the next Get builds a fresh
// window.
QPointer<WinInfos> WinInfos::current_;

namespace {

const QColor kBlack(0x00, 0x00, 0x00);
const QColor kLinkBlue(0x00, 0x00, 0xFF);
// The single colour of both donation buttons' faces, painted by fillButtonFace.
const QColor kButtonFace(0xFF, 0xE8, 0xB8);
// The window's own background colour; the platform's window colour shows instead wherever the texts'
// colours read well on it.
const QColor kDesignedBackground(0xFF, 0xFF, 0xFF);

// The window's sizes were laid out for screens that count a point as one logical pixel; at Qt's 96
// dots per inch the same point sizes would overflow their fixed boxes, so the sizes are pixels here.
QFont systemFont(const QWidget* control, int size, bool bold = false, bool underline = false) {
    // Starts from the control's own font, so the family follows the desktop and only size, weight
    // and underline change.
    QFont font = control->font();
    // The pixel size replaces any point size: 10 means 10 logical pixels at any dots-per-inch
    // setting.
    font.setPixelSize(size);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void setTextColour(QWidget* control, const QColor& colour) {
    QPalette colours = control->palette();
    // Both roles are set, so the colour holds whether the widget draws its text with WindowText or
    // with Text.
    colours.setColor(QPalette::WindowText, colour);
    colours.setColor(QPalette::Text, colour);
    control->setPalette(colours);
}

QLabel* makeLabel(QWidget* window, const QString& name, QRect geometry, const QFont& font,
                  Qt::Alignment align) {
    auto* label = new QLabel(window);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    // Vertical centring is always added, so callers give only the horizontal alignment.
    label->setAlignment(align | Qt::AlignVCenter);
    // The caption cannot be selected or focused.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(label, kBlack);
    return label;
}

ClickableLabel* makeLink(QWidget* window, const QString& name, QRect geometry, Qt::Alignment align,
                         const QString& text, bool visible) {
    auto* link = new ClickableLabel(window);
    link->setObjectName(name);
    link->setGeometry(geometry);
    link->setFont(systemFont(link, 10, false, true));
    link->setAlignment(align | Qt::AlignVCenter);
    setTextColour(link, kLinkBlue);
    link->setText(text);
    // Web1 and Email1 are made hidden; only Web2 and Email2 show at first.
    link->setVisible(visible);
    return link;
}

BevelButton* makeBevelButton(QWidget* window, const QString& name, QRect geometry, const QString& caption,
                             bool visible) {
    auto* button = new BevelButton(caption, window);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(systemFont(button, 10));
    button->setVisible(visible);
    return button;
}

// A control's mouse events bound to the window's handlers of that control.
MouseHandlers mouseHandlers(WinInfos* window, bool (WinInfos::*down)(double, double),
                            void (WinInfos::*up)(double, double), void (WinInfos::*enter)(),
                            void (WinInfos::*exit)()) {
    // The four members must come in the order down, up, enter, exit, as MouseHandlers takes them.
    return {std::bind_front(down, window), std::bind_front(up, window), std::bind_front(enter, window),
            std::bind_front(exit, window)};
}

// The button's face: a picture two pixels smaller than the button, in one colour.
void fillButtonFace(BevelButton* button) {
    // Two pixels narrower and shorter than the button: a 108 by 20 button gets a 106 by 18 face.
    QImage face(button->width() - 2, button->height() - 2, QImage::Format_ARGB32);
    face.fill(kButtonFace);
    button->setIconPicture(face, QPoint(-1, 0));
}

// The information text with the folder where the data folder really is.
QString informationText() {
    const QString text = Localisation::Infos_Texte();
    // The data folder's place goes between pieces 1 and 2 of the localised text, as
    // Fncts::FracTexte cuts it.
    return Fncts::FracTexte(text, 1) + Fncts::DataFolderPlace() + Fncts::FracTexte(text, 2);
}

QString licenceNotice() {
    const QString text = Localisation::Infos_LicenceQt();
    // The compile-time Qt version goes between pieces 1 and 2, and the licence address between
    // pieces 2 and 3.
    return Fncts::FracTexte(text, 1) + QStringLiteral(QT_VERSION_STR) + Fncts::FracTexte(text, 2) +
           kToolkitLicence.toString() + Fncts::FracTexte(text, 3);
}

} // namespace

WinInfos* WinInfos::Get(Settings& app, const ProgramVersion& version) {
    // A second call returns the same open window in its current state, for example with its
    // donation reminder already set.
    if (!current_) current_ = new WinInfos(app, version);
    return current_;
}

void WinInfos::ShowAbout(Settings& app, const ProgramVersion& version, bool donationReminder) {
    WinInfos* window = Get(app, version);
    // Applied after Get, so the reminder replaces the text that Event_Opening filled in.
    if (donationReminder) window->SetDonationReminder();
    window->ShowModal();
}

WinInfos::WinInfos(Settings& app, ProgramVersion version)
    : QDialog(nullptr), app_(app), version_(std::move(version)) {
    // The window is deleted once it closes, which nulls current_.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    // The name, version, rights and links keep the dark colours they were designed with, for a light
    // window, and every caption stays whole in its fixed box whatever font the desktop sets.
    new Fncts::DesignedLook(this, kDesignedBackground, {kBlack, kLinkBlue});
    LabBlockUI_Opening(LabBlockUI(0));
    // Runs last because it fills controls that must already exist.
    Event_Opening();
}

WinInfos::~WinInfos() {
    // A window destroyed without its close (the end of the run) still gives the idle flag back.
    restoreIdleFlag();
}

void WinInfos::Layout() {
    setWindowTitle(Localisation::Menu_AppleApropos());
    // Movable and modal, with no close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Blocks input to every other window of the program while it shows.
    setWindowModality(Qt::ApplicationModal);
    // The fixed size matches the absolute boxes of the controls below; a larger font cannot grow
    // the window.
    setFixedSize(430, 480);
}

void WinInfos::CreateControls0() {
    StaticTextVersion_ = makeLabel(this, QStringLiteral("StaticTextVersion"), {310, 151, 100, 16},
                                   systemFont(this, 10, true), Qt::AlignRight);
    StTextCopRight_ = makeLabel(this, QStringLiteral("StTextCopRight"), {20, 179, 390, 16},
                                systemFont(this, 10), Qt::AlignHCenter);

    // The text set here is replaced by Event_Opening with the information text followed by the
    // licence notice.
    TexteInfo_ = new QTextEdit(this);
    TexteInfo_->setObjectName(QStringLiteral("TexteInfo"));
    TexteInfo_->setGeometry(20, 205, 390, 162);
    TexteInfo_->setFont(systemFont(TexteInfo_, 11));
    TexteInfo_->setReadOnly(true);
    TexteInfo_->setAcceptRichText(false);
    TexteInfo_->setFrameShape(QFrame::StyledPanel);
    // With the vertical bar always shown, the wrapping width stays the same whether or not the
    // text overflows.
    TexteInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TexteInfo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TexteInfo_->setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette infoColours = TexteInfo_->palette();
    // White base and black text are fixed whatever the desktop's palette is, so the text reads on
    // any theme.
    infoColours.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    infoColours.setColor(QPalette::Text, kBlack);
    TexteInfo_->setPalette(infoColours);
    TexteInfo_->setPlainText(informationText());

    BoutonOk_ = new QPushButton(Localisation::Btn_Ok(), this);
    BoutonOk_->setObjectName(QStringLiteral("BoutonOk"));
    BoutonOk_->setGeometry(336, 440, 74, 20);
    // Return or Enter presses Ok.
    BoutonOk_->setDefault(true);
    connect(BoutonOk_, &QPushButton::clicked, this, &WinInfos::BoutonOk_Pressed);

    StaticTextNomProg_ = makeLabel(this, QStringLiteral("StaticTextNomProg"), {111, 139, 208, 36},
                                   systemFont(this, 16, true), Qt::AlignHCenter);
    StaticTextNomProg_->setText(QStringLiteral("Tessarune"));

    // Rows 375 and 390: the visible top row holds Web2 and Email2, the hidden second row Web1 and
    // Email1.
    Web2_ = makeLink(this, QStringLiteral("Web2"), {20, 375, 190, 12}, Qt::AlignLeft, makerWebSite(), true);
    Web1_ = makeLink(this, QStringLiteral("Web1"), {20, 390, 190, 12}, Qt::AlignLeft, secondWebSite(), false);
    Email2_ =
        makeLink(this, QStringLiteral("Email2"), {250, 375, 160, 12}, Qt::AlignRight, contactEmail(), true);
    Email1_ =
        makeLink(this, QStringLiteral("Email1"), {250, 390, 160, 12}, Qt::AlignRight, secondEmail(), false);
    Web2_->mouse = mouseHandlers(this, &WinInfos::Web2_MouseDown, &WinInfos::Web2_MouseUp,
                                 &WinInfos::Web2_MouseEnter, &WinInfos::Web2_MouseExit);
    Web1_->mouse = mouseHandlers(this, &WinInfos::Web1_MouseDown, &WinInfos::Web1_MouseUp,
                                 &WinInfos::Web1_MouseEnter, &WinInfos::Web1_MouseExit);
    Email2_->mouse = mouseHandlers(this, &WinInfos::Email2_MouseDown, &WinInfos::Email2_MouseUp,
                                   &WinInfos::Email2_MouseEnter, &WinInfos::Email2_MouseExit);
    Email1_->mouse = mouseHandlers(this, &WinInfos::Email1_MouseDown, &WinInfos::Email1_MouseUp,
                                   &WinInfos::Email1_MouseEnter, &WinInfos::Email1_MouseExit);

    BevButtDon_ = makeBevelButton(this, QStringLiteral("BevButtDon"), {302, 411, 108, 20},
                                  Localisation::Btn_FaireDon(), true);
    BevButtDejDon_ = makeBevelButton(this, QStringLiteral("BevButtDejDon"), {20, 411, 166, 20},
                                     Localisation::Btn_DejDon(), false);
    // This button's handlers only change the pointer; its press arrives through the clicked
    // signal.
    BevButtDon_->onEnter = [this] { BevButtDon_MouseEnter(); };
    BevButtDon_->onExit = [this] { BevButtDon_MouseExit(); };
    connect(BevButtDon_, &QPushButton::clicked, this, &WinInfos::BevButtDon_Pressed);
    connect(BevButtDejDon_, &QPushButton::clicked, this, &WinInfos::BevButtDejDon_Pressed);

    CanvIcon_ = new Canvas(this);
    CanvIcon_->setObjectName(QStringLiteral("CanvIcon"));
    CanvIcon_->setGeometry(151, 14, 128, 128);
    // The lambda captures the window, which owns the canvas as its child.
    CanvIcon_->paint = [this](QPainter& g) { CanvIcon_Paint(g); };

    CanvDevLogo_ = new Canvas(this);
    CanvDevLogo_->setObjectName(QStringLiteral("CanvDevLogo"));
    CanvDevLogo_->setGeometry(20, 439, 148, 22);
    CanvDevLogo_->paint = [this](QPainter& g) { CanvDevLogo_Paint(g); };
    CanvDevLogo_->mouse =
        mouseHandlers(this, &WinInfos::CanvDevLogo_MouseDown, &WinInfos::CanvDevLogo_MouseUp,
                      &WinInfos::CanvDevLogo_MouseEnter, &WinInfos::CanvDevLogo_MouseExit);

    new Fncts::LabBlockUI(0, this);
}

void WinInfos::Event_Opening() {
    Fncts::DecPosCtrl(this);
    // Set before the window can be shown; every close is refused until FermeFentr clears it or the
    // session ends.
    DrapMovableModal_ = true;
    // The idle flag is saved before it is cleared; restoreIdleFlag puts it back once, at the close
    // or in the destructor.
    DrapMenuTemp_ = Fncts::DrapMenu;
    Fncts::DrapMenu = false;

    // A short version of "1.2" shows as "v.1.2".
    StaticTextVersion_->setText(QStringLiteral("v.") + version_.ShortVersion);
    StaticTextVersion_->setToolTip(Fncts::TypeCompil() + QStringLiteral(" - ") + version_.BuildStamp);
    StTextCopRight_->setText(version_.LongVersion + Localisation::Infos_StTextCopRight());
    // Three lines, each holding a single space, separate the information text from the licence
    // notice.
    TexteInfo_->setPlainText(informationText() + QStringLiteral("\n \n \n") + licenceNotice());

    // Done here, with the buttons at their final sizes, because the face is cut to the button's
    // size.
    fillButtonFace(BevButtDon_);
    fillButtonFace(BevButtDejDon_);
}

QString WinInfos::DevLogoPicture() const {
    // The badge's palette is tested, so the light or dark picture follows the palette that badge
    // actually uses.
    return Fncts::isDarkPalette(CanvDevLogo_->palette()) ? QStringLiteral("Kavo_Logo_Dm")
                                                         : QStringLiteral("Kavo_Logo_Lm");
}

void WinInfos::CanvIcon_Paint(QPainter& g) {
    paintPicture(g, CanvIcon_, QStringLiteral("IconApp_128"));
}

// Asked again at every paint, so a desktop that turns dark or light changes the badge at its next
// repaint (a palette change repaints it).
void WinInfos::CanvDevLogo_Paint(QPainter& g) {
    paintPicture(g, CanvDevLogo_, DevLogoPicture());
}

void WinInfos::SetDonationReminder() {
    const QString heading = Localisation::Btn_FaireDon();
    // Replaces the whole information text, heading first, then a blank line, then the donation
    // text.
    TexteInfo_->setPlainText(Localisation::withDisplayLineBreaks(heading + QStringLiteral("\n\n") +
                                                                 Localisation::Infos_Text_Don()));

    QTextCursor cursor(TexteInfo_->document());
    cursor.setPosition(0);
    // Selects the first heading.size() characters: a 12-character heading spans positions 0 to 12.
    cursor.setPosition(static_cast<int>(heading.size()), QTextCursor::KeepAnchor);
    QTextCharFormat headingFormat;
    headingFormat.setFontWeight(QFont::Bold);
    headingFormat.setFontUnderline(true);
    // Two pixels above the text's own size: the 11-pixel text gets a 13-pixel heading.
    headingFormat.setProperty(QTextFormat::FontPixelSize, TexteInfo_->font().pixelSize() + 2);
    // A merge, so the family is kept and only weight, underline and size change.
    cursor.mergeCharFormat(headingFormat);

    // Puts the caret back at the start with no selection, so the view opens at the heading.
    cursor.setPosition(0);
    TexteInfo_->setTextCursor(cursor);
    // The second donation button shows only in this mode.
    BevButtDejDon_->setVisible(true);
}

void WinInfos::changeEvent(QEvent* event) {
    // ActivationChange arrives both when the window gains and when it loses focus; isActiveWindow
    // keeps only the gain. The base call still runs in every case.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activated();
    QDialog::changeEvent(event);
}

} // namespace about
