/*
 * Holds the German texts for usage errors, --help and --version. HelpText puts the call forms of
 * UsageText in front of the longer description, so both show the same forms. The texts are plain
 * literals that nothing ties to the code they describe: a changed option, default or exit status
 * in the parser or in ExitStatus.h has to be changed here by hand. The version line is put
 * together from ProductTitle, which comes from the calculator's header.
 */
#include "cli/program/HelpText.h"

#include "calculator/ProductInfo.h"

namespace vanteo {

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to its source file, and other users would fail to link. The view
// refers to a string literal, so it stays valid for the whole run. Each line carries its own line
// end, because adjacent literals are joined without anything between them.
const std::string_view UsageText =
    "Aufruf: vanteo-cli bpk  -b BEREICH [-b ...] [-x|-r] [-j N] [-o AUSGABE]\n"
    "                   [DATEI ...]\n"
    "        vanteo-cli wbpk -t TYP -n NUMMER [-x|-r] [-j N] [-o AUSGABE]\n"
    "                   [DATEI ...]\n"
    "        vanteo-cli bpk|wbpk ... --csv [-d ZEICHEN] [-c SPALTE] [--no-header]\n"
    "                   [-x] [-o AUSGABE] [DATEI ...]\n"
    "        vanteo-cli bpk|wbpk ... -s STAMMZAHL [-x|-r]\n"
    "        vanteo-cli --help | --version\n";

// Statements to keep in step with the code: column 1 is the default in CsvOptions, the exit values
// 0, 1 and 2 stand in ExitStatus.h, the command must be bpk or wbpk as in Parser::Finish, and the
// cleaning rule for -n is worded again in OptionValues.cpp. An interrupted run is described as 128
// plus the signal number, so Ctrl+C, signal 2, gives 130.
std::string HelpText() {
    // The view is copied into a std::string first, since a string_view and a literal cannot be
    // added with +. The literals after it are joined into one before the addition, so there is a
    // single append.
    return std::string(UsageText) +
           "\n"
           "Berechnet das bereichsspezifische Personenkennzeichen (bPK) eines\n"
           "Verwaltungsbereichs oder das wirtschaftsbereichsspezifische (wbPK) eines\n"
           "privaten Auftraggebers aus Stammzahlen. Die Stammzahlen kommen zeilenweise aus\n"
           "den DATEIen, nacheinander, oder, ohne DATEI oder mit -, von der\n"
           "Standardeingabe. Ausgabe: eine Zeile je Eingabezeile, die Ergebnisse durch\n"
           "Tabulatoren getrennt.\n"
           "\n"
           "  -b, --bereich=BEREICH      Bereichskürzel (z. B. BW), nur bei bpk; mehrfach\n"
           "                             möglich: eine Spalte je Bereich, in dieser Folge\n"
           "  -t, --typ=TYP              Registertyp des Auftraggebers (FN, VR, ERJ, ZMR,\n"
           "                             ERN), nur bei wbpk\n"
           "  -n, --nummer=NUMMER        Registernummer des Auftraggebers, nur bei wbpk;\n"
           "                             bereinigt wie im Fenster: nur 0-9 und a-z bleiben,\n"
           "                             führende Nullen fallen weg; ändert sich dabei\n"
           "                             etwas, nennt ein Hinweis die verwendete Nummer\n"
           "  -x, --hex                  hexadezimal (Großbuchstaben) statt Base64\n"
           "  -r, --report               der Bericht, den das Fenster anhängt\n"
           "      --csv                  die Eingabe ist CSV (RFC 4180): jede Zeile wird\n"
           "                             Byte für Byte ausgegeben, mit einer Spalte je\n"
           "                             Kennzeichen vor ihrem Zeilenende; die Kopfzeile\n"
           "                             bekommt bPK_BEREICH bzw. wbPK_TYP_NUMMER\n"
           "  -d, --delimiter=ZEICHEN    Trennzeichen der CSV-Spalten (Vorgabe: ,)\n"
           "  -c, --column=N|NAME        Spalte der Stammzahl: Nummer ab 1 oder Name in\n"
           "                             der Kopfzeile (Vorgabe: 1)\n"
           "      --no-header            die erste CSV-Zeile ist keine Kopfzeile\n"
           "  -j, --jobs=N               so viele Threads rechnen gleichzeitig (Vorgabe:\n"
           "                             einer je Prozessor); die Ausgabe bleibt in der\n"
           "                             Folge der Eingabe. CSV rechnet ein Thread\n"
           "  -o, --output=AUSGABE       die Ausgabe in die Datei AUSGABE; sie wird erst\n"
           "                             ersetzt, wenn jede Eingabe zu Ende gelesen ist\n"
           "                             (abgewiesene Zeilen zählen nicht), sonst bleibt\n"
           "                             sie unverändert\n"
           "  -s, --stammzahl=STAMMZAHL  eine einzelne Stammzahl statt der Eingabe; sie\n"
           "                             steht dann in der Prozessliste und in der\n"
           "                             Shell-History\n"
           "  -h, --help                 diese Hilfe\n"
           "  -V, --version              die Version\n"
           "\n"
           "Text ist UTF-8 und wird wie im Fenster nach Windows-1252 umgesetzt. Ein CR am\n"
           "Zeilenende gehört nicht zur Stammzahl, eine UTF-8-BOM am Dateianfang wird\n"
           "übergangen; sonst wird nichts abgeschnitten oder geändert. Eine leere Zeile,\n"
           "ungültiges UTF-8, ein Steuerzeichen (etwa TAB, CR mitten in der Zeile, NUL aus\n"
           "UTF-16-Dateien) und ein Zeichen, das es in Windows-1252 nicht gibt, werden als\n"
           "DATEI:ZEILE: auf der Standardfehlerausgabe gemeldet und ergeben eine leere\n"
           "Ausgabezeile (mit --csv leere Zellen, mit --report nur die Meldung). Das\n"
           "Fenster zeigt ein Zeichen, das es in Windows-1252 nicht gibt, als \"?\" und\n"
           "rechnet mit dem \"?\"; vanteo-cli weist es ab.\n"
           "\n"
           "Eine Eingabe, die zugleich die Ausgabe ist (> DATEI, >> DATEI, -o DATEI,\n"
           "< DATEI), wird abgewiesen, bevor etwas gelesen wird. Strg+C, SIGTERM und\n"
           "SIGHUP beenden das Programm nach der letzten ganzen Zeile bzw. dem letzten\n"
           "ganzen CSV-Datensatz, der schon in Arbeit ist; die Meldung nennt die Zeile,\n"
           "nach der abgebrochen wurde, und mit -o bleibt die Datei unverändert.\n"
           "\n"
           "Beispiel: vanteo-cli bpk -b BW --csv -d ';' -c Stammzahl personen.csv\n"
           "\n"
           "Rückgabewert: 0 bei Erfolg, 1 wenn eine Eingabe nicht berechnet werden konnte,\n"
           "2 bei einem falschen Aufruf oder wenn eine Eingabe die Ausgabe ist, 128 und die\n"
           "Nummer des Signals nach einem Abbruch (130 nach Strg+C).\n";
}

// ProductTitle stands in brackets after the program name; the line end is part of the text.
std::string VersionText() {
    return "vanteo-cli (" + std::string(ProductTitle) + ")\n";
}

}  // namespace vanteo
