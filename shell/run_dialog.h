#pragma once
// A dialog that lives for the whole run, kept in a global of its module. The
// program's start names its owner, the main window; the dialog is made the
// first time it is used, as a child of that window, so that its widgets cost
// the start nothing, and it is the same dialog at every later use (where the
// user left it, with what it last held) until the window frees it.
// It reads as a pointer to the dialog: ->, * and the conversion make it when
// they are its first use.

#include <QPointer>
#include <QWidget>

template <typename T>
class TRunDialog {
public:
    // The dialog is made as a child of `owner` at its first use from now on;
    // one made for an earlier owner is no longer this one.
    void MakeOnFirstUse(QWidget* owner)
    {
        owner_ = owner;
        dialog_ = nullptr;
    }
    // No dialog from now on: its owner goes.
    void Forget() { MakeOnFirstUse(nullptr); }

    // The dialog, made now when this is its first use; null without an owner.
    T* get() const
    {
        if (dialog_ == nullptr && owner_ != nullptr) dialog_ = new T(owner_);
        return dialog_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

private:
    QPointer<QWidget> owner_;
    mutable QPointer<T> dialog_;   // made by the first use, whatever reads it
};
