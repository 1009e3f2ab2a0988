// The road-sign reference: the generated list holds every sign of the catalogue with its code
// and name, by group; the reference screen shows them all and opens one large.
#include <gtest/gtest.h>

#include "SignCatalog.h"
#include "SignReferenceOutput.h"
#include "StudyTestSteps.h"
#include "platform/io/FileUtils.h"
#include "theory/SignReference.h"
#include "theory_screens/study/SignReferenceScene.h"

using namespace platform;
using namespace studytest;

namespace {

TEST(SignReference, TheGeneratedListIsTheCatalogueByGroup) {
    ShellFixture shell;
    SignReference::resetForTesting();
    const SignReference& shipped = SignReference::shared();
    std::vector<std::pair<std::string, std::string>> listed, catalogue;
    for (const ReferenceSignGroup& group : shipped.groups())
        for (const ReferenceSign& sign : group.signs) {
            listed.emplace_back(sign.code, sign.name);
            EXPECT_EQ(sign.frame, signref::frameName(sign.code));
            EXPECT_FALSE(sign.effect.empty()) << sign.code;
        }
    for (const signs::SignInfo& sign : signs::allSigns()) catalogue.emplace_back(sign.code, sign.name);
    EXPECT_EQ(listed, catalogue);
    ASSERT_EQ(shipped.groups().size(), 4u);
    EXPECT_EQ(shipped.groups()[0].name, "Biển báo cấm");
    EXPECT_EQ(shipped.groups()[0].signs[1].code, "P.102");
    EXPECT_EQ(shipped.groups()[0].signs[1].name, "Cấm đi ngược chiều");
}

TEST(SignReference, MalformedEntriesAreSkipped) {
    ValueMap good, noCode, group;
    good["code"] = Value("P.102");
    good["name"] = Value("Cấm đi ngược chiều");
    noCode["name"] = Value("x");
    group["name"] = Value("Biển báo cấm");
    group["signs"] = Value(ValueVector{Value(good), Value(noCode), Value(5)});
    ValueMap root;
    root["groups"] = Value(ValueVector{Value(group), Value("junk")});
    const SignReference reference = SignReference::fromValueMap(root);
    EXPECT_EQ(reference.signCount(), 1u);
    EXPECT_EQ(SignReference::fromValueMap(ValueMap()).signCount(), 0u);
}

TEST(SignReference, TheScreenListsEverySignAndShowsOneLarge) {
    ShellFixture shell;
    SignReference::resetForTesting();
    Director::getInstance()->pushScene(SignReferenceScene::create());
    shell.screen().frames(2);
    const auto codes = allNamed(running(), "signcode");
    const auto names = allNamed(running(), "signname");
    ASSERT_EQ(codes.size(), signs::allSigns().size());
    ASSERT_EQ(names.size(), signs::allSigns().size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(textOf(codes[i]), signs::allSigns()[i].code);
        EXPECT_EQ(textOf(names[i]), signs::allSigns()[i].name);
    }
    tapNode(shell, allNamed(running(), "signrow").at(1));
    Node* detail = findByName(running(), "signdetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(textOf(findByName(detail, "signcode")), "P.102");
    EXPECT_EQ(textOf(findByName(detail, "signeffect")), signs::allSigns()[1].effect);
    shell.screen().back();
    shell.screen().frames(2);
    EXPECT_EQ(findByName(running(), "signdetail"), nullptr);
    EXPECT_NE(dynamic_cast<SignReferenceScene*>(running()), nullptr);
}

}  // namespace
