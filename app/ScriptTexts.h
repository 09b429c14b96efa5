#pragma once

#include <string>
#include <vector>

#include "app/ScriptArguments.h"

// The texts that only the command line program has: its help, what is wrong
// with a command line, and which game folder it takes. Everything a window
// says too comes from Messages and StatusText.
namespace tidora {

// `tidora --help`.
std::string ScriptHelp();

// `tidora --version`.
std::string ScriptVersion();

// What is wrong with the command line, and how to write it.
std::string UsageErrorText(const UsageError& error);

// Without path.ini, the one game folder Steam names: which one is taken.
std::string GameFolderFoundText(const std::string& gameFolder);

// Without path.ini, several game folders or none: what was found, and how
// to name one for the run.
std::string GameFoldersToChooseFrom(const std::vector<std::string>& found);

// Only administrators may write in `folder`: the command line asks nothing
// and starts no copy, but says how to run the command as one.
std::string AdministratorsOnlyOnTheCommandLine(const std::string& folder);

}  // namespace tidora
