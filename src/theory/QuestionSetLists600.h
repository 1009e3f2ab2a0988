// The four set lists of the 600-question bank, compiled in: composed at build time from the
// bank file the build ships (tools/bankgen/SetLists.cpp, run by bank-lists).
#pragma once

#include <string>

namespace questionlists600 {

std::string listB1();
std::string listB2();
std::string listC();
std::string listDILI();

}  // namespace questionlists600
