// The four set lists of the 600-question bank, compiled in from the generated bank data.
#pragma once

#include <string>

namespace questionlists600 {

/// Whether the lists were compiled in (false only in a build without the generated data).
bool available();
std::string listB1();
std::string listB2();
std::string listC();
std::string listDILI();

}  // namespace questionlists600
