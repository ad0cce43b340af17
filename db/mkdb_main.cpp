// okna-mkdb: creates a database file of the program from SQL scripts.
//
//   okna-mkdb [--keep] DATABASE SCRIPT...
//
// The scripts are UTF-8 files; their text is converted to code page 1251 and
// run in order on the new database. The file is made under a temporary name
// and takes its own when complete. An existing DATABASE is never overwritten,
// also one made by someone else meanwhile: with --keep that is not an error
// and nothing is done. Messages are Russian, in UTF-8.

#include "text/cp1251.h"
#include "db/database.h"
#include "db/db_create.h"
#include "files/file_replacement.h"
#include "text/file_texts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>


namespace {

std::string readScript(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw std::runtime_error("не удалось прочитать файл " + path);
    std::string out;
    cp1251::ConversionError error;
    if (!cp1251::fromUtf8(text.str(), out, &error))
        throw std::runtime_error(path + ": байт " + std::to_string(error.offset)
                                 + " — не текст UTF-8, который может хранить кодовая страница 1251");
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool keep = false;
    if (!args.empty() && args.front() == "--keep") {
        keep = true;
        args.erase(args.begin());
    }
    if (args.size() < 2) {
        std::cerr << "Вызов: okna-mkdb [--keep] ФАЙЛ_БАЗЫ_ДАННЫХ СЦЕНАРИЙ_SQL...\n";
        return 2;
    }
    const std::filesystem::path target = std::filesystem::absolute(args.front());
    try {
        if (std::filesystem::exists(target)) {
            if (keep)
                return 0;
            throw std::runtime_error("файл " + target.string() + " уже есть");
        }
        std::vector<std::string> scripts;
        for (std::size_t i = 1; i < args.size(); ++i)
            scripts.push_back(readScript(args[i]));
        std::filesystem::create_directories(target.parent_path());
        // made under a temporary name and given its own only when complete,
        // never over a file that someone made meanwhile
        files::Replacement made(target.string());
        if (const int error = made.create(); error != 0)
            throw std::filesystem::filesystem_error("", target.parent_path(), std::error_code(error, std::generic_category()));
        db::createDatabase(made.temporaryPath(), scripts, db::DatabaseFile::Reserved);
        if (const int error = made.commit(files::Place::KeepExisting); error == EEXIST) {
            if (keep)
                return 0;
            throw std::runtime_error("файл " + target.string() + " уже есть");
        } else if (error != 0) {
            throw std::filesystem::filesystem_error("", target, std::error_code(error, std::generic_category()));
        }
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "okna-mkdb: " << cp1251::toUtf8(filetext::shownPath(e.path1().string()) + ": "
                                                     + filetext::systemReason(e.code().value()))
                  << '\n';
        return 1;
    } catch (const db::Error& e) {   // the data layer's messages are code page 1251
        std::cerr << "okna-mkdb: " << cp1251::toUtf8(e.what()) << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "okna-mkdb: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
