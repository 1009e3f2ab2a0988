#include "theory/TestConfig.h"

#include "theory/SetId.h"

TestConfig::TestConfig(int bankBase_, int classOffset_, int testTime_, int questionCount_, int passMark_)
    : bankBase(bankBase_),
      classOffset(classOffset_),
      testTime(testTime_),
      questionCount(questionCount_),
      passMark(passMark_) {}

TestConfig::~TestConfig() = default;

TestConfig* TestConfig::createConfigB450() { return new TestConfig(0, 0, 1200, 30, 26); }
TestConfig* TestConfig::createConfigC450() { return new TestConfig(0, 100, 1200, 30, 28); }
TestConfig* TestConfig::createConfigB1_600() { return new TestConfig(1000, 0, 1200, 30, 26); }
TestConfig* TestConfig::createConfigB2_600() { return new TestConfig(1000, 200, 1320, 35, 32); }
TestConfig* TestConfig::createConfigC_600() { return new TestConfig(1000, 100, 1440, 40, 36); }
TestConfig* TestConfig::createConfigDILI_600() { return new TestConfig(1000, 900, 3600, 60, 60); }

TestConfig* TestConfig::createConfigForSetId(int setId) {
    const int offset = setid::classOffset(setId);
    if (!setid::isBank600(setId)) return offset == 100 ? createConfigC450() : createConfigB450();
    switch (offset) {
        case 100: return createConfigC_600();
        case 200: return createConfigB2_600();
        case 900: return createConfigDILI_600();
        default: return createConfigB1_600();
    }
}

int TestConfig::fixedSetCount() const {
    if (classOffset == 900) return 1;
    if (bankBase == 0 || classOffset == 100) return 15;
    return 20;
}
