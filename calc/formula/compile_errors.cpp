/*
 * Turns compile codes into message texts. The messages are written in UTF-8 and converted to
 * CP1251 once, on first use, into a function-local static vector. Each lookup then scans that
 * vector for the code. For the entries marked WithName, the name of what failed is appended.
 */
#include "calc/formula/compile_errors.h"

#include "text/cp1251.h"

#include <array>
#include <vector>

namespace {

struct TErrorMessage {
    int Code;
    // This is the message in UTF-8. It is converted before it is ever returned.
    const char* Utf8;
    // When set, the caller's ErrName is appended to the message. These messages end in a blank to
    // separate it.
    bool WithName;
};

const std::array<TErrorMessage, 19> ErrorMessages = {{
    {1, "Непарная открывающаяся скобка", false},
    {2, "Непарная закрывающаяся скобка", false},
    {3, "Запрещенный символ", false},
    {4, "Неверное использование строковой константы", false},
    {5, "Отсутсвует закрывающий апостроф в строковой константе ", false},
    {7, "Непарная закрывающаяся квадратная скобка", false},
    {8, "Отсутствует символ операции", false},
    {9, "Функция не может иметь индекс", false},
    {11, "Запрещенный символ в имени переменной", false},
    {12, "Слишком глубокая вложенность скобок (больше 100)", false},
    {132, "Неверное число параметров функции ", true},
    {133, "Несуществующая функция ", true},
    {135, "Несуществующая переменная ", true},
    {137, "Запрещенное имя функции ", true},
    {138, "Запрещенное имя переменной ", true},
    {141, "  Разные типы операндов ", false},
    {142, "  Недопустимая операция с данным типом данных ", false},
    {143, "  Неправильная строковая константа ", false},
    {144, " Неправильный тип параметра функции ", false},
}};

struct TConvertedMessage {
    int Code;
    std::string Text;
    bool WithName;
};

const std::vector<TConvertedMessage>& convertedMessages()
{
    // The lambda runs only once, at the first call. The standard makes that initialization run a
    // single time even across threads.
    static const std::vector<TConvertedMessage> messages = [] {
        std::vector<TConvertedMessage> out;
        for (const TErrorMessage& m : ErrorMessages) {
            std::string text;
            cp1251::fromUtf8(m.Utf8, text);
            out.push_back({m.Code, std::move(text), m.WithName});
        }
        return out;
    }();
    return messages;
}

} // namespace

std::string CompileErrorText(int Err, std::string_view ErrName)
{
    if (Err == 0) return {};
    // The search is linear and stops at the first entry with a matching code. A code absent from
    // the table falls through to the empty text.
    for (const TConvertedMessage& m : convertedMessages()) {
        if (m.Code != Err) continue;
        std::string text = m.Text;
        if (m.WithName) text.append(ErrName);
        return text;
    }
    return {};
}
