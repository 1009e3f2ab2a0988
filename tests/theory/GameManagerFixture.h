// A fresh game manager over a small fixture bank, a scratch writable folder and small
// 600-bank lists, for the session and result tests.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/GameManager.h"

class GameManagerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Drops the manager and makes a new one, as a restart of the app would.
    GameManager* restart();
    /// Answers every page of the current set: right on `rightPages`, wrong on the others,
    /// nothing on `unanswered`.
    void answer(const std::set<int>& rightPages, const std::set<int>& unanswered = {});
    /// `count` pages from 0 answered right, every other page wrong.
    static std::set<int> firstPages(int count);
    std::string scoreFileText() const;

    std::string root;
    std::string dataRoot;
    std::string writable;
    GameManager* gm = nullptr;

private:
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritable_;
};
