#pragma once
// The base of every window inside the main window (registers, editors, the
// position dialog, the settings window).
//
// - A window is created and shown by open<T>(arguments...): the arguments
//   are stored by T's constructor, then the window appears in the main
//   window and its show handler FormShow runs, exactly once (Qt sends show
//   events again after minimise and restore; FormShow does not run again).
//   An exception in FormShow is shown by the default error handler and the
//   window stays open.
// - FormShow restores the size and position from the window's settings
//   section, FormClose stores them; a window without a section keeps none.
//   Once FormShow has run, a window that lies partly outside the main
//   window's area is moved into it, and only where that is not enough
//   shrunk (never below what its controls need), so that it can be reached
//   whole (window_place.h).
// - Closing runs FormClose and frees the window; the window used before it
//   becomes the active one, as in Windows MDI. Ctrl+F4 closes the active
//   window, as on Windows, and so does the desktop's own key (Ctrl+W).
// - A window cannot be made smaller than its controls need.
// - A window opened with an owner (a picker and its caller, an editor and
//   its register) is freed together with its owner, without FormClose.
// - Window messages sent to the window reach windowMessage; a window
//   without a handler for one ignores it.

#include <QMdiArea>
#include <QMdiSubWindow>

#include <string>
#include <utility>

class TWindowMessage;

class TMdiChild : public QMdiSubWindow {
    Q_OBJECT
public:
    template <typename T, typename... Args>
    static T* open(Args&&... args)
    {
        T* window = new T(std::forward<Args>(args)...);
        window->appear();
        return window;
    }

    // The area the windows open in (the main window's).
    static void setArea(QMdiArea* area);
    static QMdiArea* area();

protected:
    TMdiChild(QWidget* owner, std::string geometrySection);

    // The window's show handler; overrides call TMdiChild::FormShow first.
    virtual void FormShow();
    // The window's close handler; overrides call TMdiChild::FormClose first.
    virtual void FormClose();
    virtual void windowMessage(const TWindowMessage& message);

    // The widget that holds the window's controls.
    QWidget* body() const { return body_; }

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void appear();
    void fitIntoArea();
    // The close command of the window's menu also takes Ctrl+F4.
    void closeByCtrlF4();
    // Activates the window that was active before this one (when this one is).
    void activatePrevious();

    std::string geometrySection_;
    QWidget* body_;
};
