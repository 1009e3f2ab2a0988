// Steps the study tests share: reaching screens as a user does and reading what they show.
#pragma once

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Node.h"
#include "shell/ShellFixture.h"
#include "theory_screens/TheoryScreensHelpers.h"

namespace studytest {

using theoryscreens::centreOf;
using theoryscreens::running;
using theoryscreens::runningAs;
using theoryscreens::tapNode;

/// Every node of the subtree named `name`, depth first.
inline void collectNamed(platform::Node* root, const std::string& name, std::vector<platform::Node*>& out) {
    if (!root) return;
    if (root->getName() == name) out.push_back(root);
    for (platform::Node* child : root->getChildren()) collectNamed(child, name, out);
}

inline std::vector<platform::Node*> allNamed(platform::Node* root, const std::string& name) {
    std::vector<platform::Node*> out;
    collectNamed(root, name, out);
    return out;
}

inline std::string textOf(platform::Node* node) {
    auto* label = dynamic_cast<platform::Label*>(node);
    return label ? label->getString() : std::string();
}

/// The hub entry whose title is `title`.
inline platform::Node* hubEntry(const std::string& title) {
    for (platform::Node* entry : allNamed(running(), "studyentry"))
        if (textOf(entry->getChildByName("entrytitle")) == title) return entry;
    return nullptr;
}

inline std::string hubLine(const std::string& title) {
    platform::Node* entry = hubEntry(title);
    return entry ? textOf(entry->getChildByName("entryline")) : std::string();
}

/// From the main menu: the study button, then the fade.
inline void openStudyHub(ShellFixture& shell) {
    tapNode(shell, findByName(running(), "studybutton"));
    shell.screen().advance(0.7);
}

inline void openHubEntry(ShellFixture& shell, const std::string& title) {
    tapNode(shell, hubEntry(title));
    shell.screen().advance(0.7);
}

}  // namespace studytest
