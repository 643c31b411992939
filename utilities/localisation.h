// Localisation: every French text the program shows, looked up by name.
// One constexpr table holds them all; the program keeps French only, so every lookup yields the French text.
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Localisation {

// Heads every stored default and must never reach the screen: lookups strip it.
inline constexpr std::string_view kDefaultMarker = "\u2021";
// Texts may also be asked for by their qualified name, "Localisation.Btn_Ok".
inline constexpr std::string_view kQualifier = "Localisation.";

struct Entry {
    std::string_view name;   // ASCII identifier, unique in the table
    std::string_view stored; // UTF-8: the marker, then the French text

    constexpr std::string_view french() const { return stored.substr(kDefaultMarker.size()); }
};

// Texts are written as stored, in UTF-8 and NFC. "\u2026" is the one-character ellipsis; the lines of a
// multi-line text are separated by LF alone, except Infos_Text_Don, whose lines are separated by CR alone.
// A line that looks empty holds one space.
inline constexpr std::array<Entry, 79> kTexts{{
    {"Menu_Fichier", "\u2021Fichier"},
    {"Menu_FichierNouvellePartie", "\u2021Nouvelle partie"},
    {"Menu_FichierChargerPartie", "\u2021Charger partie\u2026"},
    {"Menu_FichierSauverPartie", "\u2021Enregistrer partie\u2026"},
    {"Menu_Edit", "\u2021Édition"},
    {"Menu_EditRevenir", "\u2021Revenir"},
    {"Menu_EditCut", "\u2021Couper"},
    {"Menu_EditCopy", "\u2021Copier"},
    {"Menu_EditPaste", "\u2021Coller"},
    {"Menu_EditClear", "\u2021Effacer"},
    {"Menu_EditSelectAll", "\u2021Tout sélectionner"},
    {"Menu_Preferences", "\u2021Préférences\u2026"},
    {"Menu_Options", "\u2021Options"},
    {"Menu_OptionsJeuEtoile10", "\u2021Jeu Étoile 10x10 cases"},
    {"Menu_OptionsJeuEtoile6", "\u2021Jeu Étoile 6x6 cases"},
    {"Menu_OptionsJeuCavalier10", "\u2021Jeu Cavalier 10x10 cases"},
    {"Menu_OptionsJeuCavalier6", "\u2021Jeu Cavalier 6x6 cases"},
    {"Menu_OptionsAuto", "\u2021Recherche\u2026"},
    {"Menu_OptionsDefMagic", "\u2021Définir touche Magique"},
    {"Menu_Aide", "\u2021Aide"},
    {"Menu_AideAide", "\u2021Aide Tessarune"},
    {"Menu_AppleApropos", "\u2021À propos de Tessarune"},
    {"Menu_AppleVMaJ", "\u2021Vérifier les mises à jour\u2026"},

    {"Btn_Ok", "\u2021Ok"},
    {"Btn_Enreg", "\u2021Enregistrer"},
    {"Btn_Annuler", "\u2021Annuler"},
    {"Btn_NePasEnreg", "\u2021Ne pas enregistrer"},
    {"Btn_NePasArreter", "\u2021Ne pas arrêter"},
    {"Btn_Arreter", "\u2021Arrêter"},
    {"Btn_LireAbout", "\u2021Lire À propos"},
    {"Btn_Fermer", "\u2021Fermer"},
    {"Btn_FAQ", "\u2021FAQ"},
    {"Btn_TouchMaj", "\u2021\u21E7 Majuscule"},
    {"Btn_TouchCtrl", "\u2021\u2303 Contrôle"},
    {"Btn_TouchAlt", "\u2021\u2325 Alt"},
    {"Btn_SiteWeb", "\u2021Site Web"},
    {"Btn_Historic", "\u2021Historique"},
    {"Btn_FaireDon", "\u2021Faire un don\u2026"},
    {"Btn_DejDon", "\u2021J'ai déjà donné !"},
    {"Btn_Quit", "\u2021Quitter"},

    {"Txt_PartieEnCours", "\u2021Une partie est en cours, souhaitez-vous l'enregistrer ?"},
    {"Txt_SelectFichier", "\u2021Sélectionner le fichier à charger :"},
    {"Txt_SelectDossSauv", "\u2021Sélectionner le dossier de sauvegarde :"},
    {"Txt_Rempl_Imposs", "\u2021Remplacement impossible !"},
    {"Txt_ErreurLectFich", "\u2021Il y a eu une erreur pendant la lecture du fichier."},
    {"Txt_ErreurEcritFich", "\u2021Il y a eu une erreur pendant l'écriture du fichier."},
    {"Txt_OpEnCours", "\u2021Une opération est en cours, vous devez d'abord l'arrêter !"},
    {"Txt_RechEnCours", "\u2021Une recherche globale est en cours, souhaitez-vous l'arrêter ?"},
    {"Txt_SelectTouchMagic", "\u2021Veuillez sélectionner votre touche Magique,\n"
                             "(\u2303 Contrôle = Clic-droit)."},
    {"Txt_Attente", "\u2021\u2026"},
    {"Txt_Ver_a_jour", "\u2021Cette version est à jour."},
    {"Txt_Ver_Nouv", "\u2021Une nouvelle mise à jour est disponible."},
    {"Txt_Ver_MaJ_impo", "\u2021Impossible de vérifier les mises à jour pour le moment, veuillez vérifier "
                         "votre connexion internet ou réessayer plus tard."},
    // "¿%" marks where the help dialog inserts its four fill-ins (Infos_LicenceQt has two).
    {"Txt_AideNonDispo", "\u2021L'aide n'est pas disponible pour \u00BF%.\n"
                         "Veuillez lire \u201C\u00BF%\u201D.\n"
                         " \n"
                         "Cette version a été compilée pour \u00BF% le \u00BF%."},
    // A second copy of the program that could not hand its documents to the running one says so and ends.
    {"Txt_DejaOuvert",
     "\u2021Tessarune est déjà ouvert, mais il n'a pas pu être joint. Cette copie se ferme sans "
     "rien enregistrer."},
    // The data folder belongs to another user: the program ends before it writes anything there. The
    // folder's path follows as the message's explanation.
    {"Txt_DossierAutrui",
     "\u2021Le dossier de données de Tessarune appartient à un autre utilisateur. Tessarune ne peut pas "
     "y garder vos parties à l'abri et se ferme sans rien y écrire."},
    // The lock's place is taken by a link or a folder: whether a copy runs cannot be known. The lock's
    // path follows as the message's explanation.
    {"Txt_VerrouPasFichier",
     "\u2021Le verrou de Tessarune n'est pas un fichier ordinaire : un lien ou un dossier a pris sa place. "
     "Retirez-le, puis relancez Tessarune. Cette copie se ferme sans rien enregistrer."},
    // The system gave no thread for a board display or a search (a limit on the player's processes
    // reached): the game goes on, and the board still shows it.
    {"Txt_FilRefuse",
     "\u2021Le système a refusé à Tessarune une tâche de plus : ce calcul n'a pas pu être lancé. Le plateau "
     "montre la partie en cours. Fermez d'autres programmes, puis réessayez."},

    {"WinPref_Title", "\u2021Préférences"},
    {"WinPref_StaticTextVol", "\u2021Volume :"},
    {"WinPref_StaticTextTransp", "\u2021Opacité :"},
    {"WinPref_StaticTextAide", "\u2021Afficher :"},
    {"WinPref_RadioButtAide0", "\u2021Aucune aide"},
    {"WinPref_RadioButtAide1", "\u2021Coups possibles"},
    {"WinPref_RadioButtAide2", "\u2021Coups bloquants"},
    {"WinPref_RadioButtAide3", "\u2021Coups gagnants"},
    {"WinPref_CheckBoxSauvPart", "\u2021Sauvegarde auto"},
    {"WinPref_CheckBoxDiagAlert", "\u2021Afficher les alertes"},
    {"WinPref_CheckBoxAffNbDir", "\u2021Nb de directions"},
    {"WinPref_ChBoxAutoUpdt", "\u2021Vérif auto mises à jour"},
    {"EditFieldTpsCalcul_HT", "\u2021temps de calcul octroyé en 60è de sec (défaut : 60/60è = 1 s)"},

    {"StTextNotes_a", "\u2021Presser la touche Magique tout en cliquant un nombre pour revenir en arrière "
                      "jusqu'à ce nombre."},
    {"StTextNotes_a_HT", "\u2021Presser la touche Magique tout en cliquant la case courante ou une des "
                         "suivantes pour momentanément afficher l'aide niveau 3"},
    {"StTextNotes_b", "\u2021Presser la touche Magique pour visualiser l'évolution.\n"
                      "Presser Esc pour arrêter."},

    // The About window's information text; its one fill-in is the folder that holds the data folder.
    {"Infos_Texte",
     "\u2021Le but du jeu est de remplir le carré, de 1 à 100 (ou 1 à 36).\n"
     " \n"
     "Jeu mode déplacement en étoile.\n"
     "Jeu mode déplacement en cavalier.\n"
     "Recherche\u2026 : Le programme fera toutes les combinaisons possibles pour trouver une solution.\n"
     " \n"
     "Si vous lancez la recherche alors qu'une partie est commencée, le programme ne cherchera que les "
     "solutions à partir de cette position (pressez la touche Magique tout en sélectionnant ce menu pour que "
     "la recherche revienne en arrière jusqu'au nombre 1). Si vous lancez la recherche à partir d'un carré "
     "vide, le programme cherchera toutes les combinaisons possibles, il reviendra en arrière jusqu'à "
     "déplacer le 1.\n"
     "Si une solution a été trouvée et que vous souhaitez continuer d'en chercher d'autres, relancer "
     "simplement la recherche. Pressez la barre d'espace pour refaire le parcours (touche Magique et barre "
     "d'espace pour faire marche arrière).\n"
     " \n"
     "Aide :\n"
     "Niveau 0 : Pas d'affichage\n"
     "Niveau 1 : Directions possibles (bleues)\n"
     "Niveau 2 : Mauvaises directions (oranges), calcul rapide\n"
     "Niveau 3 : Bonnes directions (vertes), (temps de calcul octroyé en 60è de sec, si l'algorithme n'a "
     "pas le temps d'analyser toutes les combinaisons possibles, la case sera bleue)\n"
     "Appuyez sur < pour momentanément afficher l'aide niveau 3, ou cliquez la case courante ou une des "
     "suivantes tout en pressant la touche Magique. Cette dernière est paramétrable depuis le menu Options.\n"
     " \n"
     " \n"
     "Toute distribution de ce programme, commerciale ou non, est interdite sans l'autorisation préalable "
     "de ses auteurs.\n"
     " \n"
     "Cordialement,\n"
     "L'équipe Tessarune\n"
     " \n"
     "Toutes les suggestions sont les bienvenues.\n"
     "Si vous remarquez des dysfonctionnements, merci de nous le faire savoir. \n"
     " \n"
     "Ce programme crée un dossier nommé \u201Corg.tessarune.Tessarune Datas\u201D dans le dossier "
     "\u201C\u00BF%\u201D.\n"
     "Les auteurs déclinent toutes responsabilités quant à l'utilisation de ce logiciel. Ils ne sauraient "
     "être tenus responsables d'une quelconque perte de données suite à l'utilisation de ce logiciel.\n"
     " \n"
     " \n"
     "Merci à toutes celles et à tous ceux qui ont essayé ce programme et nous ont fait part de leurs "
     "remarques."},
    {"Infos_Text_Don", "\u2021Un don serait apprécié afin de m'aider à continuer le développement de ce "
                       "programme, car cela a un coût. Outre le temps passé, je dois payer mes licences.\r"
                       " \r"
                       "Il suffit de cliquer le bouton PayPal ci-dessous, même si vous ne faites pas de don, "
                       "pour ne plus voir apparaître cette fenêtre.\r"
                       " \r"
                       "Merci beaucoup."},
    // Continues the long-version line ("© years, maker") on the About window.
    {"Infos_StTextCopRight", "\u2021. Tous droits réservés."},
    // Ends the About window's information text; its fill-ins are the toolkit's version and licence page.
    {"Infos_LicenceQt",
     "\u2021Ce programme utilise la bibliothèque Qt \u00BF%, distribuée sous la licence GNU "
     "LGPL version 3 (\u00BF%)."},
    // Heads the subject of a message written from the About window's e-mail links.
    {"Infos_SujetMail", "\u2021A propos de Tessarune v."},
}};

// The French text of a table row, without its marker, whatever the language code: the program keeps
// French only. Lookups are cheap and stateless, so callers ask again each time they need a text.
QString text(std::size_t index, QStringView languageCode = {});

// The row of a name ("Btn_Ok") or qualified name ("Localisation.Btn_Ok"); names are case-sensitive.
std::optional<std::size_t> find(std::string_view name);

// By name; an unknown name gives the empty text, so a caller's typo never crashes the program.
QString text(std::string_view name, QStringView languageCode = {});

// For a QLabel, which breaks lines at LF only: CR LF and lone CR become LF. The table keeps its bytes.
QString withDisplayLineBreaks(QString text);

consteval std::size_t indexOf(std::string_view name) {
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        if (kTexts[i].name == name) return i;
    }
    throw "Localisation: no text of that name";
}

