#pragma once
// The about box: a fixed-size modal dialog made once at start and shown
// again for each "О программе...". "Ok" and the window's close button end
// it; Esc does not, since it has no cancel button.

#include <QDialog>

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TfrmAbout* frmAbout;
