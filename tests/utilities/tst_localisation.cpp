// The French text table: its shape, the exact characters of the tricky texts, and the lookups.
#include "utilities/localisation.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <map>

namespace {

// Reads a text by table position through the public index lookup rather than from the raw entry,
// so the checks see what callers get; lookups() relies on a position equal to the table size
// giving an empty string.
QString textOf(std::size_t index) {
    return Localisation::text(index);
}
// The name is a string_view, which need not end in a null, so its size is passed; Latin-1 is
// enough because tableHoldsEveryNameOnce requires every name to be an ASCII identifier.
QString nameOf(std::size_t index) {
    const std::string_view name = Localisation::kTexts[index].name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The five texts that run over several lines, with their one separator and their line count.
struct MultiLine {
    // Lookup key passed to Localisation::text.
    const char* name;
    // The only break character the text may hold; lineBreaks rejects the other one.
    QChar separator;
    // Pieces after splitting on the separator, one more than the number of breaks: Infos_Text_Don
    // has four CRs and so five lines.
    int lines;
};
// lineBreaks expects 74 of the 79 texts to hold no break, and 79 - 74 = 5, so these rows name
// every multi-line text; Infos_Text_Don is the one that breaks on CR.
const MultiLine kMultiLine[] = {
    {"Infos_Texte", u'\n', 30},     {"Infos_Text_Don", u'\r', 5},       {"StTextNotes_b", u'\n', 2},
    {"Txt_AideNonDispo", u'\n', 4}, {"Txt_SelectTouchMagic", u'\n', 2},
};

} // namespace

class TestLocalisation : public QObject {
    Q_OBJECT

private slots:
    void tableHoldsEveryNameOnce();
    void everyTextIsCleanNfcFrench();
    void trickyTextsHaveExactCodePoints_data();
    void trickyTextsHaveExactCodePoints();
    void specialCharactersStandOnlyWhereExpected_data();
    void specialCharactersStandOnlyWhereExpected();
    void lineBreaks();
    void infoTextLines();
    void lookups_data();
    void lookups();
    void helpTextAssemblesFromItsFragments();
    void displayLineBreaks_data();
    void displayLineBreaks();
};

// Texts must be unique as well as names, so two rows with the same wording fail under the later
// row's name.
void TestLocalisation::tableHoldsEveryNameOnce() {
    // The per-prefix counts below add up to the same total: 23 + 17 + 18 + 12 + 5 + 3 + 1 = 79.
    QCOMPARE(Localisation::kTexts.size(), std::size_t{79});

    const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    std::map<QString, int> perPrefix;
    QSet<QString> names;
    QSet<QString> texts;
    for (std::size_t i = 0; i < Localisation::kTexts.size(); ++i) {
        const QString name = nameOf(i);
        QVERIFY2(identifier.match(name).hasMatch(), qPrintable(name));
        QVERIFY2(!names.contains(name), qPrintable(name));
        QVERIFY2(!texts.contains(textOf(i)), qPrintable(name));
        names.insert(name);
        texts.insert(textOf(i));
        // The prefix runs up to and including the first underscore: "StTextNotes_a_HT" gives cut
        // 11 and the key "StTextNotes_". A name without an underscore gives cut -1 and an empty
        // key, which is not in the expected map and fails.
        const qsizetype cut = name.indexOf(u'_');
        // EditFieldTpsCalcul_HT is counted under its whole name, so the expected map lists it as a
        // group of one.
        ++perPrefix[name == u"EditFieldTpsCalcul_HT" ? name : name.left(cut + 1)];
    }
    const std::map<QString, int> expected{{u"Menu_"_qs, 23},
                                          {u"Btn_"_qs, 17},
                                          {u"Txt_"_qs, 18},
                                          {u"WinPref_"_qs, 12},
                                          {u"Infos_"_qs, 5},
                                          {u"StTextNotes_"_qs, 3},
                                          {u"EditFieldTpsCalcul_HT"_qs, 1}};
    QCOMPARE(perPrefix, expected);
}

// The stored form of each entry begins with the marker, yet the text handed out must never contain
// it and must round-trip through UTF-8 to the entry's French bytes.
void TestLocalisation::everyTextIsCleanNfcFrench() {
    // Before ":", "?" and "!" French puts a blank; ours is always a plain space, never a no-break one.
    const QRegularExpression badBlankBeforePunctuation(QStringLiteral("[^ ][:?!]|^[:?!]"));
    // Three bytes is the UTF-8 length of U+2021, which the next line checks the marker decodes to.
    const QString marker = QString::fromUtf8(Localisation::kDefaultMarker.data(), 3);
    QCOMPARE(marker, QString(QChar(0x2021)));

    for (std::size_t i = 0; i < Localisation::kTexts.size(); ++i) {
        const Localisation::Entry& entry = Localisation::kTexts[i];
        const QString name = nameOf(i);
        const QString text = textOf(i);
        QVERIFY2(entry.stored.starts_with(Localisation::kDefaultMarker), qPrintable(name));
        QVERIFY2(!text.isEmpty(), qPrintable(name));
        QVERIFY2(!text.contains(marker), qPrintable(name));
        // Bytes that are not UTF-8 would not survive the round trip.
        QCOMPARE(text.toUtf8(),
                 QByteArray(entry.french().data(), static_cast<qsizetype>(entry.french().size())));
        QVERIFY2(text == text.normalized(QString::NormalizationForm_C), qPrintable(name));
        // Both the no-break space and the narrow no-break space are rejected anywhere, not only
        // before punctuation.
        QVERIFY2(!text.contains(QChar(0x00A0)) && !text.contains(QChar(0x202F)), qPrintable(name));
        QVERIFY2(!text.contains(QChar(0x2019)), qPrintable(name)); // the apostrophe is always U+0027
        // Three dots are rejected; the ellipsis must be U+2026, whose holders
        // specialCharactersStandOnlyWhereExpected lists.
        QVERIFY2(!text.contains(u"..."), qPrintable(name));
        QVERIFY2(!text.contains(u"\r\n"), qPrintable(name));
        QVERIFY2(!text.endsWith(u'\n') && !text.endsWith(u'\r'), qPrintable(name));
        QVERIFY2(!badBlankBeforePunctuation.match(text).hasMatch(), qPrintable(name));
        // A line that looks empty holds exactly one space.
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
            // Two breaks in a row produce an empty piece, which fails here just as a blank line of
            // two spaces would; "\r \r" in Infos_Text_Don passes.
            if (line.trimmed().isEmpty()) QVERIFY2(line == u" ", qPrintable(name));
        }
    }
}

