#pragma once
// Small .docx packages for the tests, built from XML text with libzip alone
// (independent of the engine under test), and a temporary folder per test.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

struct DocxParts {
    std::string body;    // inner XML of w:body; a section follows it
    std::string header;  // inner XML of w:hdr; none when empty
    std::vector<std::pair<std::string, std::string>> extraParts;  // name, bytes
    std::string extraRelationships;  // more <Relationship> elements of the main part
    bool strict = false;  // WordprocessingML of Strict Open XML
};

// The bytes of a .docx whose main part declares the namespaces Word writes.
std::string makeDocx(const DocxParts& parts);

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
