#pragma once
// Window messages: private messages between the program's windows, sent
// synchronously. Each is a QEvent whose type is the user event number plus
// the message's offset from WM_USER; the receiver has handled it when
// SendMessage returns, and a target that is gone receives nothing.

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <cstdint>

constexpr int WM_USER = 0x400;
constexpr int WM_CHILD_DONE = WM_USER + 256;        // a picker chose a row; an order editor closed
constexpr int WM_PRODUCT_PICKED = WM_USER + 257;    // word parameter: code_prod of the picked product
constexpr int WM_POSITION_SAVED = WM_USER + 259;    // the position dialog stored its position
constexpr int WM_PRODUCTS_CHANGED = WM_USER + 260;  // the product editor saved a product

class TWindowMessage : public QEvent {
public:
    TWindowMessage(int msg, int64_t wParam, QWidget* sender);

    // The QEvent type of a message, and the message of an event type
    // (0 when the type is no window message).
    static QEvent::Type eventType(int msg);
    static int messageOf(QEvent::Type type);

    const int Msg;
    const int64_t WParam;
    // The window that sent the message, so that a window that opened several
    // pickers knows which one to read from.
    const QPointer<QWidget> Sender;
};

// Sends `msg` to `target` and returns after its handler has run.
void SendMessage(QWidget* target, int msg, int64_t wParam, QWidget* sender);
