// The About window: the program's icon, name, version and rights, the information text, the
// contact links, the donation buttons and the toolkit's badge. Shown modally; it closes only
// through its own buttons.
#pragma once

#include "about/program_version.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTextEdit;
struct Settings;

namespace Fncts {
class LabBlockUI;
}

namespace about {

class BevelButton;
class ClickableLabel;
class PictureCanvas;
class ToolkitBadge;

class WinInfos : public QDialog {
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

    // True while every close request is refused, until the session ends: then every close request,
    // its dismissal included, closes it as its Ok button does.
    bool DrapMovableModal() const { return DrapMovableModal_; }
    // The idle flag as the opening found it; given back when the window closes.
    bool DrapMenuTemp() const { return DrapMenuTemp_; }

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
    PictureCanvas* CanvIcon() const { return CanvIcon_; }
    ToolkitBadge* CanvDevLogo() const { return CanvDevLogo_; }
    Fncts::LabBlockUI* LabBlockUI(int memberIndex) const;

    // The subject of the e-mail links.
    QString EmailSubject() const;

public slots:
    // Esc and every other rejection: refused with one beep while the window refuses to close; once the
    // session ends, the close of its Ok button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WinInfos(Settings& app, ProgramVersion version);

    void Layout();
    void CreateControls0();
    void Event_Opening();
    void LabBlockUI_Opening();
    void Event_Activated();
    void restoreIdleFlag();

    void OpenWebLink(const QLabel* label);
    void OpenEmailLink(const QLabel* label);
    void CanvDevLogo_MouseUp();
    void BevButtDon_Pressed();
    void BevButtDejDon_Pressed();
    void BoutonOk_Pressed();

    static QPointer<WinInfos> current_;

    Settings& app_;
    ProgramVersion version_;
    bool DrapMovableModal_ = false;
    bool DrapMenuTemp_ = false;
    bool idleFlagRestored_ = false;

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
    PictureCanvas* CanvIcon_ = nullptr;
    ToolkitBadge* CanvDevLogo_ = nullptr;
};

} // namespace about
