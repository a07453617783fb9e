/*
 * Holds the texts that the tool prints about itself: the short usage, the full help and the
 * version. RunCli sends the usage to standard error after a wrong call, and the help or version to
 * standard output on request. The help restates rules that are carried out elsewhere, such as the
 * dropped CR, the empty output line and the exit status, so a change there has to be repeated
 * here.
 */
#include "cli/HelpText.h"

#include "calculator/ProductInfo.h"

namespace vanteo {

// Ends in a line break, because RunCli prints a further line directly behind it and HelpText adds
// a blank line and the details.
const std::string_view UsageText =
    "Aufruf: vanteo-cli bpk  [-s STAMMZAHL] -b BEREICH [-b ...] [-x|-r] [DATEI ...]\n"
    "        vanteo-cli wbpk [-s STAMMZAHL] -t TYP -n NUMMER [-x|-r] [DATEI ...]\n"
    "        vanteo-cli --help | --version\n";

std::string HelpText() {
    // The conversion to std::string is needed, as a string_view cannot be joined to a literal with
    // +. The literals below are merged into one by the compiler, so each line needs its own line
    // break.
    return std::string(UsageText) +
           "\n"
           "Berechnet das bereichsspezifische Personenkennzeichen (bPK) eines\n"
           "Verwaltungsbereichs oder das wirtschaftsbereichsspezifische (wbPK) eines\n"
           "privaten Auftraggebers aus der Stammzahl, mit denselben Bytes wie das Fenster\n"
           "von Vanteo.\n"
           "\n"
           "  -s, --stammzahl=STAMMZAHL  die Stammzahl; ohne -s kommen die Stammzahlen\n"
           "                             zeilenweise aus den DATEIen oder, ohne DATEI oder\n"
           "                             mit -, von der Standardeingabe\n"
           "  -b, --bereich=BEREICH      Bereichskürzel (z. B. BW), nur bei bpk; mehrfach\n"
           "                             möglich: eine Spalte je Bereich, in dieser Folge\n"
           "  -t, --typ=TYP              Registertyp des Auftraggebers (FN, VR, ERJ, ZMR,\n"
           "                             ERN), nur bei wbpk\n"
           "  -n, --nummer=NUMMER        Registernummer des Auftraggebers, nur bei wbpk;\n"
           "                             bereinigt wie im Fenster: nur 0-9 und a-z bleiben,\n"
           "                             führende Nullen fallen weg\n"
           "  -x, --hex                  hexadezimal (Großbuchstaben) statt Base64\n"
           "  -r, --report               der Bericht, den das Fenster anhängt\n"
           "  -h, --help                 diese Hilfe\n"
           "  -V, --version              die Version\n"
           "\n"
           "Ausgabe: eine Zeile je Stammzahl, die Ergebnisse durch Tabulatoren getrennt.\n"
           "Text ist UTF-8 und wird wie im Fenster nach Windows-1252 umgesetzt. Ein CR am\n"
           "Zeilenende gehört nicht zur Stammzahl. Eine leere Zeile, ungültiges UTF-8 oder\n"
           "ein Zeichen, das es in Windows-1252 nicht gibt, wird mit der Zeilennummer auf\n"
           "der Standardfehlerausgabe gemeldet und ergibt eine leere Ausgabezeile (mit\n"
           "--report nur die Meldung).\n"
           "\n"
           "Rückgabewert: 0 bei Erfolg, 1 wenn eine Eingabe nicht berechnet werden konnte,\n"
           "2 bei einem falschen Aufruf.\n";
}

// Takes the title from ProductInfo.h, so that it need not be changed here: "vanteo-cli (Vanteo
// V1.0.2)".
std::string VersionText() {
    return "vanteo-cli (" + std::string(ProductTitle) + ")\n";
}

}  // namespace vanteo
