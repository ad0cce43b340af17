#pragma once
// A program folder for a test, with its own settings file: the test's
// scratch folder (support/scratch_folder.h), emptied when the test ends.

#include "support/scratch_folder.h"

#include <QDir>
#include <QString>

#include <string>
#include <string_view>

class TempProgramFolder {
public:
    QString path() const { return QString::fromStdString(folder_.path()); }
    QString settingsPath() const { return QDir(path()).filePath(QStringLiteral("settings.ini")); }

    // Writes the settings file with these bytes (CP1251).
    void writeSettings(std::string_view bytes) const;
    // The settings file's bytes; empty when it is missing.
    std::string settingsBytes() const;
    bool hasSettings() const;

    // Puts a fresh database (the schema alone) at Data/DataBase.fdb.
    void addDatabase() const;
    QString databasePath() const { return QDir(path()).filePath(QStringLiteral("Data/DataBase.fdb")); }
    // The number `select` ("select count(*) as n from …") gives on that
    // database, through a connection of its own.
    int count(const std::string& select) const;

private:
    ScratchFolder folder_;
};
