#pragma once
// A copy of the demo installation for the document commands: a program
// folder with the demo database, the demo range (calc.exp, wins/) and the
// shipped templates in docs/templates, the main window on it with the
// document commands and the reports connected, the program's clock on
// 17 December 2026, scripted boxes and a recording viewer.

#include "recording_viewer.h"

#include "support/scripted_boxes.h"
#include "support/test_database.h"
#include "db/clock.h"
#include "shell/main_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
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

    // Makes the order one of three known positions: its first position stays,
    // the others go, and two are added: a one-part window (W=1300, H=1400)
    // and a door (W=900, H=2100, HN=700) with two additional materials.
    void makeThreePositions(int order);

    // An orders register whose current row is the order `code`.
    TfrmOrders* registerOn(int code);

    // Runs `act` once the next modal dialog is up.
    static void whenModal(std::function<void(QWidget*)> act);

    static TDateRec today() { return TDateRec{17, 12, 2026}; }

    TestDatabase database_{TestDatabase::Template::Demo};
    std::unique_ptr<TfrmMain> main_;
    ScriptedBoxes boxes_;
    RecordingViewer viewer_;

private:
    class Pinned : public db::Clock {
    public:
        TDateRec today() const override { return OrderDocumentsTest::today(); }
    };
    Pinned clock_;
    const db::Clock* before_;
};
