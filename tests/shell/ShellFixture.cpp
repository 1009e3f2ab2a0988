#include "ShellFixture.h"

#include "app/GameManager.h"
#include "harness/TestPaths.h"
#include "platform/io/FileUtils.h"
#include "platform/scene/Node.h"

ShellFixture::ShellFixture(int frameWidth, int frameHeight, std::string writable, std::string data)
    : writable_(writable.empty() ? harness::scratchDirectory() : std::move(writable)) {
    auto* files = platform::FileUtils::getInstance();
    files->setSearchPaths({data.empty() ? harness::dataDirectory() : data});
    files->setWritablePath(writable_);
    GameManager::destroyInstanceForTesting();
    HostBridge::install(&host_);
    headless_ = std::make_unique<harness::Headless>(frameWidth, frameHeight);
    EXPECT_TRUE(app_.applicationDidFinishLaunching());
    headless_->frames(1);
}

ShellFixture::~ShellFixture() {
    headless_.reset();
    HostBridge::install(nullptr);
    GameManager::destroyInstanceForTesting();
}

platform::Node* findByName(platform::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (platform::Node* child : root->getChildren())
        if (platform::Node* found = findByName(child, name)) return found;
    return nullptr;
}

std::vector<platform::Node*> findByClass(platform::Node* root, const std::string& className) {
    std::vector<platform::Node*> out;
    if (!root) return out;
    if (className == root->getClassName()) out.push_back(root);
    for (platform::Node* child : root->getChildren()) {
        auto more = findByClass(child, className);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}
