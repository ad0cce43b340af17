#pragma once
// A copy of the demo installation for the document commands: a program
// folder with the demo database, the shipped templates in docs/templates,
// the main window on it with the document commands connected, scripted
// boxes and a recording viewer.

#include "recording_viewer.h"

#include "support/scripted_boxes.h"
#include "support/test_database.h"
#include "shell/main_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TfrmOrders;

class OrderDocumentsTest : public ::testing::Test {
protected:
    OrderDocumentsTest();
    ~OrderDocumentsTest() override;

    // The program folder (with "/" at its end) and a file in it, UTF-8.
    std::string folder() const { return database_.folder() + "/"; }
    std::string file(const std::string& utf8Name) const;

    // Runs a statement (UTF-8); the first column of a select's first row.
    void exec(const std::string& utf8Sql);
    db::Value value(const std::string& utf8Sql);

    // The code of the demo order with this contract number.
    int orderWithNumber(int numDoc);

    // An orders register whose current row is the order `code`.
    TfrmOrders* registerOn(int code);

    TestDatabase database_{TestDatabase::Template::Demo};
    std::unique_ptr<TfrmMain> main_;
    ScriptedBoxes boxes_;
    RecordingViewer viewer_;
};
