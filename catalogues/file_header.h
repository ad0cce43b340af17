#pragma once
// The header of a product description file as the product editor reads it:
// the drawing name and the description in the section "ОКНО".

#include <QString>

#include <string>

// Reads the file `FileName` (a bare CP1251 name) in the folder `WinsFolder`
// as INI text. PicName receives the key "Изображение" and Description the key
// "Описание" of the section "ОКНО", both blank-trimmed (empty when absent).
// True when the description is not empty; a missing or unreadable file, or a
// name that is not bare, reads as empty.
bool ReadFileHeader(const QString& WinsFolder, const std::string& FileName, std::string& PicName,
                    std::string& Description);
