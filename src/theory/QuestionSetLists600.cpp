#include "theory/QuestionSetLists600.h"

// Generated at build time from the bank content (tools/bankgen), with the bank itself.
#include "theory/QuestionSetLists600.inc"

namespace questionlists600 {

std::string listB1() { return kQuestionSetListB1; }
std::string listB2() { return kQuestionSetListB2; }
std::string listC() { return kQuestionSetListC; }
std::string listDILI() { return kQuestionSetListDILI; }

}  // namespace questionlists600
