// The menu bar as the player meets it: the four menus with every caption, shortcut and kind in
// order; the enabled states in every state of the idle and dialog-open flags, following each flag
// change; shortcuts that never run a disabled command; check marks that stay with the model.
#include "shell/menubar1.h"
#include "utilities/module_values.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <map>

namespace {

// Which flag decides an item's enabled state. None leaves the item enabled in every state, Idle
// ties it to the idle flag, and Dialog enables it only while no program dialog is open.
// enabledStatesFollowTheFlags derives every expected state from this value alone.
enum class Rule { None, Idle, Dialog };

// The menu bar as the player should find it, written out from the design, not from the code.
struct ExpectedItem {
    // Object name of the menu that holds the item, as Menubar1::Menu looks it up.
    const char* menu;
    // Object name of the action. Several rows may share one name, and then they differ only by
    // index.
    const char* name;
    // Position among the items that share the name, stored as the action's data and passed to
    // Item(name, index); -1 for an item that stands alone.
    int index;
    const char* caption; // "-" for a separator
    // Portable-text form of the key sequence, empty when the item has no shortcut.
    const char* shortcut;
    // The role Qt uses to move an item into the application menu on platforms that have one.
    QAction::MenuRole role;
    Rule rule;
};

// Short aliases that keep each row of kExpected on one line.
constexpr QAction::MenuRole kPlain = QAction::NoRole;
constexpr QAction::MenuRole kQuit = QAction::QuitRole;
constexpr QAction::MenuRole kPrefs = QAction::PreferencesRole;
constexpr QAction::MenuRole kAppMenu = QAction::ApplicationSpecificRole;

// Rows are in menu order. itemsAsThePlayerFindsThem walks them with a counter per menu, so a row
// placed out of order within its menu fails the position check. The four JeuNbCases rows carry
// indices 0 to 3, the same mode numbers that SetModeMark and JeuNbCases_Action take.
const ExpectedItem kExpected[] = {
    {"FichMenu", "FichierNouvellePartie", -1, "Nouvelle partie", "Ctrl+N", kPlain, Rule::Idle},
    {"FichMenu", "FichierChargerPartie", -1, "Charger partie\u2026", "Ctrl+O", kPlain, Rule::Idle},
    {"FichMenu", "FichierSauverPartie", -1, "Enregistrer partie\u2026", "Ctrl+S", kPlain, Rule::Idle},
    {"FichMenu", "UntitledSeparator", -1, "-", "", kPlain, Rule::None},
    {"FichMenu", "FichierQuitter", -1, "E&xit", "", kQuit, Rule::None},
    {"EditMenu", "EditRevenir", -1, "Revenir", "Ctrl+Z", kPlain, Rule::Idle},
    {"EditMenu", "UntitledMenu1", -1, "-", "", kPlain, Rule::None},
    {"EditMenu", "EditCut", -1, "Couper", "Ctrl+X", kPlain, Rule::None},
    {"EditMenu", "EditCopy", -1, "Copier", "Ctrl+C", kPlain, Rule::None},
    {"EditMenu", "EditPaste", -1, "Coller", "Ctrl+V", kPlain, Rule::None},
    {"EditMenu", "EditClear", -1, "Effacer", "", kPlain, Rule::None},
    {"EditMenu", "EditSelectAll", -1, "Tout s\u00E9lectionner", "Ctrl+A", kPlain, Rule::None},
    {"EditMenu", "UntitledSeparator0", -1, "-", "", kPlain, Rule::None},
    {"EditMenu", "ApplePrefs", -1, "Pr\u00E9f\u00E9rences\u2026", "Ctrl+,", kPrefs, Rule::Dialog},
    {"OptionsMenu", "JeuNbCases", 0, "Jeu \u00C9toile 10x10 cases", "", kPlain, Rule::Idle},
    {"OptionsMenu", "JeuNbCases", 1, "Jeu \u00C9toile 6x6 cases", "", kPlain, Rule::Idle},
    {"OptionsMenu", "JeuNbCases", 2, "Jeu Cavalier 10x10 cases", "", kPlain, Rule::Idle},
    {"OptionsMenu", "JeuNbCases", 3, "Jeu Cavalier 6x6 cases", "", kPlain, Rule::Idle},
    {"OptionsMenu", "OptionSeparator1", -1, "-", "", kPlain, Rule::None},
    {"OptionsMenu", "OptionsAuto", -1, "Recherche\u2026", "Ctrl+F", kPlain, Rule::Dialog},
    {"OptionsMenu", "OptionSeparator2", -1, "-", "", kPlain, Rule::None},
    {"OptionsMenu", "OptionsDefMagic", -1, "D\u00E9finir touche Magique", "", kPlain, Rule::Idle},
    {"AideMenu", "AideAide", -1, "Aide Tessarune", "Ctrl+?", kPlain, Rule::Idle},
    {"AideMenu", "UntitledSeparator1", -1, "-", "", kPlain, Rule::None},
    {"AideMenu", "AppleApropos", -1, "\u00C0 propos de Tessarune", "", kAppMenu, Rule::Idle},
    {"AideMenu", "AppleDon", -1, "Faire un don\u2026", "", kAppMenu, Rule::Idle},
    {"AideMenu", "AppleSeparator", -1, "-", "", kAppMenu, Rule::None},
    {"AideMenu", "AppleVMaJ", -1, "V\u00E9rifier les mises \u00E0 jour\u2026", "", kAppMenu, Rule::Idle},
};

// Reaches an item the way the program does, by name alone or by name and index. A lookup that
// misses returns null, so the comparison with the menu's own action then fails.
QAction* itemOf(const Menubar1& bar, const ExpectedItem& item) {
    return item.index < 0 ? bar.Item(item.name) : bar.Item(item.name, item.index);
}

// Names a row in failure messages. An indexed row reads, for example, "JeuNbCases(2)", the same
// form as the keys of the command tests' table.
QString label(const ExpectedItem& item) {
    return item.index < 0 ? QString::fromLatin1(item.name)
                          : QStringLiteral("%1(%2)").arg(item.name).arg(item.index);
}

// Both flags are process-wide module values. A test that left them set would change the enabled
// states that a later test sees, which is why init resets them.
void setFlags(bool idle, bool dialogOpen) {
    Fncts::DrapMenu = idle;
    Fncts::DrapDiagBox = dialogOpen;
}

} // namespace

