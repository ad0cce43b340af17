#pragma once
// The key filter of the fields that take only some characters (the number
// fields of the settings window and of the material editor): a typed
// character, that is a key that enters printable text, is discarded unless
// it is one of the allowed characters. Every other key reaches the field:
// Backspace, Delete, the arrows, Home and End with or without Shift, the
// clipboard and undo shortcuts, and the keys that move the focus, confirm or
// close.

#include <QObject>
#include <QString>

class TTypedCharFilter : public QObject {
public:
    // Install it on the fields with installEventFilter.
    TTypedCharFilter(QString allowed, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString allowed_;
};
