// The four set lists of the 600-question bank, compiled in from the generated bank data.
#pragma once

#include <string>

namespace questionlists600 {

std::string listB1();
std::string listB2();
std::string listC();
std::string listDILI();

}  // namespace questionlists600
