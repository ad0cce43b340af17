#include "shell/typed_char_filter.h"

#include <QKeyEvent>

#include <algorithm>

TTypedCharFilter::TTypedCharFilter(QString allowed, QObject* parent) : QObject(parent), allowed_(std::move(allowed)) {}

bool TTypedCharFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Editing keys give no text or a control character (Delete gives
        // U+007F); Ctrl with a letter is a shortcut whatever text comes with
        // it (Ctrl with Alt is AltGr on some systems, which types).
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        const bool shortcut = modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier);
        const bool typed = !shortcut && !text.isEmpty()
                           && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
        if (typed && std::any_of(text.begin(), text.end(), [this](QChar c) { return !allowed_.contains(c); })) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
