// A licence class: which bank it uses, its time limit, question count and pass mark.
#pragma once

#include "platform/base/Ref.h"

class TestConfig : public platform::Ref {
public:
    TestConfig(int bankBase, int classOffset, int testTime, int questionCount, int passMark);
    ~TestConfig() override;

    const int bankBase;
    const int classOffset;
    const int testTime;
    const int questionCount;
    const int passMark;

    /// Each factory returns a new configuration holding one reference, which the caller
    /// owns (the main menu hands it to GameManager::setCurrentTestConfig).
    static TestConfig* createConfigB450();
    static TestConfig* createConfigC450();
    static TestConfig* createConfigB1_600();
    static TestConfig* createConfigB2_600();
    static TestConfig* createConfigC_600();
    static TestConfig* createConfigDILI_600();

    /// The configuration a set id belongs to (a new object, one reference, caller owns).
    static TestConfig* createConfigForSetId(int setId);
    /// Number of fixed sets of the class: 15 for the 450 bank and class 100 of the 600 bank,
    /// 1 for the essential-question list, 20 otherwise.
    int fixedSetCount() const;
};
