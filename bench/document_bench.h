#pragma once
// What the document benchmarks share: a demo installation in a fresh
// temporary folder (the shipped templates, the demo range, the demo database
// with one more order made by a script, a settings file), a responder that
// answers the closing question No, the orders register on that order with the
// document commands connected, the fill of a template alone, and timing of
// several bodies in turn.

#include "bench_support.h"
#include "documents/document_fill.h"
#include "documents/statement_pool.h"
#include "orders/orders_register.h"
#include "shell/main_window.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct DemoInstallation {
    // orderScript: UTF-8 SQL that adds the order with contract number 500;
    // settings: UTF-8 lines of settings.ini, to which "[Окно заказов]" with
    // the new order's code is added, so that a register opens on it.
    DemoInstallation(const std::string& orderScript, const std::string& settings);

    bench::ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    int order = 0;
};

// Answers the closing question No from the moment it is made until it goes;
// any other box would wait for a person, so the measurement ends instead.
class AnswerNo {
public:
    AnswerNo();
    ~AnswerNo();
};

// The demo installation's orders register, open on its order, with the
// document commands connected; `statements` run on the main window's
// connection, for the parts of a command alone. Needs a QApplication.
struct DemoRegister {
    DemoRegister(const std::string& orderScript, const std::string& settings);

    DemoInstallation at;
    AnswerNo boxes;
    TfrmMain mainWindow;
    TfrmOrders* form = nullptr;
    docs::StatementPool statements;
};

// The engine's part of a document alone: open the template, fill, save.
void fillAlone(const std::string& templateFile, const std::string& output,
               const std::function<void(docs::DocumentFill&)>& fill);

// The median times in milliseconds of each body, the bodies run in turn so
// that all meet the same load of the machine; two rounds first to warm up.
std::vector<double> timedTogether(const std::vector<std::function<void()>>& bodies, int runs);
