// A second program on a test's database file:
//   db_child FILE keep|kill NAME   inserts a product type NAME in its run's
//                                  transaction, then ends normally (keep) or
//                                  is killed (kill);
//   db_child FILE rows NAME COUNT  inserts COUNT product types NAME, committing
//                                  after every 25 (on a failure it prints
//                                  "committed N", the rows reported committed);
//   db_child FILE change OLD NEW   renames the product type OLD to NEW and
//                                  commits;
//   db_child FILE wait NAME        inserts a product type NAME and commits,
//                                  waits for its standard input to end, then
//                                  inserts NAME again and commits.
// A failure is printed; the exit code is then 3 for a record in use, 1 for
// any other.

#include "db/query.h"

#include <csignal>
#include <cstdio>
#include <string>

namespace {

int run(const std::string& file, const std::string& action, const std::string& name, const std::string& more,
        int& committed)
{
    db::Database database;
    database.setFileName(file);
    db::Transaction transaction(database);
    db::Query query(database, transaction);
    if (action == "rows") {
        query.setSql("insert into typesizd (name) values (:name)");
        for (int i = 1; i <= std::stoi(more); ++i) {
            query.param("name").setText(name);
            query.exec();
            if (i % 25 == 0) {
                if (!transaction.commit()) throw db::Error(transaction.lastError());
                committed = i;
            }
        }
    } else if (action == "wait") {
        for (int round = 0; round < 2; ++round) {
            query.setSql("insert into typesizd (name) values (:name)");
            query.param("name").setText(name);
            query.exec();
            if (!transaction.commit()) throw db::Error(transaction.lastError());
            if (round == 0)
                while (std::getchar() != EOF) {
                }
        }
    } else if (action == "change") {
        query.setSql("update typesizd set name = :now where name = :was");
        query.param("was").setText(name);
        query.param("now").setText(more);
        query.exec();
    } else {
        query.setSql("insert into typesizd (name) values (:name)");
        query.param("name").setText(name);
        query.exec();
        if (action == "kill")
            std::raise(SIGKILL);
    }
    if (!transaction.commit())
        throw db::Error(transaction.lastError());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    int committed = 0;
    try {
        return run(argv[1], argv[2], argv[3], argc > 4 ? argv[4] : "", committed);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\ncommitted %d\n", e.what(), committed);
        return e.failure() == db::Failure::RecordInUse ? 3 : 1;
    }
}
