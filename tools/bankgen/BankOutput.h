// Writes what the generator produces: the bank file, its pictures and the compiled-in lists.
#pragma once

#include <string>

#include "BankAssembly.h"
#include "SetLists.h"

namespace bankgen {

/// The bank as the app reads it: a JSON array, 600 bank first, "#" for every double quote.
std::string bankJson(const AssembledBank& bank);
/// The C++ include with the four lists.
std::string setListsInclude(const SetLists& lists);

/// Writes `bytes` to `path` through a temporary file and a rename, creating parent folders.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

/// Draws every picture into dataDir/data/photos600 (600-bank questions) and
/// dataDir/data/photos (450-bank questions) and removes pictures no question names any more.
bool writePictures(const AssembledBank& bank, const std::string& dataDir, std::string& error);

}  // namespace bankgen
