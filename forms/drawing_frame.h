#pragma once
// A framed box that shows a product drawing stretched to the box, with an
// optional note centred in it (the products register writes "(пусто)" there
// when a product has no such drawing).

#include <QFrame>

#include <string>

class QLabel;

class TDrawingFrame : public QFrame {
public:
    explicit TDrawingFrame(QWidget* parent);

    // Shows the drawing of bare name `name` from the program's wins folder;
    // an empty name clears the box. A drawing that cannot be loaded (no such
    // file, a FIFO or device in its place, no readable picture, a name that is
    // not bare; it is read without ever waiting on it) is reported in an
    // error box owned by `owner` and leaves the box empty; the result is
    // then false.
    bool ShowDrawing(const std::string& name, QWidget* owner);
    void SetNote(const QString& note);

    bool HasPicture() const;
    QString Note() const;

private:
    QLabel* image_;
    QLabel* note_;
};
