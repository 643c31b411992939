/*
 * Every sound request passes through one shared SoundThrottle, which decides whether it plays. An
 * admitted sound, or a clone of it, is played, and the tick clock may then be polled until it
 * ends. The throttle's state is guarded by its mutex, because the interface and solver threads
 * both call it. Beeps and pauses poll the same clock.
 */
#include "utilities/sound_playback.h"

#include "platform/beeper.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/tick_clock.h"
#include "utilities/internal_error.h"
#include "utilities/module_values.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>

namespace Fncts {

bool SoundThrottle::admit(const platform::TickClock& clock) {
    QMutexLocker lock(&mutex_);
    // Slots are freed by whole periods since the last accepted sound: 30 ticks later frees 30/12 =
    // 2. None are freed while a penalty keeps that time ahead of the clock.
    const std::int64_t freed = std::max<std::int64_t>(0, (clock.ticks() - TpDerTicks_) / kSlotTicks);
    iNbrSon_ = std::max<std::int64_t>(0, iNbrSon_ - freed);
    if (iNbrSon_ >= kBurst) return false;
    // Only an accepted sound resets the time, so a dropped one does not postpone the next freeing.
    TpDerTicks_ = clock.ticks();
    ++iNbrSon_;
    return true;
}

void SoundThrottle::penalise() {
    QMutexLocker lock(&mutex_);
    // Delays the next freed slot by 120 ticks, which is worth ten slots.
    TpDerTicks_ += kPenaltyTicks;
}

void SoundThrottle::reset() {
    QMutexLocker lock(&mutex_);
    iNbrSon_ = 0;
    TpDerTicks_ = 0;
}

void WaitSoundEnd(const platform::Sound& sound) {
    platform::TickClock& clock = *platform::services().clock;
    const std::int64_t deadline = clock.microseconds() + (sound.lengthMs() + kSoundEndMarginMs) * 1000;
    while (sound.isPlaying() && clock.microseconds() < deadline) clock.sleepMs(1);
}

void PlayT(platform::Sound* sound, bool wait) {
    const platform::Services& services = platform::services();
    SoundThrottle& throttle = PlayThrottle;
    // The slot is taken before the null check, so a missing asset still counts toward the burst.
    if (!throttle.admit(*services.clock)) return;
    if (!sound) return;
    try {
        std::shared_ptr<platform::Sound> clone;
        platform::Sound* played = sound;
        if (sound->isPlaying()) {
            clone = sound->clone();
            if (!clone) {
                throttle.penalise();
                return;
            }
            played = clone.get();
        }
        played->play();
        if (wait) WaitSoundEnd(*played);
    } catch (...) {
        throttle.penalise();
    }
}

void PlayT(const QString& name, bool wait) {
    const std::shared_ptr<platform::Sound> sound = platform::services().sound->sound(name);
    PlayT(sound.get(), wait);
}

void BeepNbT(int n) {
    if (n <= 0) return;
    const platform::Services& services = platform::services();
    services.beeper->beep();
    for (int i = 1; i < n; ++i) {
        Pause(10);
        services.beeper->beep();
        services.clock->sleepMs(0);
    }
}

void Pause(int ticks, bool withEvents) {
    platform::TickClock& clock = *platform::services().clock;
    // A negative count is treated as zero, so the loop does not run.
    const std::int64_t end = clock.ticks() + std::max(ticks, 0);
    while (clock.ticks() < end) {
        if (withEvents) {
            showInternalError(
                internalErrorSingleLine(QStringLiteral("Fncts - Pause should no longer use App.DoEvents !")));
            QCoreApplication::processEvents();
        } else {
            clock.sleepMs(1);
        }
    }
}

} // namespace Fncts