// A named text: Localisation::Btn_Ok() or Localisation::Btn_Ok(u"fr") gives "Ok".
class Text {
public:
    consteval explicit Text(std::string_view name) : index_(indexOf(name)) {}

    QString operator()(QStringView languageCode = {}) const { return text(index_, languageCode); }
    constexpr std::size_t index() const { return index_; }
    constexpr std::string_view name() const { return kTexts[index_].name; }

private:
    std::size_t index_;
};

// Named after their table row; the consteval constructor refuses a name the table lacks.
#define TESSARUNE_LOCALISATION_TEXT(name) inline constexpr Text name{#name};
TESSARUNE_LOCALISATION_TEXT(Menu_Fichier)
TESSARUNE_LOCALISATION_TEXT(Menu_FichierNouvellePartie)
TESSARUNE_LOCALISATION_TEXT(Menu_FichierChargerPartie)
TESSARUNE_LOCALISATION_TEXT(Menu_FichierSauverPartie)
TESSARUNE_LOCALISATION_TEXT(Menu_Edit)
TESSARUNE_LOCALISATION_TEXT(Menu_EditRevenir)
TESSARUNE_LOCALISATION_TEXT(Menu_EditCut)
TESSARUNE_LOCALISATION_TEXT(Menu_EditCopy)
TESSARUNE_LOCALISATION_TEXT(Menu_EditPaste)
TESSARUNE_LOCALISATION_TEXT(Menu_EditClear)
TESSARUNE_LOCALISATION_TEXT(Menu_EditSelectAll)
TESSARUNE_LOCALISATION_TEXT(Menu_Preferences)
TESSARUNE_LOCALISATION_TEXT(Menu_Options)
TESSARUNE_LOCALISATION_TEXT(Menu_OptionsJeuEtoile10)
TESSARUNE_LOCALISATION_TEXT(Menu_OptionsJeuEtoile6)
TESSARUNE_LOCALISATION_TEXT(Menu_OptionsJeuCavalier10)
TESSARUNE_LOCALISATION_TEXT(Menu_OptionsJeuCavalier6)
TESSARUNE_LOCALISATION_TEXT(Menu_OptionsAuto)
TESSARUNE_LOCALISATION_TEXT(Menu_OptionsDefMagic)
TESSARUNE_LOCALISATION_TEXT(Menu_Aide)
TESSARUNE_LOCALISATION_TEXT(Menu_AideAide)
TESSARUNE_LOCALISATION_TEXT(Menu_AppleApropos)
TESSARUNE_LOCALISATION_TEXT(Menu_AppleVMaJ)
TESSARUNE_LOCALISATION_TEXT(Btn_Ok)
TESSARUNE_LOCALISATION_TEXT(Btn_Enreg)
TESSARUNE_LOCALISATION_TEXT(Btn_Annuler)
TESSARUNE_LOCALISATION_TEXT(Btn_NePasEnreg)
TESSARUNE_LOCALISATION_TEXT(Btn_NePasArreter)
TESSARUNE_LOCALISATION_TEXT(Btn_Arreter)
TESSARUNE_LOCALISATION_TEXT(Btn_LireAbout)
TESSARUNE_LOCALISATION_TEXT(Btn_Fermer)
TESSARUNE_LOCALISATION_TEXT(Btn_FAQ)
TESSARUNE_LOCALISATION_TEXT(Btn_TouchMaj)
TESSARUNE_LOCALISATION_TEXT(Btn_TouchCtrl)
TESSARUNE_LOCALISATION_TEXT(Btn_TouchAlt)
TESSARUNE_LOCALISATION_TEXT(Btn_SiteWeb)
TESSARUNE_LOCALISATION_TEXT(Btn_Historic)
TESSARUNE_LOCALISATION_TEXT(Btn_FaireDon)
TESSARUNE_LOCALISATION_TEXT(Btn_DejDon)
TESSARUNE_LOCALISATION_TEXT(Btn_Quit)
TESSARUNE_LOCALISATION_TEXT(Txt_PartieEnCours)
TESSARUNE_LOCALISATION_TEXT(Txt_SelectFichier)
TESSARUNE_LOCALISATION_TEXT(Txt_SelectDossSauv)
TESSARUNE_LOCALISATION_TEXT(Txt_Rempl_Imposs)
TESSARUNE_LOCALISATION_TEXT(Txt_ErreurLectFich)
TESSARUNE_LOCALISATION_TEXT(Txt_ErreurEcritFich)
TESSARUNE_LOCALISATION_TEXT(Txt_OpEnCours)
TESSARUNE_LOCALISATION_TEXT(Txt_RechEnCours)
TESSARUNE_LOCALISATION_TEXT(Txt_SelectTouchMagic)
TESSARUNE_LOCALISATION_TEXT(Txt_Attente)
TESSARUNE_LOCALISATION_TEXT(Txt_Ver_a_jour)
TESSARUNE_LOCALISATION_TEXT(Txt_Ver_Nouv)
TESSARUNE_LOCALISATION_TEXT(Txt_Ver_MaJ_impo)
TESSARUNE_LOCALISATION_TEXT(Txt_AideNonDispo)
TESSARUNE_LOCALISATION_TEXT(Txt_DejaOuvert)
TESSARUNE_LOCALISATION_TEXT(Txt_DossierAutrui)
TESSARUNE_LOCALISATION_TEXT(Txt_VerrouPasFichier)
TESSARUNE_LOCALISATION_TEXT(Txt_FilRefuse)
TESSARUNE_LOCALISATION_TEXT(WinPref_Title)
TESSARUNE_LOCALISATION_TEXT(WinPref_StaticTextVol)
TESSARUNE_LOCALISATION_TEXT(WinPref_StaticTextTransp)
TESSARUNE_LOCALISATION_TEXT(WinPref_StaticTextAide)
TESSARUNE_LOCALISATION_TEXT(WinPref_RadioButtAide0)
TESSARUNE_LOCALISATION_TEXT(WinPref_RadioButtAide1)
TESSARUNE_LOCALISATION_TEXT(WinPref_RadioButtAide2)
TESSARUNE_LOCALISATION_TEXT(WinPref_RadioButtAide3)
TESSARUNE_LOCALISATION_TEXT(WinPref_CheckBoxSauvPart)
TESSARUNE_LOCALISATION_TEXT(WinPref_CheckBoxDiagAlert)
TESSARUNE_LOCALISATION_TEXT(WinPref_CheckBoxAffNbDir)
TESSARUNE_LOCALISATION_TEXT(WinPref_ChBoxAutoUpdt)
TESSARUNE_LOCALISATION_TEXT(EditFieldTpsCalcul_HT)
TESSARUNE_LOCALISATION_TEXT(StTextNotes_a)
TESSARUNE_LOCALISATION_TEXT(StTextNotes_a_HT)
TESSARUNE_LOCALISATION_TEXT(StTextNotes_b)
TESSARUNE_LOCALISATION_TEXT(Infos_Texte)
TESSARUNE_LOCALISATION_TEXT(Infos_Text_Don)
TESSARUNE_LOCALISATION_TEXT(Infos_StTextCopRight)
TESSARUNE_LOCALISATION_TEXT(Infos_LicenceQt)
TESSARUNE_LOCALISATION_TEXT(Infos_SujetMail)
#undef TESSARUNE_LOCALISATION_TEXT

} // namespace Localisation
