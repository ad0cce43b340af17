/*
 * Writes and reads the settings file and copies a database into a scratch folder, using Qt for the
 * files and a separate db connection for counts.
 */
#include "support/temp_program_folder.h"

#include "db/query.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

void TempProgramFolder::writeSettings(std::string_view bytes) const
{
    QFile file(settingsPath());
    // ASSERT_TRUE returns from this function when it fails, so no write is tried on a file that
    // did not open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string TempProgramFolder::settingsBytes() const
{
    QFile file(settingsPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

bool TempProgramFolder::hasSettings() const
{
    return QFile::exists(settingsPath());
}

void TempProgramFolder::addDatabase() const
{
    ASSERT_TRUE(QDir(path()).mkpath(QStringLiteral("Data")));
    // QFile::copy refuses an existing target, so a second call in the same folder fails here.
    ASSERT_TRUE(QFile::copy(QStringLiteral(OKNA_TEMPLATE_DB), databasePath()));
    QFile::setPermissions(databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

int TempProgramFolder::count(const std::string& select) const
{
    db::Database database;
    database.setFileName(databasePath().toStdString());
    db::Transaction transaction(database);
    db::Query query(database, transaction);
    query.setSql(select);
    query.open();
    // The select must name its count column n: "select count(*) as n from T" on a table of three
    // rows gives 3.
    return query.field("n").asInt();
}
