#include "theory/QuestionSetLists600.h"

#if __has_include("theory/QuestionSetLists600.inc")
#include "theory/QuestionSetLists600.inc"
#define VORD_HAVE_LISTS_600 1
#else
// A build without generated data has no 600-bank lists: its sets come out empty.
#define VORD_HAVE_LISTS_600 0
#endif

namespace questionlists600 {

#if VORD_HAVE_LISTS_600
bool available() { return true; }
std::string listB1() { return kQuestionSetListB1; }
std::string listB2() { return kQuestionSetListB2; }
std::string listC() { return kQuestionSetListC; }
std::string listDILI() { return kQuestionSetListDILI; }
#else
bool available() { return false; }
std::string listB1() { return {}; }
std::string listB2() { return {}; }
std::string listC() { return {}; }
std::string listDILI() { return {}; }
#endif

}  // namespace questionlists600
