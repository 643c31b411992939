// Throttled sound playback, series of beeps, and the tick pause between them.
#pragma once

#include <QMutex>
#include <QString>
#include <cstdint>

namespace platform {
class Sound;
class TickClock;
} // namespace platform

namespace Fncts {

// The burst limit of PlayT: at most kBurst sounds count at once, one slot is freed per kSlotTicks
// after the last accepted sound, and a failure of the platform moves that time kPenaltyTicks later.
class SoundThrottle {
public:
    static constexpr std::int64_t kBurst = 50;
    static constexpr std::int64_t kSlotTicks = 12;
    static constexpr std::int64_t kPenaltyTicks = 120;

    // Frees the slots earned since the last accepted sound, then takes one: true when the request
    // counts (whatever happens next), false when it is dropped. One atomic step, since the
    // interface thread and the solver thread both play sounds.
    bool admit(const platform::TickClock& clock);
    void penalise();
    // Every slot free, as at the start of a run.
    void reset();

private:
    QMutex mutex_;
    std::int64_t iNbrSon_ = 0;
    std::int64_t TpDerTicks_ = 0;
};

// How long a wait for a sound's end may go on past the sound's own length.
inline constexpr std::int64_t kSoundEndMarginMs = 300;

// Plays a sound asset (or takes a throttle slot for none) unless the burst limit (PlayThrottle,
// module_values.h) drops it; a sound
// still playing is played again through a clone. With wait it returns when the played instance has
// ended, or at the latest after the sound's length plus kSoundEndMarginMs, so a machine without
// audio never hangs; waits are for the interface thread (they block it). Never fails towards its
// caller. Interface thread and solver thread.
void PlayT(platform::Sound* sound, bool wait = false);
// PlayT for the sound asset of that name.
void PlayT(const QString& name, bool wait = false);

// Returns when the sound has ended, or at the latest after its length plus kSoundEndMarginMs (the
// bound of PlayT's wait), sleeping about 1 ms between looks; the event loop does not run meanwhile.
void WaitSoundEnd(const platform::Sound& sound);

// n system beeps, 10 ticks apart; nothing for n <= 0.
void BeepNbT(int n);

// Waits the given number of ticks, sleeping about 1 ms between looks at the clock; the event loop
// does not run meanwhile. `withEvents` is a retired mode kept for its report: at each look that
// finds the time not yet up it shows an internal-error report and lets Qt process its events once.
void Pause(int ticks, bool withEvents = false);

} // namespace Fncts
