// The constant question-id lists of every licence class and the slice each test set takes.
#pragma once

#include <string>
#include <vector>

class QuestionSetContainer {
public:
    enum class SetList { B1, B2, C, DILI, B450, C450 };

    /// The ids of set `setNumber` of a class of the 600 bank: class 100 → C, 200 → B2,
    /// 900 → the essential-question list (always its one set), anything else → B1.
    static std::vector<std::string> getQuestionSet600(int setNumber, int classOffset);
    /// The ids of a set of the 450 bank: class 100 → C450, anything else → B450.
    static std::vector<std::string> getQuestionSet450(int setNumber, int classOffset);
    /// Ids n×k … n×k+k−1 of the list; a slice running past the end stops at the end.
    static std::vector<std::string> getCommonQuestionSet(int setNumber, const std::string& list, int perSet);

    /// Splits at ","; a piece before a comma counts even when empty, the piece after the
    /// last comma only when it is not.
    static std::vector<std::string> stringIndexToArray(const std::string& text);
    static std::vector<std::string> subArrayFromArray(const std::vector<std::string>& items, int start, int count);

    static const std::string& getQuestionSetAsStringB1();
    static const std::string& getQuestionSetAsStringB2();
    static const std::string& getQuestionSetAsStringC();
    static const std::string& getQuestionSetDILI();
    static const std::string& getQuestionSetAsStringB450();
    static const std::string& getQuestionSetAsStringC450();

    static const std::string& listText(SetList list);
    /// Ids per set of a list (30, 35, 40, 60, 30, 30).
    static int perSet(SetList list);

    /// Replaces one list's text for this process: tools that check another bank use the lists
    /// composed from it instead of the compiled-in ones.
    static void replaceList(SetList list, std::string text);
    /// Test seam: replaces one list's text until cleared.
    static void overrideListForTesting(SetList list, std::string text);
    static void clearListOverridesForTesting();

private:
    static const std::vector<std::string>& splitList(SetList list);
};
