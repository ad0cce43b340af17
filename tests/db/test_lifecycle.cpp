#include "db/query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Runs a program to its end, with the environment given or this one; its wait status.
int run(std::vector<std::string> args, std::vector<std::string> env = {})
{
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.empty() ? environ : envp.data()) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

int typesNamed(db::Query& q, const char* name)
{
    q.setSql("select count(*) as n from typesizd where name=:n");
    q.param("n").setText(name);
    q.open();
    return q.field("n").asInt();
}

TEST(Lifecycle, ARunThatEndsNormallyKeepsItsChangesAndAKilledOneKeepsNone)
{
    TestDatabase t;
    const int kept = run({OKNA_DB_CHILD, t.path(), "keep", "kept"});
    ASSERT_TRUE(WIFEXITED(kept) && WEXITSTATUS(kept) == 0) << kept;
    const int killed = run({OKNA_DB_CHILD, t.path(), "kill", "lost"});
    ASSERT_TRUE(WIFSIGNALED(killed)) << killed;

    db::Query q(t.database(), t.transaction());
    EXPECT_EQ(typesNamed(q, "kept"), 1);
    EXPECT_EQ(typesNamed(q, "lost"), 0);
}

TEST(Lifecycle, TwoProcessesUseOneFileAtOnce)
{
    TestDatabase t;
    db::Query q(t.database(), t.transaction());
    q.setSql("insert into typesizd (name) values ('parent')");
    q.exec();   // attached, transaction open, a change made

    const int child = run({OKNA_DB_CHILD, t.path(), "keep", "child"});
    ASSERT_TRUE(WIFEXITED(child) && WEXITSTATUS(child) == 0) << child;

    EXPECT_EQ(typesNamed(q, "child"), 0);   // committed after this run's snapshot began
    ASSERT_TRUE(t.transaction().commit());
    EXPECT_EQ(typesNamed(q, "child"), 1);
    EXPECT_EQ(typesNamed(q, "parent"), 1);
}

TEST(Lifecycle, StatementsConnectOnceTheFileAppears)
{
    TestDatabase t;
    const std::string later = t.folder() + "/later.fdb";
    db::Database database;
    database.setFileName(later);
    EXPECT_FALSE(database.connect());
    EXPECT_FALSE(database.connected());
    EXPECT_NE(database.lastError().find("later.fdb"), std::string::npos) << database.lastError();

    db::Transaction transaction(database);
    db::Query q(database, transaction);
    q.setSql("select count(*) as n from typesizd");
    try {
        q.open();
        FAIL() << "opened without a file";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("later.fdb"), std::string::npos) << e.what();
    }

    std::filesystem::copy_file(t.path(), later);
    q.open();
    EXPECT_TRUE(database.connected());
    EXPECT_EQ(q.field("n").asInt(), 0);
}

TEST(Lifecycle, AFailedCommitIsReported)
{
    TestDatabase t;
    db::Query q(t.database(), t.transaction());
    q.setSql("insert into typesizd (name) values ('doomed')");
    q.exec();
    // another process shuts the database down under the open transaction
    const int gfix = run({"/usr/bin/gfix", "-shut", "full", "-force", "0", "-user", "SYSDBA", t.path()});
    ASSERT_TRUE(WIFEXITED(gfix) && WEXITSTATUS(gfix) == 0) << gfix;

    EXPECT_FALSE(t.transaction().commit());
    EXPECT_FALSE(t.transaction().lastError().empty());
    EXPECT_FALSE(t.transaction().active());
}

} // namespace

namespace {

// Windows may be freed after the main window's connection: their queries
// then fail cleanly instead of reaching a closed connection.
TEST(Lifecycle, QueriesMayOutliveTheConnection)
{
    TestDatabase t;
    auto database = std::make_unique<db::Database>();
    database->setFileName(t.path());
    auto transaction = std::make_unique<db::Transaction>(*database);
    db::Query q(*database, *transaction);
    q.setSql("insert into typesizd (name) values ('kept')");
    q.exec();
    database.reset();   // commits and closes while the query and transaction still exist
    EXPECT_THROW(q.exec(), db::Error);
    transaction.reset();

    db::Query check(t.database(), t.transaction());
    EXPECT_EQ(typesNamed(check, "kept"), 1);
}

} // namespace

namespace {

// The engine's own configuration lives in a folder of the user's runtime
// folder that no one else may write to.
TEST(Lifecycle, TheEngineConfigurationFolderIsPrivate)
{
    TestDatabase t;
    const std::string runtime = t.folder() + "/runtime";
    std::filesystem::create_directory(runtime);
    const std::string config = runtime + "/okna-firebird-" + std::to_string(::getuid());
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("XDG_RUNTIME_DIR=", 0) != 0)
            env.emplace_back(*e);

    const int made = run({OKNA_DB_CHILD, t.path(), "keep", "made"}, env);
    ASSERT_TRUE(WIFEXITED(made) && WEXITSTATUS(made) == 0) << made;
    EXPECT_EQ(std::filesystem::status(config).permissions(), std::filesystem::perms::owner_all);
    std::ifstream conf(config + "/firebird.conf");
    std::stringstream text;
    text << conf.rdbuf();
    EXPECT_NE(text.str().find("ServerMode = SuperClassic"), std::string::npos);

    std::filesystem::permissions(config, std::filesystem::perms::all);   // writable by anyone: refused
    const int refused = run({OKNA_DB_CHILD, t.path(), "keep", "refused"}, env);
    EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 1) << refused;

    db::Query q(t.database(), t.transaction());
    EXPECT_EQ(typesNamed(q, "made"), 1);
    EXPECT_EQ(typesNamed(q, "refused"), 0);
}

} // namespace
