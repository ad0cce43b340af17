#include "shell/error_handler.h"

#include "shell/application_title.h"
#include "shell/message_box.h"
#include "shell/text_boundary.h"

#include <exception>

std::string defaultErrorText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
    return text;
}

void handleCurrentException()
{
    std::string message;
    try {
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = ru("Неизвестная ошибка");
    }
    msgbox::appBox(defaultErrorText(message), applicationTitle(), MB_ICONHAND | MB_OK);
}

bool guarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        handleCurrentException();
        return false;
    }
}
