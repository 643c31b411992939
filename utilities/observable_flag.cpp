/*
 * Assigning a different value stores it and emits changed, but only once notifier() has created
 * the signal object.
 */
#include "utilities/observable_flag.h"

namespace Fncts {

ObservableFlag& ObservableFlag::operator=(bool value) {
    if (value == value_) return *this;
    value_ = value;
    if (signal_) emit signal_->changed(value);
    return *this;
}

FlagSignal* ObservableFlag::notifier() {
    if (!signal_) signal_ = std::make_unique<FlagSignal>();
    return signal_.get();
}

} // namespace Fncts
