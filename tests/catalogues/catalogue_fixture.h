#pragma once
// A program folder with a fresh database, the main window on it, the
// catalogue dialogs, and message boxes answered from a script.

#include "support/scripted_boxes.h"
#include "shell/main_window.h"
#include "shell/mdi_child.h"
#include "db/query.h"
#include "support/test_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TRegisterForm;

// The texts of one column of a register grid (UTF-8).
std::vector<std::string> gridColumn(TRegisterForm* form, int section);

class CatalogueTest : public ::testing::Test {
protected:
    // The database made from `from` (the schema alone by default).
    explicit CatalogueTest(TestDatabase::Template from = TestDatabase::Template::Empty);
    ~CatalogueTest() override;

    // Runs a statement (UTF-8 text) in the program's transaction.
    void exec(const std::string& utf8Sql);
    // Every row of a select (UTF-8 text): its columns' default texts in
    // UTF-8, joined by "|".
    std::vector<std::string> column(const std::string& utf8Sql);
    int count(const std::string& utf8Sql);

    // The settings file's value (UTF-8 section and key).
    std::string setting(const char* section, const char* key);
    void setSetting(const char* section, const char* key, const std::string& utf8Value);


    // Runs `fill` on the modal dialog the next command shows, once it is up.
    static void whenModal(std::function<void(QWidget*)> fill);

    QString folder() const;

    TestDatabase database_;
    std::unique_ptr<TfrmMain> main_;
    ScriptedBoxes boxes_;
};

// A window that opens pickers and records the pick messages it receives.
class CallerWindow : public TMdiChild {
public:
    CallerWindow() : TMdiChild(nullptr, std::string()) {}
    std::function<void(const TWindowMessage&)> onMessage;

protected:
    void windowMessage(const TWindowMessage& message) override
    {
        if (onMessage) onMessage(message);
    }
};
