// The About window: the program's icon, name, version and rights, the information text, the
// contact links, the donation buttons and the toolkit's badge. Shown modally; it closes only
// through its own buttons.
#pragma once

#include "about/program_version.h"
#include "utilities/program_window.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPainter;
class QPushButton;
class QTextEdit;
struct Settings;

namespace about {

class BevelButton;
class Canvas;
class ClickableLabel;

class WinInfos : public QDialog, public Fncts::ProgramWindow<WinInfos> {
    Q_OBJECT
public:
    // The open About window, or a new one whose opening has run (texts filled, idle flag saved and
    // cleared), so a caller may change its controls before ShowModal. At most one exists.
    static WinInfos* Get(Settings& app, const ProgramVersion& version);
    // Get, the donation-reminder set-up when asked, then ShowModal.
    static void ShowAbout(Settings& app, const ProgramVersion& version, bool donationReminder);

    ~WinInfos() override;

    // Shows the window modally with no parent and returns once it has closed; the window is
    // destroyed by then (or, once the session ends, closed at once and destroyed soon after), so the
    // next Get makes a new one.
    void ShowModal();
    // The donation-reminder mode: the donation text with its heading in bold, underlined and two
    // points larger, and the "J'ai déjà donné !" button.
    void SetDonationReminder();
    // The one way the window closes.
    void FermeFentr();
    // The close request (the window manager's close, a quit of the application); true refuses it.
    // While DrapMovableModal, every close request is refused with one beep, until the session ends;
    // then, or once FermeFentr has cleared the flag, the close passes and gives the idle flag back.
    // appQuitting is not consulted: a quit is refused as any other close.
    bool Event_CancelClosing(bool appQuitting);

    // True while every close request is refused, until the session ends: then every close request,
    // its dismissal included, closes it as its Ok button does.
    bool DrapMovableModal() const { return DrapMovableModal_; }
    // The idle flag as the opening found it; given back when the window closes.
    bool DrapMenuTemp() const { return DrapMenuTemp_; }
    // The pressed flags of the links and the badge: true from a press on the control until the next
    // release on it, wherever that release is.
    bool OnWeb1() const { return OnWeb1_; }
    bool OnEmail1() const { return OnEmail1_; }
    bool OnEmail2() const { return OnEmail2_; }
    bool OnWeb2() const { return OnWeb2_; }
    bool OnDevLogo() const { return OnDevLogo_; }

    QLabel* StaticTextVersion() const { return StaticTextVersion_; }
    QLabel* StTextCopRight() const { return StTextCopRight_; }
    QTextEdit* TexteInfo() const { return TexteInfo_; }
    QPushButton* BoutonOk() const { return BoutonOk_; }
    QLabel* StaticTextNomProg() const { return StaticTextNomProg_; }
    ClickableLabel* Web2() const { return Web2_; }
    ClickableLabel* Web1() const { return Web1_; }
    ClickableLabel* Email2() const { return Email2_; }
    ClickableLabel* Email1() const { return Email1_; }
    BevelButton* BevButtDon() const { return BevButtDon_; }
    BevelButton* BevButtDejDon() const { return BevButtDejDon_; }
    Canvas* CanvIcon() const { return CanvIcon_; }
    Canvas* CanvDevLogo() const { return CanvDevLogo_; }

    // The subject of the e-mail links.
    QString EmailSubject() const;
    // The toolkit badge's picture: the one for a dark or a light palette, after the badge's palette.
    QString DevLogoPicture() const;

    // The controls' handlers, which their widgets call. x and y are relative to the control. A press
    // on a link or the badge sets its pressed flag and takes the press; the release that follows
    // clears it and gives back the standard pointer, and acts only inside the control, edges included:
    // a web link opens its address, an e-mail link a message to its address, the badge the toolkit's
    // site. Entering a link, the badge or "Faire un don…" shows the pointing finger, leaving it the
    // standard pointer.
    bool Web2_MouseDown(double x, double y);
    void Web2_MouseUp(double x, double y);
    void Web2_MouseEnter();
    void Web2_MouseExit();
    bool Web1_MouseDown(double x, double y);
    void Web1_MouseUp(double x, double y);
    void Web1_MouseEnter();
    void Web1_MouseExit();
    bool Email2_MouseDown(double x, double y);
    void Email2_MouseUp(double x, double y);
    void Email2_MouseEnter();
    void Email2_MouseExit();
    bool Email1_MouseDown(double x, double y);
    void Email1_MouseUp(double x, double y);
    void Email1_MouseEnter();
    void Email1_MouseExit();
    void BevButtDon_MouseEnter();
    void BevButtDon_MouseExit();
    // The two canvases' paint: the program's icon, and the badge for the palette in use at each paint.
    void CanvIcon_Paint(QPainter& g);
    void CanvDevLogo_Paint(QPainter& g);
    bool CanvDevLogo_MouseDown(double x, double y);
    void CanvDevLogo_MouseUp(double x, double y);
    void CanvDevLogo_MouseEnter();
    void CanvDevLogo_MouseExit();

public slots:
    // The dialog's dismissal, which Esc asks for: no button is the cancel one, so while the window is
    // open it does nothing, without a beep. Once the session ends (which dismisses every modal window)
    // it is the close of the Ok button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class Fncts::ProgramWindow<WinInfos>;

    WinInfos(Settings& app, ProgramVersion version);

    void Layout();
    void CreateControls0();
    void Event_Opening();
    void restoreIdleFlag();

    // The release on a link or the badge: clears its pressed flag, gives back the standard pointer and
    // says whether the control acts (it was pressed, and the release is inside it).
    static bool releaseActs(bool& pressedFlag, QWidget* control, double x, double y);
    void OpenWebLink(const QLabel* label);
    void OpenEmailLink(const QLabel* label);
    void BevButtDon_Pressed();
    void BevButtDejDon_Pressed();
    void BoutonOk_Pressed();

    static QPointer<WinInfos> current_;

    Settings& app_;
    ProgramVersion version_;
    bool DrapMovableModal_ = false;
    bool DrapMenuTemp_ = false;
    bool idleFlagRestored_ = false;
    bool OnWeb1_ = false;
    bool OnEmail1_ = false;
    bool OnEmail2_ = false;
    bool OnWeb2_ = false;
    bool OnDevLogo_ = false;

    QLabel* StaticTextVersion_ = nullptr;
    QLabel* StTextCopRight_ = nullptr;
    QTextEdit* TexteInfo_ = nullptr;
    QPushButton* BoutonOk_ = nullptr;
    QLabel* StaticTextNomProg_ = nullptr;
    ClickableLabel* Web2_ = nullptr;
    ClickableLabel* Web1_ = nullptr;
    ClickableLabel* Email2_ = nullptr;
    ClickableLabel* Email1_ = nullptr;
    BevelButton* BevButtDon_ = nullptr;
    BevelButton* BevButtDejDon_ = nullptr;
    Canvas* CanvIcon_ = nullptr;
    Canvas* CanvDevLogo_ = nullptr;
};

} // namespace about
