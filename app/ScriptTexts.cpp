#include "app/ScriptTexts.h"

namespace tidora {

namespace {

constexpr const char* kNothingWritten = "Tidora hat nichts geschrieben.";
constexpr const char* kSeeHelp = "Mehr dazu zeigt „tidora --help“.";

std::string CommandNamed(ScriptVerb verb) {
  switch (verb) {
    case ScriptVerb::kSet: return "„set“";
    case ScriptVerb::kRebuild: return "„rebuild“";
    case ScriptVerb::kStatus: return "„status“";
    case ScriptVerb::kHelp:
    case ScriptVerb::kVersion: break;
  }
  return "„--help“";
}

}  // namespace

std::string ScriptHelp() {
  return "Tidora " TIDORA_VERSION " setzt das Wasser von GTA-SA: beide Wasserdateien "
         "data\\water.dat\nund data\\water1.dat des Spielordners.\n"
         "\n"
         "Befehle:\n"
         "  tidora set WASSERHÖHE WELLENHÖHE   flaches Wasser mit diesen Höhen, etwa:\n"
         "                                     tidora set 20 0.2\n"
         "  tidora rebuild                     das Originalwasser aus der Sicherung\n"
         "  tidora status                      was die Wasserdateien gerade enthalten\n"
         "  tidora --help                      diese Hilfe\n"
         "  tidora --version                   die Version\n"
         "\n"
         "Option, vor oder nach dem Befehl:\n"
         "  --spielordner PFAD   nimmt für diesen einen Aufruf diesen Spielordner\n"
         "\n"
         "Zahlen schreibst du mit Punkt oder Komma („0.2“ oder „0,2“); in PowerShell\n"
         "setz ein Komma in Anführungszeichen: tidora set 20 '0,2'\n"
         "\n"
         "Ohne --spielordner nimmt Tidora den Spielordner aus path.ini im\n"
         "Arbeitsordner, wie das Fenster. Gibt es dort keine path.ini, nimmt es das\n"
         "Spiel, das es über die Einträge von Steam und der Installationsprogramme\n"
         "findet, wenn es genau eines ist.\n"
         "path.ini schreibt Tidora auf der Befehlszeile nie. Die Sicherungen legt es\n"
         "im Arbeitsordner ab, wie das Fenster.\n"
         "\n"
         "Meldungen kommen auf die Standardausgabe, Fehler auf die Fehlerausgabe.\n"
         "Exit-Status:\n"
         "  0  erledigt: Die Wasserdateien enthalten, was verlangt war.\n"
         "  1  ein Fehler in Tidora selbst\n"
         "  2  falscher Aufruf: unbekannter Befehl, Angaben fehlen oder zu viele\n"
         "  3  Zahlen, die das Spiel nicht lesen kann\n"
         "  4  kein Spielordner: keiner oder mehrere gefunden, path.ini beschädigt,\n"
         "     oder der Ordner ist kein Spielordner\n"
         "  5  ein anderes Tidora schreibt gerade in diesen Spielordner\n"
         "  6  ein anderes Programm hält eine Datei fest\n"
         "  7  keine Schreibrechte, oder das Laufwerk ist schreibgeschützt\n"
         "  8  keine Sicherung zum Wiederherstellen, oder sie ist beschädigt\n"
         "  9  Lesen oder Schreiben fehlgeschlagen (etwa: Datenträger voll)\n"
         "  10 die Kopien im VirtualStore sind nicht alle ersetzt\n";
}

std::string ScriptVersion() { return "Tidora " TIDORA_VERSION "\n"; }

std::string UsageErrorText(const UsageError& error) {
  std::string text;
  switch (error.fault) {
    case UsageFault::kNoCommand:
      text = "Tidora braucht einen Befehl: set, rebuild oder status.";
      break;
    case UsageFault::kUnknownCommand:
      text = "„" + error.word + "“ ist kein Befehl von Tidora. Die Befehle sind set, rebuild "
             "und status.";
      break;
    case UsageFault::kUnknownOption:
      text = "Die Option „" + error.word + "“ kennt Tidora nicht. Den Spielordner nennst du mit " +
             kGameFolderOption + " PFAD.";
      break;
    case UsageFault::kMissingHeights:
      text = "Zu „set“ gehören zwei Zahlen, erst die Wasserhöhe, dann die Wellenhöhe. "
             "Zum Beispiel:\n  tidora set 20 0.2";
      break;
    case UsageFault::kExtraArgument:
      text = "„" + error.word + "“ ist zu viel: " + CommandNamed(error.verb) +
             (error.verb == ScriptVerb::kSet ? " nimmt genau zwei Zahlen."
                                             : " nimmt keine weiteren Angaben.");
      break;
    case UsageFault::kFolderMissing:
      text = std::string("Hinter ") + kGameFolderOption + " fehlt der Spielordner. Zum Beispiel:\n"
             "  tidora " + kGameFolderOption + " \"/home/deck/Spiele/GTA San Andreas\" status";
      break;
    case UsageFault::kFolderTwice:
      text = std::string(kGameFolderOption) + " steht zweimal da. Nenn nur einen Spielordner.";
      break;
    case UsageFault::kNotUtf8:
      text = "Eine Angabe enthält Zeichen, die Tidora nicht lesen kann (kein UTF-8).";
      break;
  }
  return text + "\n" + kNothingWritten + " " + kSeeHelp + "\n";
}

std::string GameFolderFoundText(const std::string& gameFolder) {
  return "Im Arbeitsordner gibt es keine path.ini. Tidora nimmt den Spielordner, den es über "
         "die Einträge von Steam und der Installationsprogramme gefunden hat:\n  " +
         gameFolder + "\n";
}

std::string GameFoldersToChooseFrom(const std::vector<std::string>& found) {
  std::string text = "Im Arbeitsordner gibt es keine path.ini";
  if (found.empty()) {
    text += ", und Tidora hat das Spiel über die Einträge von Steam und der "
            "Installationsprogramme nicht gefunden.\n";
  } else {
    text += ", und über die Einträge von Steam und der Installationsprogramme findet Tidora " +
            std::to_string(found.size()) + " Spielordner:\n";
    for (const std::string& folder : found) text += "  " + folder + "\n";
  }
  text += std::string("Nenn den Spielordner mit ") + kGameFolderOption + ", zum Beispiel:\n  tidora " +
          kGameFolderOption + " \"" +
          (found.empty() ? std::string("/home/deck/Spiele/GTA San Andreas") : found.front()) +
          "\" set 20 0.2\n" + kNothingWritten + "\n";
  return text;
}

std::string AdministratorsOnlyOnTheCommandLine(const std::string& folder) {
  return "\n\nIn " + folder + " dürfen nur Administratoren schreiben. Öffne die "
         "Eingabeaufforderung oder PowerShell als Administrator (Rechtsklick, dann „Als "
         "Administrator ausführen“) und gib den Befehl dort noch einmal ein; unter Linux "
         "gib ihn mit sudo davor ein.\n";
}

}  // namespace tidora