// Registers the modifier type so that QFETCH can read it from the shortcut table's column.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestMenuBar : public QObject {
    Q_OBJECT
private slots:
    void init();
    void menusInOrder();
    void itemsAsThePlayerFindsThem();
    void enabledStatesFollowTheFlags_data();
    void enabledStatesFollowTheFlags();
    void shortcutRunsOnlyAnEnabledCommand_data();
    void shortcutRunsOnlyAnEnabledCommand();
    void checkMarksStayWithTheModel_data();
    void checkMarksStayWithTheModel();
};

// Runs before every test function and every data row, so each Menubar1 below is built busy and
// without a dialog unless the test sets the flags otherwise.
void TestMenuBar::init() {
    setFlags(false, false);
}

// The bar's top-level actions are the four menus, in order. Each must also be returned, as the
// same pointer, by Menu(name).
void TestMenuBar::menusInOrder() {
    Menubar1 bar;
    const QList<QAction*> menus = bar.actions();
    const QStringList names{"FichMenu", "EditMenu", "OptionsMenu", "AideMenu"};
    const QStringList captions{"Fichier", "\u00C9dition", "Options", "Aide"};
    QCOMPARE(menus.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        QMenu* menu = menus.at(i)->menu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), names.at(i));
        QCOMPARE(menu->title(), captions.at(i));
        QCOMPARE(bar.Menu(names.at(i).toStdString()), menu);
    }
}

void TestMenuBar::itemsAsThePlayerFindsThem() {
    Menubar1 bar;
    // Counts, per menu, the rows met so far, which gives each row its expected position in that
    // menu's action list. For example, EditCut is the third EditMenu row and must be action 2.
    std::map<QString, qsizetype> nextPosition;
    for (const ExpectedItem& expected : kExpected) {
        const QString menuName = QString::fromLatin1(expected.menu);
        QMenu* menu = bar.Menu(expected.menu);
        QVERIFY2(menu, expected.menu);
        // Post-increment: this row takes the current count, and the next row of the same menu gets
        // one more.
        const qsizetype position = nextPosition[menuName]++;
        QVERIFY2(position < menu->actions().size(), qPrintable(label(expected)));
        QAction* action = menu->actions().at(position);
        QCOMPARE(action, itemOf(bar, expected));
        QCOMPARE(action->objectName(), QString::fromLatin1(expected.name));
        // A caption of "-" marks a separator row. Its text is not compared, because a separator
        // shows no text.
        const bool separator = QString::fromUtf8(expected.caption) == u"-";
        QCOMPARE(action->isSeparator(), separator);
        if (!separator) QCOMPARE(action->text(), QString::fromUtf8(expected.caption));
        // PortableText yields a platform-neutral form such as "Ctrl+N", so the expected strings
        // hold on every platform.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText),
                 QString::fromLatin1(expected.shortcut));
        QCOMPARE(action->menuRole(), expected.role);
        // No mark is set yet, and an item without its mark shows no check box.
        QVERIFY2(!action->isCheckable() && !action->isChecked(), qPrintable(label(expected)));
        QVERIFY2(action->isVisible(), qPrintable(label(expected)));
        // Indexed items carry their index in data(). Both the indexed lookup and the mode commands
        // read it.
        if (expected.index >= 0) QCOMPARE(action->data().toInt(), expected.index);
    }
    // After all the rows, each menu must hold exactly as many actions as it has rows, so an
    // unlisted extra item fails here.
    for (const auto& [menuName, count] : nextPosition)
        QCOMPARE(bar.Menu(menuName.toStdString())->actions().size(), count);
    // Item lookups reach exactly the items above.
    QVERIFY(!bar.Item("JeuNbCases", 4));
    QVERIFY(!bar.Item("NoSuchItem"));
}