void TestLocalisation::trickyTextsHaveExactCodePoints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const char16_t* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf16(text);
    };
    row("Menu_Fichier", u"Fichier");
    // The ellipsis alone, with no surrounding text.
    row("Txt_Attente", u"\u2026");
    row("Menu_FichierChargerPartie", u"Charger partie\u2026");
    row("Menu_AppleVMaJ", u"V\u00E9rifier les mises \u00E0 jour\u2026");
    row("Menu_Preferences", u"Pr\u00E9f\u00E9rences\u2026");
    row("WinPref_Title", u"Pr\u00E9f\u00E9rences");
    row("Menu_Edit", u"\u00C9dition");
    row("Menu_OptionsJeuEtoile10", u"Jeu \u00C9toile 10x10 cases");
    row("Menu_AppleApropos", u"\u00C0 propos de Tessarune");
    // The key texts start with a key symbol and a space: U+21E7, U+2303 and U+2325 in the next
    // rows.
    row("Btn_TouchMaj", u"\u21E7 Majuscule");
    row("Btn_TouchCtrl", u"\u2303 Contr\u00F4le");
    row("Btn_TouchAlt", u"\u2325 Alt");
    row("Btn_DejDon", u"J'ai d\u00E9j\u00E0 donn\u00E9 !");
    row("Txt_PartieEnCours", u"Une partie est en cours, souhaitez-vous l'enregistrer ?");
    row("Txt_SelectTouchMagic", u"Veuillez s\u00E9lectionner votre touche Magique,\n"
                                u"(\u2303 Contr\u00F4le = Clic-droit).");
    // Four "¿%" fragment markers and a blank line of one space; helpTextAssemblesFromItsFragments
    // fills the markers in order.
    row("Txt_AideNonDispo", u"L'aide n'est pas disponible pour \u00BF%.\n"
                            u"Veuillez lire \u201C\u00BF%\u201D.\n"
                            u" \n"
                            u"Cette version a \u00E9t\u00E9 compil\u00E9e pour \u00BF% le \u00BF%.");
    row("StTextNotes_a_HT",
        u"Presser la touche Magique tout en cliquant la case courante ou une des suivantes "
        u"pour momentan\u00E9ment afficher l'aide niveau 3");
    row("StTextNotes_b", u"Presser la touche Magique pour visualiser l'\u00E9volution.\n"
                         u"Presser Esc pour arr\u00EAter.");
    row("EditFieldTpsCalcul_HT",
        u"temps de calcul octroy\u00E9 en 60\u00E8 de sec (d\u00E9faut : 60/60\u00E8 = 1 s)");
    // Breaks on CR only, and each blank line is "\r \r" with one space, which gives the five lines
    // listed in kMultiLine.
    row("Infos_Text_Don",
        u"Un don serait appr\u00E9ci\u00E9 afin de m'aider \u00E0 continuer le d\u00E9veloppement de ce "
        u"programme, "
        u"car cela a un co\u00FBt. Outre le temps pass\u00E9, je dois payer mes licences.\r \r"
        u"Il suffit de cliquer le bouton PayPal ci-dessous, m\u00EAme si vous ne faites pas de don, pour ne "
        u"plus "
        u"voir appara\u00EEtre cette fen\u00EAtre.\r \rMerci beaucoup.");
    row("Infos_StTextCopRight", u". Tous droits r\u00E9serv\u00E9s.");
    row("Txt_DejaOuvert",
        u"Tessarune est d\u00E9j\u00E0 ouvert, mais il n'a pas pu \u00EAtre joint. Cette copie "
        u"se ferme sans rien enregistrer.");
    row("Txt_DossierAutrui",
        u"Le dossier de donn\u00E9es de Tessarune appartient \u00E0 un autre utilisateur. Tessarune ne "
        u"peut pas y garder vos parties \u00E0 l'abri et se ferme sans rien y \u00E9crire.");
    row("Txt_VerrouPasFichier",
        u"Le verrou de Tessarune n'est pas un fichier ordinaire : un lien ou un dossier a pris sa place. "
        u"Retirez-le, puis relancez Tessarune. Cette copie se ferme sans rien enregistrer.");
    row("Txt_FilRefuse",
        u"Le syst\u00E8me a refus\u00E9 \u00E0 Tessarune une t\u00E2che de plus : ce calcul n'a "
        u"pas pu \u00EAtre lanc\u00E9. Le plateau montre la partie en cours. Fermez d'autres "
        u"programmes, puis r\u00E9essayez.");
    row("Infos_LicenceQt", u"Ce programme utilise la biblioth\u00E8que Qt \u00BF%, distribu\u00E9e sous la "
                           u"licence GNU LGPL version 3 (\u00BF%).");
    // Plain capital A here, whereas Menu_AppleApropos opens with U+00C0.
    row("Infos_SujetMail", u"A propos de Tessarune v.");
}

