// The opening on a given main display (TESSARUNE_SCREEN = "WIDTHxHEIGHT@RATIO", set per CTest entry):
// too small a display takes the fatal path with its single "Quitter" and writes nothing; the scale
// factor becomes 1 or 2 and sizes the board pictures, which the board canvas shows.
#include "window_fixture.h"

#include "utilities/localisation.h"
#include "utilities/module_values.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

struct Screen {
    int width = 800;
    int height = 800;
    double ratio = 1.0;
};

Screen screenFromEnvironment() {
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)@([\\d.]+)$"))
                                              .match(qEnvironmentVariable("TESSARUNE_SCREEN"));
    if (!match.hasMatch()) return {};
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toDouble()};
}

} // namespace

class TestScreenCheck : public QObject {
    Q_OBJECT
private slots:
    void opening();
};

void TestScreenCheck::opening() {
    const Screen screen = screenFromEnvironment();
    const bool tooSmall = screen.width - 60 < 371 || screen.height - 60 < 410;
    WindowFixture f;
    f.window->Event_Opening();
    const auto& dialogs = f.doubles->dialogs.dialogs();
    if (!tooSmall) {
        QVERIFY(dialogs.empty());
        const int scale = screen.ratio >= 1.5 ? 2 : 1;
        QCOMPARE(f.app->EcrFdpi, static_cast<std::int8_t>(scale));
        QCOMPARE(f.window->PublishedBoard().size(), QSize(331 * scale, 331 * scale));
        QCOMPARE(qRound(f.window->PublishedBoard().dotsPerMeterX() * 0.0254), 72 * scale);
        // Once the first display has drawn the board, the canvas shows its picture over its whole surface:
        // pixel for pixel where the display's ratio is the picture's scale.
        QTRY_VERIFY_WITH_TIMEOUT(Fncts::AinitProg, 5000);
        QVERIFY(f.waitIdle());
        if (screen.ratio == scale) {
            QImage shown = f.canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            shown.setDevicePixelRatio(1);
            QCOMPARE(shown, f.window->PublishedBoard().convertToFormat(QImage::Format_RGB32));
        }
        return;
    }
    QCOMPARE(dialogs.size(), std::size_t{1});
    QCOMPARE(dialogs[0].message.text,
             QStringLiteral("Error ! Please contact the authors.\n \nThe screen size is too small."));
    QCOMPARE(dialogs[0].message.actionCaption, Localisation::Btn_Quit());
    QVERIFY(dialogs[0].message.cancelCaption.isEmpty());
    QCOMPARE(dialogs[0].message.icon, platform::DialogIcon::Stop);
    QCOMPARE(f.doubles->beeper.count(), 1);
    // The close went through at once: nothing written, the quit validated.
    QVERIFY(f.app->DrapOkQuit);
    QVERIFY(!Fncts::DossierPref);
    QCOMPARE(f.calls.prefsSaved, 0);
    QVERIFY(f.calls.autoSaves.empty());
    QVERIFY(f.calls.prompts == std::vector<bool>{false});
    QVERIFY(!QFile::exists(f.doubles->folders.applicationData_ +
                           QStringLiteral("/org.tessarune.Tessarune Datas")));
}

int main(int argc, char* argv[]) {
    const Screen screen = screenFromEnvironment();
    const QString config = platform::testing::scratchFolder() + QStringLiteral("/screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(QStringLiteral(R"({"screens": [{"name": "main", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %3}]})")
                   .arg(screen.width)
                   .arg(screen.height)
                   .arg(screen.ratio)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication app(argc, argv);
    TestScreenCheck test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_check.moc"
