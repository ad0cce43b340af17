// A second program on a test's database file: db_child FILE keep|kill NAME
// inserts a product type NAME in its run's transaction, then ends normally
// (keep) or is killed (kill).

#include "db/query.h"

#include <csignal>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const std::string action = argv[2];
    db::Database database;
    database.setFileName(argv[1]);
    db::Transaction transaction(database);
    db::Query query(database, transaction);
    try {
        query.setSql("insert into typesizd (name) values (:name)");
        query.param("name").setText(argv[3]);
        query.exec();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (action == "kill")
        std::raise(SIGKILL);
    return transaction.commit() ? 0 : 1;
}