void TestLocalisation::trickyTextsHaveExactCodePoints() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // toStdString gives the UTF-8 bytes of the name, which is the form the name lookup takes.
    QCOMPARE(Localisation::text(name.toStdString()), expected);
}

// Holders are listed once per occurrence, so counts matter as well as presence: Txt_AideNonDispo
// holds the two-character marker four times, Infos_LicenceQt twice and Infos_Texte once.
void TestLocalisation::specialCharactersStandOnlyWhereExpected_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QStringList>("holders"); // every text holding it, with one entry per occurrence

    QTest::newRow("ellipsis") << QString(QChar(0x2026))
                              << QStringList{u"Menu_FichierChargerPartie"_qs,
                                             u"Menu_FichierSauverPartie"_qs,
                                             u"Menu_Preferences"_qs,
                                             u"Menu_OptionsAuto"_qs,
                                             u"Menu_AppleVMaJ"_qs,
                                             u"Btn_FaireDon"_qs,
                                             u"Txt_Attente"_qs,
                                             u"Infos_Texte"_qs};
    QTest::newRow("fragment marker") << u"\u00BF%"_qs
                                     << QStringList{u"Txt_AideNonDispo"_qs, u"Txt_AideNonDispo"_qs,
                                                    u"Txt_AideNonDispo"_qs, u"Txt_AideNonDispo"_qs,
                                                    u"Infos_Texte"_qs,      u"Infos_LicenceQt"_qs,
                                                    u"Infos_LicenceQt"_qs};
    QTest::newRow("opening quote") << QString(QChar(0x201C))
                                   << QStringList{u"Txt_AideNonDispo"_qs, u"Infos_Texte"_qs,
                                                  u"Infos_Texte"_qs};
    QTest::newRow("closing quote") << QString(QChar(0x201D))
                                   << QStringList{u"Txt_AideNonDispo"_qs, u"Infos_Texte"_qs,
                                                  u"Infos_Texte"_qs};
    QTest::newRow("control key") << QString(QChar(0x2303))
                                 << QStringList{u"Btn_TouchCtrl"_qs, u"Txt_SelectTouchMagic"_qs};
    QTest::newRow("shift key") << QString(QChar(0x21E7)) << QStringList{u"Btn_TouchMaj"_qs};
    QTest::newRow("option key") << QString(QChar(0x2325)) << QStringList{u"Btn_TouchAlt"_qs};
}

