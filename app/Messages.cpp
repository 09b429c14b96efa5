#include "app/Messages.h"

#include "gamefolder/PathIni.h"
#include "water/WaterFiles.h"

namespace tidora {

namespace {

// Typed heights are short when they are right.
constexpr std::size_t kLongestShownTyping = 40;

std::string Quoted(std::string_view text, std::size_t longest = kLongestShownText) {
  return "„" + Shortened(text, longest) + "“";
}

std::string QuotedTyping(std::string_view text) { return Quoted(text, kLongestShownTyping); }

// Where a cut may fall: not inside a UTF-8 character.
bool IsCharacterStart(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The past participle that completes "konnte nicht … werden".
const char* Participle(Operation operation) {
  switch (operation) {
    case Operation::kOpen:
      return "geöffnet";
    case Operation::kRead:
      return "gelesen";
    case Operation::kWrite:
      return "geschrieben";
    case Operation::kReplace:
      return "ersetzt";
    case Operation::kLookUp:
      return "gefunden";
    case Operation::kCreateWindow:
      return "angelegt";
    case Operation::kUnexpected:
      break;
  }
  return "ausgeführt";
}

// path.ini cannot be mended in place: the picker writes a new one.
std::string ChooseAgain(const std::string& file) {
  return "Bitte " + file + " löschen und Tidora neu starten, dann den GTA-SA-Ordner neu wählen.";
}

// Where the stock of a kept file named `stock` can come from instead.
std::string StockFromBackup(const std::string& stock) {
  const char* waterFile = stock == kSecondStockWaterFileName ? "water1.dat" : "water.dat";
  return std::string("Bitte die ") + waterFile + " aus einer Sicherung des Spiels als " +
         Shortened(stock) +
         " in den Arbeitsordner legen; bei Steam bringt auch „Dateien auf Fehler überprüfen“ "
         "das Originalwasser zurück.";
}

std::string SystemReason(const Failure& failure) {
  if (!failure.SystemMessage().empty()) return failure.SystemMessage();
  return "Fehler " + std::to_string(failure.SystemCode());
}

}  // namespace

std::string Shortened(std::string_view text, std::size_t longest) {
  if (text.size() <= longest) return std::string(text);
  std::size_t headEnd = longest / 2;
  while (headEnd > 0 && !IsCharacterStart(text[headEnd])) --headEnd;
  std::size_t tailStart = text.size() - longest / 2;
  while (tailStart < text.size() && !IsCharacterStart(text[tailStart])) ++tailStart;
  return std::string(text.substr(0, headEnd)) + "…" + std::string(text.substr(tailStart));
}

std::string DescribeFailure(const Failure& failure) {
  const std::string file = Quoted(failure.Path());
  const Cause cause = failure.WhyFailed();
  if (cause == kControlCharacter) {
    return file + " ist unlesbar: der Spielordner darin enthält Steuerzeichen.\n" +
           ChooseAgain(file);
  }
  if (cause == kNoGameFolder) {
    return file + " nennt keinen Spielordner: die letzte Zeile ist leer oder enthält nur "
                  "Leerzeichen.\n" + ChooseAgain(file);
  }
  if (cause == kLineTooLong) {
    return file + " ist unlesbar: die letzte Zeile ist länger als jeder Ordnerpfad.\n" +
           ChooseAgain(file);
  }
  if (cause == kEmptyWaterFile) {
    return file + " ist leer: daraus lässt sich kein Wasser wiederherstellen.\n" +
           StockFromBackup(failure.Path());
  }
  if (cause == kOwnWaterAsStock) {
    return file + " ist kein Originalwasser: Tidora hat die Datei selbst geschrieben, "
           "sie hält eine flache Wasseroberfläche.\n" + StockFromBackup(failure.Path());
  }
  if (cause == Cause::kFolderInTheWay) {
    return file + " konnte nicht " + Participle(failure.WhatFailed()) + " werden:\n"
           "Ein Ordner dieses Namens ist im Weg. Bitte ihn umbenennen oder entfernen.";
  }
  if (failure.WhatFailed() == Operation::kUnexpected) {
    return "Unerwarteter Fehler:\n" + failure.SystemMessage();
  }
  return file + " konnte nicht " + Participle(failure.WhatFailed()) + " werden:\n" +
         SystemReason(failure);
}

std::string UnreadableHeights(std::string_view waterHeight, HeightTextProblem waterHeightProblem,
                              std::string_view waveHeight, HeightTextProblem waveHeightProblem) {
  const auto sentence = [](const char* field, std::string_view text, HeightTextProblem problem) {
    switch (problem) {
      case HeightTextProblem::kNotANumber:
        return std::string(field) + " " + QuotedTyping(text) +
               " ist keine Zahl, die das Spiel lesen kann.\n";
      case HeightTextProblem::kNotFinite:
        return std::string(field) + " " + QuotedTyping(text) +
               " ist zu groß: das Spiel liest sie als unendlich.\n";
      case HeightTextProblem::kTooLong:
        return std::string(field) + " ist mit " + std::to_string(text.size()) +
               " Zeichen zu lang; erlaubt sind höchstens " +
               std::to_string(kLongestHeightText) + ".\n";
      case HeightTextProblem::kNone:
        break;
    }
    return std::string();
  };
  std::string what;
  if (waterHeightProblem == HeightTextProblem::kNotANumber &&
      waveHeightProblem == HeightTextProblem::kNotANumber) {
    what = "Die Wasserhöhe " + QuotedTyping(waterHeight) + " und die Wellenhöhe " +
           QuotedTyping(waveHeight) + " sind keine Zahlen, die das Spiel lesen kann.\n";
  } else {
    what = sentence("Die Wasserhöhe", waterHeight, waterHeightProblem) +
           sentence("Die Wellenhöhe", waveHeight, waveHeightProblem);
  }
  const auto either = [&](HeightTextProblem problem) {
    return waterHeightProblem == problem || waveHeightProblem == problem;
  };
  if (either(HeightTextProblem::kNotANumber)) {
    what += "Bitte eine Zahl mit Punkt als Dezimaltrennzeichen eingeben, zum Beispiel 0.2 "
            "statt 0,2.\n";
  }
  if (either(HeightTextProblem::kNotFinite)) {
    what += "Bitte eine Zahl zwischen -3.4e38 und 3.4e38 eingeben.\n";
  }
  return what + "Es wurde nichts geschrieben.";
}

std::string StockWaterMissing(bool waterDatIsOwn) {
  if (waterDatIsOwn) {
    return "rebuild.dat fehlt im Arbeitsordner des Programms.\n"
           "Die water.dat des Spiels stammt schon von Tidora, daher kann Tidora das "
           "Originalwasser nicht mehr selbst sichern. Bitte die rebuild.dat aus dem "
           "Arbeitsordner, in dem Tidora zuerst lief, oder die water.dat aus einer "
           "Sicherung des Spiels als rebuild.dat hierher legen.";
  }
  return "rebuild.dat fehlt im Arbeitsordner des Programms.\n"
         "Die Datei entsteht beim ersten Klick auf „Wasserhöhe setzen“: dann "
         "wird die water.dat des Spiels als rebuild.dat gesichert.";
}

std::string GameFolderWithSpacesMissing(const std::string& gameFolder) {
  const bool atStart = gameFolder.starts_with(' ');
  const bool atEnd = gameFolder.ends_with(' ');
  const char* where = atStart && atEnd ? "beginnt und endet" : atStart ? "beginnt" : "endet";
  return std::string("Den Spielordner ") + Quoted(gameFolder) + " gibt es nicht. Er " + where +
         " mit einem Leerzeichen; gehört das nicht zum Ordnernamen, bitte " +
         Quoted(kPathIniName) + " löschen und Tidora neu starten, dann den GTA-SA-Ordner neu "
         "wählen.";
}

std::string AnotherTidoraBusy(const std::string& gameFolder) {
  return "Ein anderes Tidora schreibt gerade die Wasserdateien in " + Quoted(gameFolder) +
         ".\nBitte warten, bis es fertig ist, und dann noch einmal klicken.";
}

std::string WithBothUnchanged(const std::string& reason) {
  return reason + "\n\nwater.dat und water1.dat sind unverändert.";
}

std::string WaterFilesNotReplaced(const WaterFilesOutcome& outcome, WritingCommand command) {
  const std::string reason = outcome.failure ? DescribeFailure(*outcome.failure) : std::string();
  const std::string content = command == WritingCommand::kSetWaterHeight
                                  ? "die neue Wasseroberfläche"
                                  : "wieder den Originalstand";
  if (outcome.waterDatNew && outcome.water1DatNew) {
    return reason + "\n\nwater.dat und water1.dat haben trotzdem " + content + ".";
  }
  if (outcome.waterDatNew) {
    return reason + "\n\nwater.dat hat schon " + content + ", water1.dat ist unverändert.";
  }
  if (outcome.water1DatNew) {
    return reason + "\n\nwater1.dat hat schon " + content + ", water.dat ist unverändert.";
  }
  return WithBothUnchanged(reason);
}

void ShowError(MessageBoxes& boxes, const std::string& prompt) {
  boxes.Show(prompt, BoxKind::kError, kErrorTitle);
}

}  // namespace tidora
