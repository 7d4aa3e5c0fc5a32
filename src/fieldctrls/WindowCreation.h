// The class library's window creation and parent step on Qt widgets, for the controls whose
// construction rules depend on them:
// - "window creation" (the creation-parameters hook) is the moment the control first needs a
//   window: its first show, or HandleNeeded. The window is created again, and CreateWnd runs
//   again, after the control got another parent or asked for a new window (RecreateWnd).
// - "parent set" is each moment the control is given a parent: its construction with a parent
//   (the subclass constructor calls ParentSet itself, since Qt sends no event from there) and
//   every later parent change to a parent.
#pragma once

#include <QEvent>
#include <QWidget>

template <class Base>
class TWindowed : public Base {
public:
    using Base::Base;

    bool HandleAllocated() const { return FHandle; }
    void HandleNeeded() {
        if (FHandle) return;
        FHandle = true;
        CreateWnd();
    }
    void RecreateWnd() {
        FHandle = false;
        if (this->isVisible()) HandleNeeded();
    }

protected:
    virtual void CreateWnd() {}
    virtual void ParentSet() {}

    bool event(QEvent* E) override {
        if (E->type() == QEvent::Show) HandleNeeded();
        if (E->type() == QEvent::ParentChange) {
            FHandle = false;
            if (this->parentWidget()) ParentSet();
        }
        return Base::event(E);
    }

private:
    bool FHandle = false;
};
