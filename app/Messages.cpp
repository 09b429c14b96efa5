#include "app/Messages.h"

namespace tidora {

namespace {

std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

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

std::string SystemReason(const Failure& failure) {
  if (!failure.SystemMessage().empty()) return failure.SystemMessage();
  return "Fehler " + std::to_string(failure.SystemCode());
}

}  // namespace

std::string DescribeFailure(const Failure& failure) {
  if (failure.WhatFailed() == Operation::kUnexpected) {
    return "Unerwarteter Fehler:\n" + failure.SystemMessage();
  }
  std::string reason = SystemReason(failure);
  if (!failure.UnmappableText().empty()) {
    reason = "Der Text " + Quoted(failure.UnmappableText()) +
             " enthält Zeichen, die die Codepage des Systems nicht darstellen kann.\n" + reason;
  }
  return Quoted(failure.Path()) + " konnte nicht " + Participle(failure.WhatFailed()) +
         " werden:\n" + reason;
}

std::string UnreadableHeights(std::string_view waterHeight, bool waterHeightReadable,
                              std::string_view waveHeight, bool waveHeightReadable) {
  std::string what;
  if (!waterHeightReadable && !waveHeightReadable) {
    what = "Die Wasserhöhe " + Quoted(waterHeight) + " und die Wellenhöhe " +
           Quoted(waveHeight) + " sind keine Zahlen";
  } else if (!waterHeightReadable) {
    what = "Die Wasserhöhe " + Quoted(waterHeight) + " ist keine Zahl";
  } else {
    what = "Die Wellenhöhe " + Quoted(waveHeight) + " ist keine Zahl";
  }
  return what +
         ", die das Spiel lesen kann.\n"
         "Bitte eine Zahl mit Punkt als Dezimaltrennzeichen eingeben, zum "
         "Beispiel 0.2 statt 0,2.\n"
         "Es wurde nichts geschrieben.";
}

std::string StockWaterMissing() {
  return "rebuild.dat fehlt im Arbeitsordner des Programms.\n"
         "Die Datei entsteht beim ersten Klick auf „Wasserhöhe setzen“: dann "
         "wird die water.dat des Spiels als rebuild.dat gesichert.";
}

std::string WithBothUnchanged(const std::string& reason) {
  return reason + "\n\nwater.dat und water1.dat sind unverändert.";
}

std::string WaterFilesNotReplaced(const WaterFilesOutcome& outcome, NewWater newWater) {
  const std::string reason = outcome.failure ? DescribeFailure(*outcome.failure) : std::string();
  if (outcome.replaced == WaterFilesReplaced::kNeither) return WithBothUnchanged(reason);
  const char* content =
      newWater == NewWater::kSetSurface ? "die neue Wasseroberfläche" : "wieder den Originalstand";
  return reason + "\n\nwater.dat hat schon " + content + ", water1.dat ist unverändert.";
}

void ShowError(MessageBoxes& boxes, const std::string& prompt) {
  boxes.Show(prompt, BoxKind::kError, kErrorTitle);
}

}  // namespace tidora
