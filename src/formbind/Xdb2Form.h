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
#include <map>
#include <tuple>
#include <typeindex>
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
        FClassified.clear();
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

    // Calls Fn with every live component that is of one of the classes Ts, in order, as a pointer
    // to the first of Ts it belongs to (Fn is an overload set or a generic lambda). Which class each
    // component is, is worked out once and kept until the next Add: the totals of the data-entry
    // window walk the form on every mouse move, where a class test per component and call is too
    // slow.
    template <class... Ts, class F>
    void ForEachOf(F&& Fn) const {
        for (const TClassed& E : Classified<Ts...>())
            if (E.Object) CallAs<Ts...>(E.Class, E.As, Fn);
    }

    virtual int HorzScrollPosition() const { return 0; }
    virtual int VertScrollPosition() const { return 0; }
    virtual void SetHorzScrollPosition(int) {}
    virtual void SetVertScrollPosition(int) {}

private:
    struct TClassed {
        QPointer<QObject> Object;
        int Class;  // index into the class list
        void* As;   // the component as a pointer to that class
    };

    template <class T, class... Rest>
    static void* ClassOf(QObject* C, int& Class) {
        if (T* P = dynamic_cast<T*>(C)) return P;
        ++Class;
        if constexpr (sizeof...(Rest) > 0)
            return ClassOf<Rest...>(C, Class);
        else
            return nullptr;
    }
    template <class T, class... Rest, class F>
    static void CallAs(int Class, void* P, F& Fn) {
        if (Class == 0)
            Fn(static_cast<T*>(P));
        else if constexpr (sizeof...(Rest) > 0)
            CallAs<Rest...>(Class - 1, P, Fn);
    }
    template <class... Ts>
    const std::vector<TClassed>& Classified() const {
        const std::type_index Key(typeid(std::tuple<Ts*...>));
        auto It = FClassified.find(Key);
        if (It != FClassified.end()) return It->second;
        std::vector<TClassed> List;
        for (const auto& C : FComponents) {
            int Class = 0;
            if (void* P = C ? ClassOf<Ts...>(C.data(), Class) : nullptr) List.push_back({C, Class, P});
        }
        return FClassified.emplace(Key, std::move(List)).first->second;
    }

    QWidget* FWindow;
    std::vector<QPointer<QObject>> FComponents;
    mutable std::map<std::type_index, std::vector<TClassed>> FClassified;
};
