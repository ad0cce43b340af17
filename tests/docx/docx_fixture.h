#pragma once
// Small .docx packages for the tests, built from XML text with libzip alone
// (independent of the engine under test), and a temporary folder per test.

#include "docx_builder.h"

#include <gtest/gtest.h>

#include <string>

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// A fresh folder for each test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    std::string folder_;
};