void TestLocalisation::specialCharactersStandOnlyWhereExpected() {
    QFETCH(QString, character);
    QFETCH(QStringList, holders);
    QStringList found;
    for (std::size_t i = 0; i < Localisation::kTexts.size(); ++i) {
        // Appends the text's name once for each occurrence, building the same multiset shape as
        // the expected list.
        for (qsizetype n = textOf(i).count(character); n > 0; --n) found << nameOf(i);
    }
    // Both lists are sorted so table order does not matter while repeated names still have to
    // match in number.
    found.sort();
    holders.sort();
    QCOMPARE(found, holders);
    // Runs on every row: the ellipsis in Infos_Texte sits directly before " :", one of its single
    // expected occurrences.
    QVERIFY(Localisation::Infos_Texte().contains(u"Recherche\u2026 :"));
}

// First each multi-line text is checked against its own separator and line count, then the count
// of texts with no break at all shows that no other text has one.
void TestLocalisation::lineBreaks() {
    for (const MultiLine& multi : kMultiLine) {
        const QString text = Localisation::text(multi.name);
        // Infos_Text_Don must hold no LF, and every other multi-line text no CR.
        const QChar other = multi.separator == u'\n' ? u'\r' : u'\n';
        QVERIFY2(!text.contains(other), multi.name);
        QCOMPARE(text.split(multi.separator).size(), multi.lines);
    }
    int singleLine = 0;
    for (std::size_t i = 0; i < Localisation::kTexts.size(); ++i) {
        if (!textOf(i).contains(u'\n') && !textOf(i).contains(u'\r')) ++singleLine;
    }
    QCOMPARE(singleLine, 74);
}

void TestLocalisation::infoTextLines() {
    const QStringList lines = Localisation::Infos_Texte().split(u'\n');
    QCOMPARE(lines.size(), 30);
    for (int blank : {2, 6, 9, 16, 17, 19, 22, 25, 28, 29}) QCOMPARE(lines[blank - 1], u" "_qs);
    QCOMPARE(lines[0], u"Le but du jeu est de remplir le carr\u00E9, de 1 \u00E0 100 (ou 1 \u00E0 36)."_qs);
    QCOMPARE(lines[9], u"Aide :"_qs);
    QCOMPARE(lines[19], u"Cordialement,"_qs);
    QCOMPARE(lines[23], u"Si vous remarquez des dysfonctionnements, merci de nous le faire savoir. "_qs);
    // The folder that holds the data folder is a fill-in: the About window names where it really is.
    QCOMPARE(lines[25],
             u"Ce programme cr\u00E9e un dossier nomm\u00E9 \u201Corg.tessarune.Tessarune Datas\u201D "
             u"dans le dossier \u201C\u00BF%\u201D."_qs);
}

// The language code never changes the result: "en" still gives the French text. Names match
// exactly and case-sensitively with no trimming; one "Localisation." prefix is accepted, but not
// two and not on its own.
void TestLocalisation::lookups_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("languageCode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("name") << u"Menu_Fichier"_qs << QString() << u"Fichier"_qs;
    QTest::newRow("qualified name") << u"Localisation.Menu_Fichier"_qs << QString() << u"Fichier"_qs;
    QTest::newRow("any language code") << u"Menu_Fichier"_qs << u"en"_qs << u"Fichier"_qs;
    QTest::newRow("last row") << u"Infos_SujetMail"_qs << u"fr_FR"_qs << u"A propos de Tessarune v."_qs;
    QTest::newRow("empty name") << QString() << QString() << QString();
    QTest::newRow("unknown name") << u"Menu_Fichiers"_qs << QString() << QString();
    QTest::newRow("names are case-sensitive") << u"menu_fichier"_qs << QString() << QString();
    QTest::newRow("qualifier alone") << u"Localisation."_qs << QString() << QString();
    QTest::newRow("qualifier twice") << u"Localisation.Localisation.Btn_Ok"_qs << QString() << QString();
    QTest::newRow("trailing blank") << u"Btn_Ok "_qs << QString() << QString();
    QTest::newRow("non-ASCII name") << u"Btn_\u00D6k"_qs << QString() << QString();
}

