// The encoding repair keeps every valid UTF-8 character and drops only stray bytes; FracTexte
// splits at the fragment marker; the build description and the date copy.
#include "platform/testing/test_services.h"
#include "utilities/text_helpers.h"

#include <QTest>

class TestTextHelpers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void encodingRepair_data();
    void encodingRepair();
    void fragments_data();
    void fragments();
    void buildDescription();
    void dateCopy();

private:
    // Recreated for each case; its beeper and dialogs record what the helpers report.
    std::unique_ptr<platform::testing::TestServices> doubles_;
};

void TestTextHelpers::init() {
    doubles_.reset();
    doubles_ = std::make_unique<platform::testing::TestServices>();
}

void TestTextHelpers::encodingRepair_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("repaired");
    // QByteArray built from a plain C string stops at the first NUL, so the NUL row passes its
    // size.
    const auto bytes = [](const char* text, int size) { return QByteArray(text, size); };

    // Valid sequences, NUL and CR LF pass through; each invalid byte or cut sequence is dropped
    // with no replacement character, and overlong forms, surrogates and code points past U+10FFFF
    // go entirely.
    QTest::addRow("valid text unchanged")
        << QByteArray("Préférences :@: 60") << QStringLiteral("Préférences :@: 60");
    QTest::addRow("empty") << QByteArray() << QString();
    QTest::addRow("stray byte after a character") << QByteArray("caf\xC3\xA9\xFF") << QStringLiteral("café");
    QTest::addRow("lone 0xFF") << QByteArray("\xFF") << QString();
    // The literal is split so the hex escape ends before c and d, which are hex digits and would
    // otherwise join it; the same holds for the A below.
    QTest::addRow("0xFF among letters") << QByteArray("ab\xFF"
                                                      "cd")
                                        << QStringLiteral("abcd");
    QTest::addRow("characters on both sides") << QByteArray("\xC3\xA9\xFF\xC3\xA8") << QStringLiteral("éè");
    QTest::addRow("lone continuation byte") << QByteArray("a\x80z") << QStringLiteral("az");
    QTest::addRow("cut two-byte character at the end") << QByteArray("ab\xC3") << QStringLiteral("ab");
    QTest::addRow("cut three-byte character before a letter") << QByteArray("\xE2\x82"
                                                                            "A")
                                                              << QStringLiteral("A");
    QTest::addRow("overlong slash") << QByteArray("\xC0\xAF") << QString();
    QTest::addRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << QString();
    QTest::addRow("surrogate") << QByteArray("x\xED\xA0\x80y") << QStringLiteral("xy");
    QTest::addRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QString();
    QTest::addRow("four-byte character kept")
        << QByteArray("\xF0\x9F\x98\x80!") << QStringLiteral("\U0001F600!");
    QTest::addRow("euro sign and curly quote")
        << QByteArray("\xE2\x82\xAC \xE2\x80\x99") << QStringLiteral("€ ’");
    QTest::addRow("NUL is a character") << bytes("a\0b", 3) << QString(QStringLiteral("a") + QChar(0) + "b");
    QTest::addRow("CR LF kept") << QByteArray("a\r\n") << QStringLiteral("a\r\n");
}

void TestTextHelpers::encodingRepair() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, repaired);
    QCOMPARE(Fncts::NettoiBadEncod(bytes), repaired);
    // IsValidUtf8 must be true exactly when the repair changes nothing: "caf" + é + 0xFF repairs
    // to "café", whose UTF-8 lacks the 0xFF, so it is false.
    QCOMPARE(Fncts::IsValidUtf8(bytes), bytes == repaired.toUtf8());
    // A repair must not beep on any row.
    QCOMPARE(doubles_->beeper.count(), 0);
}

void TestTextHelpers::fragments_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<bool>("reported");
    // Four "¿%" markers make five fragments, numbered from 1; part 0 or 6 gives an empty string
    // and one report.
    const QString help = QStringLiteral("Aide indisponible¿%ici¿%là¿%ailleurs¿%.");
    QTest::addRow("help text, first") << help << 1 << "Aide indisponible" << false;
    QTest::addRow("help text, fifth") << help << 5 << "." << false;
    QTest::addRow("help text, sixth") << help << 6 << "" << true;
    QTest::addRow("help text, zero") << help << 0 << "" << true;
    // A marker at the end leaves a valid empty last fragment, which is not reported.
    QTest::addRow("ends with a marker: empty last") << QStringLiteral("a¿%") << 2 << "" << false;
    QTest::addRow("no marker: itself") << QStringLiteral("seul") << 1 << "seul" << false;
    QTest::addRow("no marker: no second") << QStringLiteral("seul") << 2 << "" << true;
    QTest::addRow("empty text: one empty fragment") << QString() << 1 << "" << false;
    // The marker is the two characters together; with a space between them the text is one
    // fragment.
    QTest::addRow("lone inverted mark is no marker") << QStringLiteral("¿ %") << 1 << "¿ %" << false;
}

void TestTextHelpers::fragments() {
    QFETCH(QString, text);
    QFETCH(int, part);
    QFETCH(QString, fragment);
    QFETCH(bool, reported);
    QCOMPARE(Fncts::FracTexte(text, part), fragment);
    const auto reports = doubles_->dialogs.plainTexts();
    QCOMPARE(reports.size(), reported ? 1u : 0u);
    // The report names the part asked for and quotes the whole text.
    if (reported)
        QCOMPARE(reports.front(), "Error ! Please contact the authors.\nFracTexte. Partie = " +
                                      QString::number(part) + "\n \n" + text);
}

void TestTextHelpers::buildDescription() {
    // The expected text is built from the running Qt version, so only the platform prefix is
    // fixed.
    QCOMPARE(Fncts::TypeCompil(), QStringLiteral("Linux 64-bit (Qt ") + qVersion() + ")");
}

void TestTextHelpers::dateCopy() {
    QVERIFY(!Fncts::MemeDate(std::nullopt));
    const std::optional<QDateTime> launch = QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC);
    auto copy = Fncts::MemeDate(launch);
    // The copy equals the original, and changing its date leaves the original's date as it was.
    QCOMPARE(copy, launch);
    copy->setDate(QDate(2020, 1, 1));
    QCOMPARE(launch->date(), QDate(2024, 3, 1));
}

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_text_helpers.moc"
