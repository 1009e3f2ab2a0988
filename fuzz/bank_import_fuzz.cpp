// The interchange reader of `vord-bank import` on any bytes, as the 600 bank and as the 450
// bank, converted in memory (a picture folder with one real PNG beside it); what it converts
// is read back by the app's bank loader.
#include "BankImport.h"
#include "FuzzSupport.h"
#include "SheetPicture.h"
#include "theory/QuestionSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::writeSheetPicture();
        return true;
    }();
    (void)ready;
    const std::string text = fuzz::bytesOf(data, size);
    for (bool bank600 : {true, false}) {
        std::string bankText;
        vordbank::convertInterchangeText(text, bank600, fuzz::scratchFolder(), &bankText);
        QuestionDictionary bank = QuestionSet::parseQuestionList(bankText);
    }
    fuzz::endInput();
    return 0;
}
