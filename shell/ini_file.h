#pragma once
// The settings file: an INI file in code page 1251 with these rules, on which
// every reader and writer relies.
//
// - A missing file is no error: reads give their defaults, the first write
//   creates the file.
// - Nothing is cached: every read reads the file, every write reaches it at once.
// - Section and key names are compared without regard to letter case
//   (Cyrillic included) and without surrounding blanks.
// - A read gives the text after "=" trimmed of blanks; when it begins and ends
//   with the same quote (apostrophe or double quote) the pair is removed; at
//   most 2047 characters.
// - A line ends at CR LF, LF or a lone CR.
// - A write replaces an existing key in place, adds a new key at the end of
//   its section and a new section at the end of the file; every other line
//   stays as it was, byte for byte. New lines end like the file's first line
//   (CR LF in a new file). A line break in a section name, key or value
//   becomes a blank, so that a write never makes a line of its own. A refused
//   write raises std::runtime_error "Unable to write to <path>".
// - Each write is a read-modify-write under a lock of the file, so that
//   several programs writing their keys at once never undo each other's;
//   the file keeps its owner, mode and hard links (shell/locked_file.h).
// Section names, keys and values are CP1251 texts.

#include <QDate>
#include <QString>

#include <cstdint>
#include <string>

class TIniFile {
public:
    // The longest value a read gives back.
    static constexpr std::size_t MaxValueLength = 2047;

    explicit TIniFile(QString fileName);

    const QString& FileName() const { return fileName_; }

    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);

    // Decimal; a text of more than two characters starting with "0x" or "0X"
    // is hexadecimal. A text that is no whole number gives the default.
    int32_t ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default) const;
    void WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value);

    // Stored as "1" or "0"; any integer other than 0 reads as true.
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

    // The general number form with a decimal comma.
    double ReadFloat(const std::string& Section, const std::string& Ident, double Default) const;
    void WriteFloat(const std::string& Section, const std::string& Ident, double Value);

    // The short date form day.month.year.
    QDate ReadDate(const std::string& Section, const std::string& Ident, const QDate& Default) const;
    void WriteDate(const std::string& Section, const std::string& Ident, const QDate& Value);

private:
    QString fileName_;
};

// The program title from the settings file [Глобальные] "Заголовок программы",
// read before any window exists; "Окна" when it is missing or the file cannot
// be read.
std::string ReadProgramTitle(const QString& fileName);
