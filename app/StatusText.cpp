#include "app/StatusText.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "app/Messages.h"
#include "platform/system/WindowsPaths.h"

namespace tidora {

namespace {

// About two lines of the area for the folder, one for each other name.
constexpr std::size_t kLongestFolderShown = 80;
constexpr std::size_t kLongestNameShown = 60;
constexpr std::size_t kLongestHeightShown = 20;
// Names in a list before "und 2 weitere".
constexpr std::size_t kMostNamed = 2;

std::string Reason(const Failure& failure) {
  if (failure.WhyFailed() == Cause::kFolderInTheWay) return "dort liegt ein Ordner";
  if (failure.WhyFailed() == Cause::kNamedPipe) return "dort liegt eine benannte Pipe (FIFO)";
  if (failure.WhyFailed() == Cause::kDevice) return "dort liegt ein Gerät";
  return SystemReason(failure, true);
}

std::string Heights(const WaterHeights& heights) {
  return "Wasserhöhe " + Shortened(heights.waterHeight, kLongestHeightShown) + ", Wellenhöhe " +
         Shortened(heights.waveHeight, kLongestHeightShown);
}

// What both files hold, when they hold the same.
std::string BothHold(const WaterFileState& state) {
  switch (state.content) {
    case WaterContent::kStock:
      return "Originalwasser";
    case WaterContent::kOwn:
      return state.heights ? "Tidoras Wasser: " + Heights(*state.heights) : "Tidoras Wasser";
    case WaterContent::kDiffersFromStock:
      return "Anderes Wasser (nicht von Tidora)";
    case WaterContent::kNotOwnAndNoStock:
      // Untouched as far as Tidora can tell: no stock to tell it apart.
      return "Wasser des Spiels (noch keine Sicherung zum Vergleichen)";
    case WaterContent::kMissing:
      return "Im Ordner data fehlen water.dat und water1.dat.";
    case WaterContent::kUnreadable:
      return "Die Wasserdateien sind nicht lesbar: " + Reason(*state.failure) + ".";
  }
  return {};
}

// What one file holds, after its name.
std::string Holds(const WaterFileState& state) {
  switch (state.content) {
    case WaterContent::kStock:
      return "hat Originalwasser";
    case WaterContent::kOwn:
      return state.heights ? "hat Tidoras Wasser (" + Heights(*state.heights) + ")"
                           : "hat Tidoras Wasser";
    case WaterContent::kDiffersFromStock:
      return "hat anderes Wasser (nicht von Tidora)";
    case WaterContent::kNotOwnAndNoStock:
      return "hat das Wasser des Spiels";
    case WaterContent::kMissing:
      return "fehlt";
    case WaterContent::kUnreadable:
      return "ist nicht lesbar (" + Reason(*state.failure) + ")";
  }
  return {};
}

std::string WaterLine(const WaterStatus& status) {
  if (WaterFilesAlike(status)) return BothHold(status.waterDat);
  if (status.waterDat.content == WaterContent::kMissing) {
    return "Im Ordner data fehlt water.dat; water1.dat " + Holds(status.water1Dat) + ".";
  }
  return "Die Wasserdateien sind nicht gleich: water.dat " + Holds(status.waterDat) +
         ", water1.dat " + Holds(status.water1Dat) + ".";
}

// Whose Sicherungen: the game folder's named on the first line.
std::string StockLine(const WaterStatus& status, FrontEnd front) {
  if (status.recordDamaged) {
    return "Sicherungen: sicherungen.txt im Arbeitsordner ist beschädigt. Tidora schreibt nichts, "
           "bis die Datei wieder lesbar ist.";
  }
  if (!status.sicherung || (!status.stockKept && !status.secondStockKept)) {
    if (status.waterDat.content == WaterContent::kNotOwnAndNoStock) {
      return "Für diesen Spielordner gibt es noch keine Sicherung: Sie entsteht beim ersten " +
             CommandNamed(WritingCommand::kSetWaterHeight, front) + ".";
    }
    return "Für diesen Spielordner gibt es keine Sicherung im Arbeitsordner.";
  }
  const unsigned slot = status.sicherung->slot;
  const std::string where =
      slot == 0 ? "" : " im Ordner Sicherungen\\" + std::to_string(slot);
  if (status.stockKept && status.secondStockKept) {
    return "Sicherungen dieses Spielordners: rebuild.dat und rebuild1.dat" + where;
  }
  if (status.stockKept && status.sicherung->kind == SicherungKind::kVorgefunden) {
    return "Sicherung dieses Spielordners: rebuild.dat, für beide Wasserdateien";
  }
  if (status.stockKept) {
    return "Sicherung dieses Spielordners: nur rebuild.dat" + where + "; rebuild1.dat fehlt.";
  }
  return "Sicherung dieses Spielordners: nur rebuild1.dat" + where + "; rebuild.dat fehlt.";
}

// "A", "A und B", "A, B und 2 weitere".
std::string NamesListed(const std::vector<std::string>& names) {
  return Listed(names, {kLongestNameShown, false, kMostNamed});
}

std::string ModLoaderLine(const std::vector<std::string>& waterFiles) {
  if (waterFiles.size() == 1) {
    return "Mod Loader: Das Spiel liest " + NamesListed(waterFiles) +
           " statt data\\water.dat; deine Wasserhöhe zeigt sich nicht, solange diese Datei da "
           "ist.";
  }
  return "Mod Loader: Das Spiel liest " + NamesListed(waterFiles) +
         " zusammen mit data\\water.dat; deine Wasserhöhe zeigt sich nicht allein, solange "
         "diese Dateien da sind.";
}

std::string RunningLine(const std::vector<std::string>& programs) {
  return "Aus dem Spielordner läuft gerade " + NamesListed(programs) +
         ": Neues Wasser zeigt das Spiel erst nach einem Neustart; steht es noch im Hauptmenü, "
         "sobald du ein Spiel beginnst oder lädst.";
}

StatusLine Said(std::string text) { return {std::move(text)}; }
StatusLine AsksToAct(std::string text) { return {std::move(text), 0, LineIcon::kWarning}; }

}  // namespace

std::string Joined(const std::vector<StatusLine>& lines) {
  std::string text;
  for (const StatusLine& line : lines) text += (text.empty() ? "" : "\n") + line.text;
  return text;
}

std::vector<StatusLine> StatusLines(const WaterStatus& status, FrontEnd front) {
  // In the window the button is just below the area.
  const std::string chooseAgain = ChooseTheGameFolderAgain(front);
  std::vector<StatusLine> lines{
      Said("Spielordner: " + Shortened(status.gameFolder, kLongestFolderShown))};
  if (status.folder == GameFolderState::kMissing) {
    lines.push_back(AsksToAct("Diesen Ordner gibt es nicht. " + chooseAgain));
    return lines;
  }
  if (status.folder == GameFolderState::kNoDataFolder) {
    lines.push_back(AsksToAct(
        "Darin gibt es keinen Ordner data: Das ist wohl nicht der Spielordner. " + chooseAgain));
    return lines;
  }
  lines.push_back(Said(WaterLine(status)));
  lines.push_back(Said(StockLine(status, front)));
  if (!status.modLoaderWaterFiles.empty()) {
    lines.push_back(AsksToAct(ModLoaderLine(status.modLoaderWaterFiles)));
  }
  if (!status.runningPrograms.empty()) {
    lines.push_back(AsksToAct(RunningLine(status.runningPrograms)));
  }
  return lines;
}

std::string StatusText(const WaterStatus& status, FrontEnd front) {
  return Joined(StatusLines(status, front));
}

std::vector<StatusLine> StatusLinesWithoutGameFolder(const Failure& failure, FrontEnd front) {
  const Cause cause = failure.WhyFailed();
  if (cause == Cause::kPathIniGone) {
    return {Said("Spielordner: unbekannt. Im Arbeitsordner fehlt path.ini."),
            AsksToAct(front == FrontEnd::kCommandLine
                          ? ChooseTheGameFolderAgain(front)
                          : "Starte Tidora neu: Dann fragt es wieder nach dem Spielordner.")};
  }
  std::string why;
  if (cause == Cause::kNoGameFolder) {
    why = "In path.ini steht kein Ordner.";
  } else if (cause == Cause::kControlCharacter) {
    why = "Der Ordner in path.ini enthält Steuerzeichen.";
  } else if (cause == Cause::kLineTooLong) {
    why = "Die letzte Zeile von path.ini ist zu lang für einen Ordner.";
  } else {
    why = "Die Datei path.ini ist nicht lesbar (" + Reason(failure) + ").";
  }
  return {Said("Spielordner: unbekannt. " + why), AsksToAct(ChooseTheGameFolderAgain(front))};
}

std::string StatusTextWithoutGameFolder(const Failure& failure, FrontEnd front) {
  return Joined(StatusLinesWithoutGameFolder(failure, front));
}

namespace {

constexpr const char* kBeingChecked = ": wird geprüft …";

}  // namespace

std::vector<StatusLine> StatusLinesSoFar(const StatusSoFar& soFar) {
  if (soFar.noGameFolder) return StatusLinesWithoutGameFolder(*soFar.noGameFolder);
  if (!soFar.gameFolder) return {Said(std::string("Spielordner") + kBeingChecked)};
  if (soFar.waterFiles && soFar.waterFiles->folder != GameFolderState::kFound) {
    return StatusLines(*soFar.waterFiles);
  }
  std::vector<StatusLine> lines{
      Said("Spielordner: " + Shortened(*soFar.gameFolder, kLongestFolderShown))};
  if (soFar.waterFiles) {
    lines.push_back(Said(WaterLine(*soFar.waterFiles)));
    lines.push_back(Said(StockLine(*soFar.waterFiles, FrontEnd::kWindow)));
  } else {
    lines.push_back(Said(std::string("Wasser") + kBeingChecked));
    lines.push_back(Said(std::string("Sicherung") + kBeingChecked));
  }
  if (!soFar.modLoaderWaterFiles) {
    lines.push_back(Said(std::string("Mod Loader") + kBeingChecked));
  } else if (!soFar.modLoaderWaterFiles->empty()) {
    lines.push_back(AsksToAct(ModLoaderLine(*soFar.modLoaderWaterFiles)));
  }
  if (!soFar.runningPrograms) {
    lines.push_back(Said(std::string("Laufendes Spiel") + kBeingChecked));
  } else if (!soFar.runningPrograms->empty()) {
    lines.push_back(AsksToAct(RunningLine(*soFar.runningPrograms)));
  }
  return lines;
}

std::string StatusTextSoFar(const StatusSoFar& soFar) { return Joined(StatusLinesSoFar(soFar)); }

}  // namespace tidora