// The rows cover all four combinations of the two flags.
void TestMenuBar::enabledStatesFollowTheFlags_data() {
    QTest::addColumn<bool>("idle");
    QTest::addColumn<bool>("dialogOpen");
    QTest::addRow("idle") << true << false;
    QTest::addRow("worker running, About open or starting up") << false << false;
    QTest::addRow("program dialog open") << false << true;
    QTest::addRow("idle with a dialog (never happens)") << true << true;
}

void TestMenuBar::enabledStatesFollowTheFlags() {
    QFETCH(bool, idle);
    QFETCH(bool, dialogOpen);
    // Derives each row's state from its rule. With idle false and a dialog open, for example,
    // Nouvelle partie and Préférences must be disabled while Couper stays enabled. The top-level
    // menus stay enabled in every state.
    const auto check = [&](const Menubar1& bar, const char* when) {
        for (const ExpectedItem& expected : kExpected) {
            bool enabled = true;
            if (expected.rule == Rule::Idle) enabled = idle;
            if (expected.rule == Rule::Dialog) enabled = !dialogOpen;
            QVERIFY2(itemOf(bar, expected)->isEnabled() == enabled,
                     qPrintable(label(expected) + u' ' + when));
        }
        for (QAction* menu : bar.actions()) QVERIFY(menu->isEnabled());
    };

    // From the opposite state, so every item that a rule sets has to change with the flags.
    setFlags(!idle, !dialogOpen);
    // Built under the opposite flags and then switched, so this check proves that the bar follows
    // a flag change made after construction, not only the flags it was built with.
    Menubar1 bar;
    setFlags(idle, dialogOpen);
    check(bar, "after the flags changed");

    // A second bar built under the final flags must reach the same states as the bar that changed.
    Menubar1 builtNow;
    check(builtNow, "when built");
}

// Pairs each shortcut with its item and a flag state. runs is true exactly when the item's rule
// enables it in that state. Ctrl+F runs with idle false and no dialog, because OptionsAuto follows
// only the Dialog rule.
void TestMenuBar::shortcutRunsOnlyAnEnabledCommand_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("idle");
    QTest::addColumn<bool>("dialogOpen");
    QTest::addColumn<bool>("runs");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::addRow("Ctrl+N idle") << int(Qt::Key_N) << ctrl << "FichierNouvellePartie" << true << false
                                 << true;
    QTest::addRow("Ctrl+N busy") << int(Qt::Key_N) << ctrl << "FichierNouvellePartie" << false << false
                                 << false;
    QTest::addRow("Ctrl+O idle") << int(Qt::Key_O) << ctrl << "FichierChargerPartie" << true << false << true;
    QTest::addRow("Ctrl+O busy") << int(Qt::Key_O) << ctrl << "FichierChargerPartie" << false << false
                                 << false;
    QTest::addRow("Ctrl+S idle") << int(Qt::Key_S) << ctrl << "FichierSauverPartie" << true << false << true;
    QTest::addRow("Ctrl+S dialog") << int(Qt::Key_S) << ctrl << "FichierSauverPartie" << false << true
                                   << false;
    QTest::addRow("Ctrl+Z idle") << int(Qt::Key_Z) << ctrl << "EditRevenir" << true << false << true;
    QTest::addRow("Ctrl+Z busy") << int(Qt::Key_Z) << ctrl << "EditRevenir" << false << false << false;
    QTest::addRow("Ctrl+? idle") << int(Qt::Key_Question) << ctrl << "AideAide" << true << false << true;
    QTest::addRow("Ctrl+? busy") << int(Qt::Key_Question) << ctrl << "AideAide" << false << false << false;
    // A false idle flag with no dialog open still leaves the Dialog-rule items, search and
    // preferences, able to run.
    QTest::addRow("Ctrl+F while a search runs")
        << int(Qt::Key_F) << ctrl << "OptionsAuto" << false << false << true;
    QTest::addRow("Ctrl+F dialog") << int(Qt::Key_F) << ctrl << "OptionsAuto" << false << true << false;
    QTest::addRow("Ctrl+, while a search runs")
        << int(Qt::Key_Comma) << ctrl << "ApplePrefs" << false << false << true;
    QTest::addRow("Ctrl+, dialog") << int(Qt::Key_Comma) << ctrl << "ApplePrefs" << false << true << false;
}

