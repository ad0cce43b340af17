#pragma once
// Enter in an editor dialog moves the focus to the next field, and from the
// last field to the OK button; Enter on a focused button presses it (the
// dialog's own buttons do that by themselves).

#include <QObject>

#include <initializer_list>

class QWidget;

class TEnterChain : public QObject {
public:
    // `order` lists the fields and, last, the button the chain ends on. The
    // chain belongs to `owner`.
    TEnterChain(QObject* owner, std::initializer_list<QWidget*> order);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> order_;
};
