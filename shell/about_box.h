#pragma once
// The about box: a fixed-size modal dialog made at its first use and shown
// again for each "О программе..." (shell/run_dialog.h). "Ok" and the window's close button end
// it; Esc does not, since it has no cancel button.

#include "shell/run_dialog.h"

#include <QDialog>

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TRunDialog<TfrmAbout> frmAbout;
