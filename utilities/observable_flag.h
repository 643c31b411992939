// A Boolean that reads and assigns like a bool and tells Qt listeners when its value changes.
#pragma once

#include <QObject>
#include <memory>

namespace Fncts {

class FlagSignal : public QObject {
    Q_OBJECT
signals:
    void changed(bool value);
};

// Interface thread only, like every module value of Fncts. Assigning the value it already has
// emits nothing.
class ObservableFlag {
public:
    ObservableFlag() = default;
    ObservableFlag(const ObservableFlag&) = delete;
    ObservableFlag& operator=(const ObservableFlag&) = delete;

    operator bool() const { return value_; }
    ObservableFlag& operator=(bool value);

    // connect(Fncts::DrapMenu.notifier(), &Fncts::FlagSignal::changed, ...)
    FlagSignal* notifier();

private:
    bool value_ = false;
    // Made on first use rather than during static initialisation, before the QApplication.
    std::unique_ptr<FlagSignal> signal_;
};

} // namespace Fncts
