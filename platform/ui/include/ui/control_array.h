// A control array: controls that share one name and one set of handlers, told apart by an index.
// Indexes may leave gaps (Image1(0..15), letter(1..30)). A handler set with `on` is connected to
// every element, those added later included, and receives the element's index first.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

namespace ui {

template <class T>
class ControlArray {
public:
    // Adds `control` as element `index`. The array does not own it (its parent widget does).
    void add(int index, T* control) {
        if (control == nullptr) throw std::invalid_argument("control array: no control for element " + std::to_string(index));
        if (contains(index)) throw std::logic_error("control array: element " + std::to_string(index) + " exists");
        elements_[index] = control;
        for (const auto& connect : connectors_) connect(index, control);
    }

    bool contains(int index) const {
        const auto it = elements_.find(index);
        return it != elements_.end() && !it->second.isNull();
    }

    // The element `index`; std::out_of_range when there is none (or it has been destroyed).
    T& operator[](int index) const {
        const auto it = elements_.find(index);
        if (it == elements_.end() || it->second.isNull())
            throw std::out_of_range("control array: no element " + std::to_string(index));
        return *it->second;
    }

    // The indexes of the elements, lowest first.
    std::vector<int> indexes() const {
        std::vector<int> result;
        for (const auto& [index, control] : elements_)
            if (!control.isNull()) result.push_back(index);
        return result;
    }

    int count() const { return static_cast<int>(indexes().size()); }
    int lowerBound() const { return first("lowerBound"); }
    int upperBound() const { return last("upperBound"); }

    // Connects `signal` of every element to `handler`, which is called with the element's index
    // followed by the signal's arguments: on(&Control::mouseUp, [](int i, const MouseArgs& a) {}).
    template <class Signal, class Handler>
    void on(Signal signal, Handler handler) {
        auto connect = [signal, handler](int index, T* control) {
            QObject::connect(control, signal, control,
                             [index, handler](auto&&... args) { std::invoke(handler, index, args...); });
        };
        for (const auto& [index, control] : elements_)
            if (!control.isNull()) connect(index, control.data());
        connectors_.push_back(connect);
    }

private:
    int first(const char* what) const {
        for (const auto& [index, control] : elements_)
            if (!control.isNull()) return index;
        throw std::out_of_range(std::string("control array: ") + what + " of an empty array");
    }
    int last(const char* what) const {
        for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
            if (!it->second.isNull()) return it->first;
        throw std::out_of_range(std::string("control array: ") + what + " of an empty array");
    }

    std::map<int, QPointer<T>> elements_;
    std::vector<std::function<void(int, T*)>> connectors_;
};

}  // namespace ui
