// The engine's set-up for a database file: every process that opens one file
// coordinates with the others whatever its environment, a link reaches the
// same set-up, a process of another set-up that holds the file makes ours
// refuse it, and the set-up's folders must be the user's own.

#include "db/firebird_env.h"
#include "db/lock_holders.h"
#include "db/private_folder.h"
#include "db/query.h"
#include "support/firebird_tool.h"
#include "support/rus.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The variables by which a process could find another lock set-up.
const char* const kSetUpVariables[] = {"XDG_RUNTIME_DIR", "TMPDIR", "FIREBIRD", "FIREBIRD_LOCK"};

// This process's environment without kSetUpVariables, plus `extra`.
std::vector<std::string> environment(const std::vector<std::string>& extra)
{
    std::vector<std::string> env = extra;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view v = *e;
        bool setUp = false;
        for (const char* name : kSetUpVariables) setUp = setUp || v.starts_with(std::string(name) + "=");
        if (!setUp) env.emplace_back(v);
    }
    return env;
}

// A program started with its standard input from a pipe and its error output
// kept in a file, and no other file of this process: as one started by hand,
// it holds none of the files this process's engine keeps open in its lock
// folder (the engine opens them without close-on-exec), which the safety net
// would take for a process of our set-up.
class Child {
public:
    Child(std::vector<std::string> args, std::vector<std::string> env, const std::string& errors) : errors_(errors)
    {
        int input[2];
        if (::pipe(input) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        input_ = input[1];
    }
    ~Child() { finish(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    // Writes to its standard input.
    void send(const std::string& text)
    {
        if (input_ >= 0) (void)::write(input_, text.data(), text.size());
    }

    // Closes its input and waits for its end; its exit code, -1 when it did not exit by itself.
    int finish()
    {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return code_;
    }

    // Its error output so far.
    std::string errors() const
    {
        std::ifstream in(errors_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string errors_;
    pid_t pid_ = -1;
    int input_ = -1;
    int code_ = -1;
};

int count(db::Query& q, const std::string& name)
{
    q.setSql("select count(*) as n from typesizd where name = :name");
    q.param("name").setText(name);
    q.open();
    return q.field("n").asInt();
}

void exec(db::Query& q, const std::string& sql)
{
    q.setSql(sql);
    q.exec();
}

// gfix's full validation finds nothing wrong in the file.
void expectSound(const std::string& path)
{
    const ToolRun check = runFirebirdTool(path, {"/usr/bin/gfix", "-v", "-full", "-user", "SYSDBA", path});
    EXPECT_TRUE(check.succeeded()) << check.output;
    EXPECT_EQ(check.output, "");
}

bool contains(const std::string& text, const char* part)
{
    return text.find(rus(part)) != std::string::npos;
}

// Folders that a set-up taken from the environment would use: the variables
// pointing at them, made in `base`.
std::vector<std::string> elsewhere(const std::string& base)
{
    std::vector<std::string> env;
    for (const char* name : kSetUpVariables) {
        const std::string folder = base + "/" + name;
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
        env.push_back(std::string(name) + "=" + folder);
    }
    return env;
}

bool allEmpty(const std::string& base)
{
    for (const auto& entry : fs::recursive_directory_iterator(base))
        if (!entry.is_directory()) return false;
    return true;
}

TEST(EngineSetUp, CopiesWithDifferentEnvironmentsCoordinateOnOneFile)
{
    TestDatabase t;
    const std::string one = t.folder() + "/one", two = t.folder() + "/two";
    std::vector<std::string> envOne = environment(elsewhere(one));
    std::vector<std::string> envTwo = environment({"TMPDIR=" + two, "FIREBIRD_LOCK=" + two});
    fs::create_directories(two);
    {
        db::Database holder;
        holder.setFileName(t.path());
        db::Transaction transaction(holder);
        db::Query q(holder, transaction);
        exec(q, "insert into typesizd (name) values ('A')");
        ASSERT_TRUE(transaction.commit());
        exec(q, "update typesizd set name = 'held' where name = 'A'");

        // another copy waits for the record this one holds, then fails alone
        Child change({OKNA_DB_CHILD, t.path(), "change", "A", "B"}, envOne, t.folder() + "/change.err");
        EXPECT_EQ(change.finish(), 3) << utf8(change.errors());
        EXPECT_TRUE(contains(change.errors(), "Эту запись изменила другая копия программы")) << utf8(change.errors());
        ASSERT_TRUE(transaction.commit());

        // two copies adding rows at once, each committing as it goes
        Child first({OKNA_DB_CHILD, t.path(), "rows", "first", "300"}, envOne, t.folder() + "/first.err");
        Child second({OKNA_DB_CHILD, t.path(), "rows", "second", "300"}, envTwo, t.folder() + "/second.err");
        EXPECT_EQ(first.finish(), 0) << utf8(first.errors());
        EXPECT_EQ(second.finish(), 0) << utf8(second.errors());
        EXPECT_EQ(count(q, "held"), 1);
        EXPECT_EQ(count(q, "first"), 300);
        EXPECT_EQ(count(q, "second"), 300);
    }
    expectSound(t.path());
    EXPECT_TRUE(allEmpty(one));   // nothing of the engine went where the environment pointed
    EXPECT_TRUE(allEmpty(two));
}

TEST(EngineSetUp, AFileHeldUnderAnotherSetUpIsRefused)
{
    TestDatabase t;
    TestDatabase other;   // a folder of its own, so another set-up
    // isql-fb started by hand with the lock folder of other databases
    Child isql({OKNA_FBENV, other.path(), "/usr/bin/isql-fb", "-user", "SYSDBA", t.path()}, environment({}),
               t.folder() + "/isql.err");
    const std::string ours = fbenv::setUpOf(t.path()).lock;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (fbenv::foreignHolders(t.path(), ours).empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::vector<fbenv::Holder> isqlAlone{{isql.pid(), false}};
    ASSERT_EQ(fbenv::foreignHolders(t.path(), ours), isqlAlone) << utf8(isql.errors());

    EXPECT_FALSE(t.database().connect());
    const std::string refused = t.database().lastError();
    EXPECT_TRUE(contains(refused, " не открыта: ее уже открыла программа, которая не согласует с этой программой "
                                  "блокировки записей, «isql-fb» (процесс "))
        << utf8(refused);
    const ToolRun tool = runFirebirdTool(t.path(), {"/bin/true"});
    EXPECT_EQ(WEXITSTATUS(tool.status), 1);
    EXPECT_NE(tool.output.find("ее уже открыла программа"), std::string::npos) << tool.output;

    EXPECT_EQ(isql.finish(), 0) << utf8(isql.errors());
    EXPECT_TRUE(t.database().connect()) << utf8(t.database().lastError());
}

TEST(EngineSetUp, ALinkReachesTheSetUpOfTheRealFile)
{
    TestDatabase t;
    const fs::path linked = fs::path(t.folder()) / "linked";
    fs::create_directory(linked);
    fs::create_symlink(t.path(), linked / "alias.fdb");
    fs::create_directory_symlink(t.folder(), linked / "folder");
    const fbenv::SetUp real = fbenv::setUpOf(t.path());
    EXPECT_EQ(real.root, fs::canonical(t.folder()).string() + "/.okna-firebird");
    EXPECT_EQ(fbenv::setUpOf((linked / "alias.fdb").string()), real);
    EXPECT_EQ(fbenv::setUpOf((linked / "folder" / "test.fdb").string()), real);
    EXPECT_EQ(fbenv::setUpOf((linked / "folder" / "new.fdb").string()), real);   // a file not made yet

    db::Query q(t.database(), t.transaction());
    exec(q, "insert into typesizd (name) values ('A')");
    ASSERT_TRUE(t.transaction().commit());
    exec(q, "update typesizd set name = 'held' where name = 'A'");
    Child change({OKNA_DB_CHILD, (linked / "alias.fdb").string(), "change", "A", "B"}, environment({}),
                 t.folder() + "/change.err");
    EXPECT_EQ(change.finish(), 3) << utf8(change.errors());
    EXPECT_FALSE(fs::exists(linked / ".okna-firebird"));
}

TEST(EngineSetUp, AProcessServesTheDatabasesOfOneFolder)
{
    TestDatabase t;
    TestDatabase other;
    ASSERT_TRUE(t.database().connect()) << utf8(t.database().lastError());
    db::Database neighbour;
    neighbour.setFileName(t.copyTemplate("neighbour.fdb"));
    EXPECT_TRUE(neighbour.connect()) << utf8(neighbour.lastError());

    db::Database elsewhere;
    elsewhere.setFileName(other.path());
    EXPECT_FALSE(elsewhere.connect());
    EXPECT_TRUE(contains(elsewhere.lastError(), "а базу данных из другой папки можно открыть только в новом запуске "
                                                "программы."))
        << utf8(elsewhere.lastError());
}

// A copy of the test's template in a folder of its own under the test's: a
// file whose set-up is another one.
std::string elsewhere(const TestDatabase& t)
{
    std::string folder = t.folder() + "/elsewhere-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) return {};
    return t.copyTemplate(fs::path(folder).filename().string() + "/other.fdb");
}

// Whether `pid` holds a flock on the file: it has the database open.
bool holdsFile(const std::string& path, pid_t pid)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    const std::string who = " " + std::to_string(pid) + " ", what = ":" + std::to_string(st.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line))
        if (line.find(who) != std::string::npos && line.find(what) != std::string::npos) return true;
    return false;
}

// Waits until `pid` has the file open, as a foreign holder or a coordinating one.
bool waitForHolder(const std::string& path, pid_t pid, bool foreign)
{
    const std::string lock = fbenv::setUpOf(path).lock;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < until) {
        const std::vector<fbenv::Holder> holders = fbenv::foreignHolders(path, lock);
        const bool seen = std::any_of(holders.begin(), holders.end(), [&](const fbenv::Holder& h) { return h.pid == pid; });
        if (holdsFile(path, pid) && seen == foreign) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The lock folder removed while a copy holds the file (a tidy-up, a restore of
// the folder): the next copy would build a lock table of its own beside the
// running one's and lose its updates; it is refused instead.
TEST(EngineSetUp, TheLockFolderRemovedUnderAHolderRefusesTheNextCopy)
{
    TestDatabase t;
    db::Query q(t.database(), t.transaction());
    exec(q, "insert into typesizd (name) values ('A')");
    ASSERT_TRUE(t.transaction().commit());
    exec(q, "update typesizd set name = 'held' where name = 'A'");
    fs::remove_all(fbenv::setUpOf(t.path()).root);

    Child change({OKNA_DB_CHILD, t.path(), "change", "A", "B"}, environment({}), t.folder() + "/change.err");
    EXPECT_EQ(change.finish(), 1) << utf8(change.errors());
    EXPECT_TRUE(contains(change.errors(), " не открыта: с ней уже работает другая копия программы, "))
        << utf8(change.errors());
    EXPECT_TRUE(contains(change.errors(), "с тех пор удалили или заменили. Работа рядом с этой копией потеряла бы "
                                          "изменения; закройте ее и повторите команду."))
        << utf8(change.errors());
    exec(q, "insert into typesizd (name) values ('later')");   // the running copy goes on
    ASSERT_TRUE(t.transaction().commit()) << utf8(t.transaction().lastError());
    EXPECT_EQ(count(q, "held"), 1);
    EXPECT_EQ(count(q, "B"), 0);
}

// Copies that opened the file before its lock folder was removed still share
// their lock table: neither takes the other for a foreign holder.
TEST(EngineSetUp, CopiesSharingARemovedSetUpGoOnTogether)
{
    TestDatabase t;
    db::Query q(t.database(), t.transaction());
    exec(q, "insert into typesizd (name) values ('ours')");
    ASSERT_TRUE(t.transaction().commit());
    Child copy({OKNA_DB_CHILD, t.path(), "wait", "theirs"}, environment({}), t.folder() + "/copy.err");
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (count(q, "theirs") == 0 && std::chrono::steady_clock::now() < until) {   // its first row committed
        ASSERT_TRUE(t.transaction().commit());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(waitForHolder(t.path(), copy.pid(), false)) << utf8(copy.errors());
    fs::remove_all(fbenv::setUpOf(t.path()).root);

    std::this_thread::sleep_for(db::kFileCheckInterval * 2);   // the next write looks
    exec(q, "insert into typesizd (name) values ('ours')");
    ASSERT_TRUE(t.transaction().commit()) << utf8(t.transaction().lastError());
    EXPECT_EQ(copy.finish(), 0) << utf8(copy.errors());
    EXPECT_EQ(count(q, "ours"), 2);
    EXPECT_EQ(count(q, "theirs"), 2);
}

// An engine of another lock set-up that opens the file after this copy
// connected, while this copy has changes not yet committed; this copy meets
// it through `meet` (which gives the message): it writes and commits nothing
// more beside it, says so, and reports nothing as saved that is not; the
// next command is refused as at the start while it runs, and connects again
// once it has gone.
void meetForeignEngine(const std::function<std::string(db::Query&, db::Transaction&)>& meet)
{
    TestDatabase t;
    const std::string other = elsewhere(t);
    {
        db::Database database;
        database.setFileName(t.path());
        db::Transaction transaction(database);
        db::Query q(database, transaction);
        for (int i = 0; i < 30; ++i) exec(q, "insert into typesizd (name) values ('before')");
        ASSERT_TRUE(transaction.commit());
        exec(q, "insert into typesizd (name) values ('pending')");

        Child isql({OKNA_FBENV, other, "/usr/bin/isql-fb", "-user", "SYSDBA", t.path()}, environment({}),
                   t.folder() + "/isql.err");
        ASSERT_TRUE(waitForHolder(t.path(), isql.pid(), true)) << utf8(isql.errors());
        const std::string message = meet(q, transaction);
        EXPECT_NE(message.find(rus(" открыла программа, которая не согласует с этой программой блокировки записей: "
                                   "«isql-fb» (процесс ") + std::to_string(isql.pid()) + ")."),
                  std::string::npos)
            << utf8(message);
        EXPECT_TRUE(contains(message, "Чтобы не повредить базу данных, программа больше ничего не записывает в нее: "
                                      "изменения, внесенные после "))
            << utf8(message);

        try {
            exec(q, "insert into typesizd (name) values ('refused')");
            ADD_FAILURE() << "written beside a foreign engine";
        } catch (const db::Error& e) {
            EXPECT_TRUE(contains(e.what(), " не открыта: ее уже открыла программа")) << utf8(e.what());
        }
        isql.send("insert into typesizd (name) values ('foreign');\ncommit;\n");
        EXPECT_EQ(isql.finish(), 0) << utf8(isql.errors());
        EXPECT_EQ(count(q, "before"), 30);   // connected again
        EXPECT_EQ(count(q, "pending"), 0);
        EXPECT_EQ(count(q, "after"), 0);
        EXPECT_EQ(count(q, "foreign"), 1);
    }
    expectSound(t.path());
}

TEST(EngineSetUp, AForeignEngineOpeningTheFileLaterStopsTheNextWrite)
{
    meetForeignEngine([](db::Query& q, db::Transaction&) {
        std::this_thread::sleep_for(db::kFileCheckInterval * 2);   // a write after the interval looks
        try {
            exec(q, "insert into typesizd (name) values ('after')");
        } catch (const db::Error& e) {
            EXPECT_EQ(e.failure(), db::Failure::ConnectionLost);
            return std::string(e.what());
        }
        return std::string();
    });
}

TEST(EngineSetUp, AForeignEngineOpeningTheFileLaterStopsTheCommit)
{
    meetForeignEngine([](db::Query&, db::Transaction& transaction) {
        EXPECT_FALSE(transaction.commit());
        return transaction.lastError();
    });
}

// The same while the copy commits row after row: every row it reported
// committed is there, none after, the foreign engine's rows are there too,
// and the file is sound.
TEST(EngineSetUp, AForeignEngineStartedWhileACopyCommitsLosesNoCommittedRow)
{
    TestDatabase t;
    const std::string other = elsewhere(t);
    Child copy({OKNA_DB_CHILD, t.path(), "rows", "copy", "1000000"}, environment({}), t.folder() + "/copy.err");
    const auto rows = [&] {
        db::Database database;
        database.setFileName(t.path());
        db::Transaction transaction(database);
        db::Query q(database, transaction);
        return count(q, "copy");
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (rows() < 500 && std::chrono::steady_clock::now() < until)   // it is well under way
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Child isql({OKNA_FBENV, other, "/usr/bin/isql-fb", "-user", "SYSDBA", t.path()}, environment({}),
               t.folder() + "/isql.err");
    isql.send("set term ^;\nexecute block as declare i int = 0; begin while (i < 6000) do begin "
              "insert into typesizd (name) values ('foreign'); i = i + 1; end end^\nset term ;^\ncommit;\n");
    EXPECT_EQ(isql.finish(), 0) << utf8(isql.errors());
    EXPECT_EQ(copy.finish(), 1);
    const std::string stopped = copy.errors();
    EXPECT_TRUE(contains(stopped, " открыла программа, которая не согласует с этой программой блокировки записей: "
                                  "«isql-fb» (процесс "))
        << utf8(stopped);
    const std::size_t at = stopped.rfind("committed ");
    ASSERT_NE(at, std::string::npos) << utf8(stopped);
    const int committed = std::stoi(stopped.substr(at + 10));
    EXPECT_GT(committed, 0);
    {
        db::Database database;
        database.setFileName(t.path());
        db::Transaction transaction(database);
        db::Query q(database, transaction);
        EXPECT_EQ(count(q, "copy"), committed);
        EXPECT_EQ(count(q, "foreign"), 6000);
    }
    expectSound(t.path());
}

// --- the set-up's folders ---

class PrivateFolder : public ::testing::Test {
protected:
    TestDatabase t;
    std::string folder = t.folder() + "/private";

    std::string refusal()
    {
        try {
            db::ensurePrivateFolder(folder);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(PrivateFolder, IsMadeWhenMissingAndKeptWhenPrivate)
{
    EXPECT_EQ(refusal(), "");
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read);
    EXPECT_EQ(refusal(), "");
}

TEST_F(PrivateFolder, RefusesWhatOthersCouldChange)
{
    const std::string target = t.folder() + "/target";
    fs::create_directory(target);
    fs::permissions(target, fs::perms::owner_all);
    const struct {
        const char* name;
        std::function<void()> make;
        const char* message;
    } cases[] = {
        {"group may write", [&] { fs::create_directory(folder); fs::permissions(folder, fs::perms::owner_all | fs::perms::group_write); },
         "могут писать другие пользователи"},
        {"others may write", [&] { fs::create_directory(folder); fs::permissions(folder, fs::perms::owner_all | fs::perms::others_write); },
         "могут писать другие пользователи"},
        {"a file", [&] { std::ofstream(folder) << "x"; }, " — файл, а не папка"},
        {"a link to a private folder", [&] { fs::create_directory_symlink(target, folder); },
         " — символическая ссылка, а не папка"},
        {"a link to nothing", [&] { fs::create_directory_symlink(t.folder() + "/none", folder); },
         " — символическая ссылка, а не папка"},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder);
        c.make();
        const std::string message = refusal();
        EXPECT_TRUE(contains(message, c.message)) << c.name << ": " << utf8(message);
        EXPECT_NE(message.find(folder), std::string::npos) << c.name << ": " << utf8(message);
    }
}

TEST_F(PrivateFolder, RefusesAFolderOfAnotherUser)
{
    // as root a folder is given to another user; otherwise the root folder is one
    if (::geteuid() == 0) {
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_all);
        ASSERT_EQ(::chown(folder.c_str(), 4242, static_cast<gid_t>(-1)), 0);
    } else {
        folder = "/";
    }
    EXPECT_TRUE(contains(refusal(), " принадлежит другому пользователю.")) << utf8(refusal());
}

// A fresh process makes the set-up beside the file and refuses it when its
// folders are not the user's own. The set-up is made in a second folder that
// no process has used yet; the refusals are tried on the set-up of this
// process's folder, which its engine may be using already, so they set its
// folders aside and put them back rather than remove them.
TEST(EngineSetUp, TheSetUpBesideTheFileIsPrivate)
{
    TestDatabase t;
    TestDatabase fresh;   // a folder of its own
    const std::string errors = t.folder() + "/child.err";
    auto child = [&](const TestDatabase& on, const char* name) {
        Child c({OKNA_DB_CHILD, on.path(), "keep", name}, environment({}), errors);
        return c.finish();
    };
    const std::string made = fresh.folder() + "/.okna-firebird";
    ASSERT_FALSE(fs::exists(made));
    ASSERT_EQ(child(fresh, "made"), 0);
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(made + "/lock").permissions(), fs::perms::owner_all);
    std::ifstream conf(made + "/firebird.conf");
    std::stringstream text;
    text << conf.rdbuf();
    EXPECT_NE(text.str().find("\nServerMode = SuperClassic\n"), std::string::npos);
    EXPECT_NE(text.str().find("\nDefaultDbCachePages = 2048\n"), std::string::npos);

    const std::string root = t.folder() + "/.okna-firebird", lock = root + "/lock";
    ASSERT_EQ(child(t, "made"), 0);
    const struct {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> mend;
        const char* message;
    } cases[] = {
        {"writable by others", [&] { fs::permissions(root, fs::perms::all); },
         [&] { fs::permissions(root, fs::perms::owner_all); }, "могут писать другие пользователи"},
        {"lock folder a link", [&] { fs::rename(lock, lock + ".kept"); fs::create_directory_symlink(lock + ".kept", lock); },
         [&] { fs::remove(lock); fs::rename(lock + ".kept", lock); }, " — символическая ссылка, а не папка"},
        {"lock folder a file", [&] { fs::rename(lock, lock + ".kept"); std::ofstream(lock) << "x"; },
         [&] { fs::remove(lock); fs::rename(lock + ".kept", lock); }, " — файл, а не папка"},
    };
    for (const auto& c : cases) {
        c.spoil();
        EXPECT_EQ(child(t, "refused"), 1) << c.name;
        std::ifstream in(errors, std::ios::binary);
        std::stringstream message;
        message << in.rdbuf();
        EXPECT_TRUE(contains(message.str(), "не открыта. ")) << c.name << ": " << utf8(message.str());
        EXPECT_TRUE(contains(message.str(), c.message)) << c.name << ": " << utf8(message.str());
        c.mend();
    }
    EXPECT_EQ(child(t, "again"), 0);

    db::Query q(t.database(), t.transaction());
    EXPECT_EQ(count(q, "made"), 1);
    EXPECT_EQ(count(q, "refused"), 0);
    EXPECT_EQ(count(q, "again"), 1);
}

} // namespace