void TestLocalisation::lookups() {
    QFETCH(QString, name);
    QFETCH(QString, languageCode);
    QFETCH(QString, expected);
    const std::string utf8 = name.toStdString();
    QCOMPARE(Localisation::text(utf8, languageCode), expected);
    // find has a value exactly when a text is expected, which holds because
    // everyTextIsCleanNfcFrench forbids empty texts.
    QCOMPARE(Localisation::find(utf8).has_value(), !expected.isEmpty());
    // A position one past the last row gives an empty string.
    QCOMPARE(Localisation::text(Localisation::kTexts.size()), QString());

    // A named text and a lookup by its name give the same text, whatever the language code.
    QCOMPARE(Localisation::Btn_Ok(languageCode), u"Ok"_qs);
    // Each named text is callable for its text and also reports its own table name.
    QCOMPARE(Localisation::Btn_Ok.name(), std::string_view("Btn_Ok"));
    QCOMPARE(Localisation::Txt_Attente(), Localisation::text("Txt_Attente"));
}

// Splitting on the two-character marker gives one more fragment than markers, five for four, and
// the fill-ins are interleaved between them.
void TestLocalisation::helpTextAssemblesFromItsFragments() {
    const QStringList fragments = Localisation::Txt_AideNonDispo().split(u"\u00BF%"_qs);
    const QStringList expected{u"L'aide n'est pas disponible pour "_qs, u".\nVeuillez lire \u201C"_qs,
                               u"\u201D.\n \nCette version a \u00E9t\u00E9 compil\u00E9e pour "_qs,
                               u" le "_qs, u"."_qs};
    QCOMPARE(fragments, expected);

    // The last fill-in holds no-break spaces, which table texts may not contain but a message
    // assembled from them can.
    const QStringList fillIns{u"Tessarune"_qs, Localisation::Menu_AppleApropos(),
                              u"Linux 64-bit (Qt 6.4.2)"_qs, u"2024-05-01\u00A012:30\u00A0CEST"_qs};
    QString message = fragments[0];
    // With i from 0 to 3, fragments[i + 1] reaches the last fragment ".", so every fragment is
    // used once.
    for (int i = 0; i < fillIns.size(); ++i) message += fillIns[i] + fragments[i + 1];
    QCOMPARE(message, u"L'aide n'est pas disponible pour Tessarune.\n"
                      u"Veuillez lire \u201C\u00C0 propos de Tessarune\u201D.\n"
                      u" \n"
                      u"Cette version a \u00E9t\u00E9 compil\u00E9e pour Linux 64-bit (Qt 6.4.2) le "
                      u"2024-05-01\u00A012:30\u00A0CEST."_qs);
}

// CR alone and CR LF each become one LF, while LF followed by CR is two breaks. Traced:
// "\ra\r\r\nb\n" gives LF, "a", LF for the lone CR, one LF for the CR LF pair, then "b" and the LF
// kept as it is.
void TestLocalisation::displayLineBreaks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("donation text") << Localisation::Infos_Text_Don()
                                   << QString(Localisation::Infos_Text_Don()).replace(u'\r', u'\n');
    QTest::newRow("lone CR") << u"a\rb"_qs << u"a\nb"_qs;
    QTest::newRow("CR LF is one break") << u"a\r\nb"_qs << u"a\nb"_qs;
    QTest::newRow("LF CR is two breaks") << u"a\n\rb"_qs << u"a\n\nb"_qs;
    QTest::newRow("mixed") << u"\ra\r\r\nb\n"_qs << u"\na\n\nb\n"_qs;
    // Infos_Texte breaks on LF only and must come back unchanged.
    QTest::newRow("LF only unchanged") << Localisation::Infos_Texte() << Localisation::Infos_Texte();
}

void TestLocalisation::displayLineBreaks() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Localisation::withDisplayLineBreaks(text), expected);
}

QTEST_GUILESS_MAIN(TestLocalisation)
#include "tst_localisation.moc"
