// A form that the binding routines walk: its window and its components in the order in which
// the form added them. Qt promises no order for a window's children, while filling, gathering,
// the group sums and the edit-mode switch must walk one stable order (the later of two controls
// on one column wins a gather), so every window that holds bound controls registers them here
// as it creates them. A component destroyed meanwhile is skipped.
//
// The scroll position is the form's own (the data-entry window scrolls its pictures); a form
// that does not scroll answers 0 and ignores a new position.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class TXdb2Form {
public:
    explicit TXdb2Form(QWidget* Window) : FWindow(Window) {}
    virtual ~TXdb2Form() = default;
    TXdb2Form(const TXdb2Form&) = delete;
    TXdb2Form& operator=(const TXdb2Form&) = delete;

    QWidget* Window() const { return FWindow; }

    // Adds Component at the end of the order and answers it.
    template <class T>
    T* Add(T* Component) {
        FComponents.emplace_back(Component);
        return Component;
    }
    // The live components, in order.
    std::vector<QObject*> Components() const {
        std::vector<QObject*> Live;
        Live.reserve(FComponents.size());
        for (const auto& C : FComponents)
            if (C) Live.push_back(C.data());
        return Live;
    }
    // Calls F(T*) for every live component of class T, in order.
    template <class T, class F>
    void ForEach(F&& Fn) const {
        for (const auto& C : FComponents)
            if (auto* P = dynamic_cast<T*>(C.data())) Fn(P);
    }

    virtual int HorzScrollPosition() const { return 0; }
    virtual int VertScrollPosition() const { return 0; }
    virtual void SetHorzScrollPosition(int) {}
    virtual void SetVertScrollPosition(int) {}

private:
    QWidget* FWindow;
    std::vector<QPointer<QObject>> FComponents;
};