void TestMenuBar::shortcutRunsOnlyAnEnabledCommand() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, item);
    QFETCH(bool, idle);
    QFETCH(bool, dialogOpen);
    QFETCH(bool, runs);

    // Shortcuts reach the menu bar only through a shown, active window. setMenuBar hands ownership
    // of the bar to the window.
    QMainWindow window;
    auto* bar = new Menubar1;
    window.setMenuBar(bar);
    QStringList ran;
    for (const char* name : {"FichierNouvellePartie", "FichierChargerPartie", "FichierSauverPartie",
                             "EditRevenir", "AideAide", "OptionsAuto", "ApplePrefs"}) {
        // Each bound command records its name and reports the event handled. Bind must return true
        // for every listed name, otherwise the row fails here.
        QVERIFY(bar->Bind(name, [&ran, name](qint64) {
            ran << QString::fromLatin1(name);
            return true;
        }));
    }
    window.show();
    // Key clicks go to the active window, so the test waits until the window is active before
    // sending any.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The flags are set after binding and showing, so the shortcut must use the states as they
    // stand at the key press.
    setFlags(idle, dialogOpen);
    QTest::keyClick(&window, static_cast<Qt::Key>(key), modifiers);
    // Either the one item or nothing. A disabled item's shortcut must not reach its command, and
    // no other bound item may fire.
    QCOMPARE(ran, runs ? QStringList{item} : QStringList{});
}

// The rows trigger an unchecked mode, the checked mode, the unchecked search item and the checked
// preferences item. Together they cover Qt's automatic flip in both directions.
void TestMenuBar::checkMarksStayWithTheModel_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("index");
    QTest::addRow("another mode") << "JeuNbCases" << 0;
    QTest::addRow("the current mode") << "JeuNbCases" << 2;
    QTest::addRow("search not running") << "OptionsAuto" << -1;
    QTest::addRow("preferences shown") << "ApplePrefs" << -1;
}

void TestMenuBar::checkMarksStayWithTheModel() {
    QFETCH(QString, item);
    QFETCH(int, index);
    setFlags(true, false);
    Menubar1 bar;
    // The model: mode 2 is current, no search is running, and the preferences are shown.
    bar.SetModeMark(2);
    bar.SetSearchMark(false);
    bar.SetPrefsMark(true);
    // Reads the six marks in a fixed order: modes 0 to 3, then search, then preferences.
    const auto marks = [&bar] {
        QList<bool> checked;
        for (int mode = 0; mode < 4; ++mode) checked << bar.Item("JeuNbCases", mode)->isChecked();
        checked << bar.Item("OptionsAuto")->isChecked() << bar.Item("ApplePrefs")->isChecked();
        return checked;
    };
    // Reads which items show a check box. A box must appear exactly where a mark is set, since no
    // item was checkable before any mark was set.
    const auto boxes = [&bar] {
        QList<bool> shown;
        for (int mode = 0; mode < 4; ++mode) shown << bar.Item("JeuNbCases", mode)->isCheckable();
        shown << bar.Item("OptionsAuto")->isCheckable() << bar.Item("ApplePrefs")->isCheckable();
        return shown;
    };
    // Follows from the three calls above: only mode 2 and the preferences entry are true.
    const QList<bool> model{false, false, true, false, false, true};
    QCOMPARE(marks(), model);
    QCOMPARE(boxes(), model);

    // A command that leaves the model as it was: Qt's flip of the chosen item does not survive,
    // neither while the command runs nor after it.
    QList<bool> duringCommand;
    const std::string name = item.toStdString();
    // Reads the marks from inside the command, which shows whether Qt's toggle was already undone
    // when the command starts running.
    bar.Bind(name, [&](qint64) {
        duringCommand = marks();
        return true;
    });
    QAction* action = index < 0 ? bar.Item(name) : bar.Item(name, index);
    // Triggering a checkable action flips its checked state before triggered is emitted. The bar
    // must then put the model's mark back.
    action->trigger();
    QCOMPARE(duringCommand, model);
    QCOMPARE(marks(), model);
    QCOMPARE(boxes(), model);
}

QTEST_MAIN(TestMenuBar)
#include "tst_menu_bar.moc"
