#include "theory/QuestionSetLists600.h"

// Composed at build time from the bank file this build ships (bank-lists).
#include "theory/QuestionSetLists600.inc"

namespace questionlists600 {

std::string listB1() { return kQuestionSetListB1; }
std::string listB2() { return kQuestionSetListB2; }
std::string listC() { return kQuestionSetListC; }
std::string listDILI() { return kQuestionSetListDILI; }

}  // namespace questionlists600
