#include "documents/office_lock.h"

#include "docx/document_error.h"
#include "docx/file_bytes.h"
#include "files/regular_file.h"
#include "shell/text_boundary.h"
#include "text/cp1251.h"
#include "text/utf8_text.h"

#include <sys/stat.h>

#include <string_view>
#include <vector>

namespace docs {
namespace {

constexpr std::size_t kReadBytes = 4096;   // a mark is one short line; a longer file is read no further
constexpr std::size_t kFields = 4;         // name, login, computer, time; the URL is not shown
constexpr std::size_t kShownChars = 64;    // of one field in the message

// The mark's bytes, when it is still a regular file that can be read and no
// longer than a mark is; otherwise nothing.
std::string markBytes(const std::string& mark)
{
    std::string bytes;
    if (!files::readRegularFile(systemPath(mark), kReadBytes, bytes)) bytes.clear();
    return bytes;
}

// The record's first fields with their escapes undone, each ended by a comma
// or by the record's ";"; a field that what was read cuts off is left out.
std::vector<std::string> markFields(std::string_view bytes)
{
    std::vector<std::string> fields;
    std::string field;
    for (std::size_t i = 0; i < bytes.size() && fields.size() < kFields; ++i) {
        const char c = bytes[i];
        if (c == '\\' && i + 1 < bytes.size()) {
            field += bytes[++i];
        } else if (c == ',' || c == ';') {
            fields.push_back(std::move(field));
            field.clear();
            if (c == ';') break;
        } else {
            field += c;
        }
    }
    return fields;
}

// A field as the message shows it (CP1251): a character the code page cannot
// hold, a control character or a byte that is not UTF-8 as "?", the blanks
// at its ends dropped, at most kShownChars characters.
std::string shown(std::string_view utf8Field)
{
    std::string out;
    for (const char32_t c : utf8::decode(utf8Field)) {
        if (out.size() == kShownChars) break;
        unsigned char byte = '?';
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || !cp1251::fromUnicode(c, byte)) byte = '?';
        out.push_back(static_cast<char>(byte));
    }
    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// The time the mark gives, when it has the office program's form "DD.MM.YYYY HH:MM".
bool isMarkTime(std::string_view text)
{
    static constexpr std::string_view form = "00.00.0000 00:00";
    if (text.size() != form.size()) return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (form[i] == '0' ? !digit : text[i] != form[i]) return false;
    }
    return true;
}

// "пользователь …, компьютер …, с …" as far as the fields tell; empty when they tell nothing.
std::string whoWhereSince(const std::vector<std::string>& fields)
{
    const auto field = [&fields](std::size_t i) { return i < fields.size() ? shown(fields[i]) : std::string(); };
    const std::string name = field(0);
    const std::string login = field(1);
    const std::string computer = field(2);
    const std::string time = field(3);
    std::vector<std::string> parts;
    if (!name.empty()) {
        parts.push_back(ru("пользователь ") + name + (login.empty() ? std::string() : " (" + login + ")"));
    } else if (!login.empty()) {
        parts.push_back(ru("пользователь ") + login);
    }
    if (!computer.empty()) parts.push_back(ru("компьютер ") + computer);
    if (isMarkTime(time)) parts.push_back(ru("с ") + time);
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out;
}

} // namespace

std::string officeLockPath(const std::string& document)
{
    const std::size_t name = document.rfind('/') + 1;   // 0 without a folder
    return document.substr(0, name) + ".~lock." + document.substr(name) + "#";
}

std::string openElsewhere(const std::string& document)
{
    const std::string mark = officeLockPath(document);
    struct stat st;
    if (lstat(systemPath(mark).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const std::string who = whoWhereSince(markFields(markBytes(mark)));
    return ru("Документ ") + quoted(document) + ru(" открыт в другой программе") +
           (who.empty() ? std::string() : " (" + who + ")") +
           ru(": закройте его там и сформируйте документ снова. Если документ нигде не открыт (программа, "
              "открывшая его, завершилась аварийно), удалите метку ") +
           quoted(mark) + ru(", которую она оставила.");
}

} // namespace docs
