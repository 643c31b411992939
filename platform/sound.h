// Named sound assets and the backend that hands them out.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

// One playable instance of a sound asset. play(), isPlaying(), clone() and the volume may be
// used from any thread; the Qt implementation forwards the real work to the interface thread.
class Sound {
public:
    virtual ~Sound() = default;

    virtual QString name() const = 0;
    virtual void play() = 0;
    // True from play() until the sound has ended. Never true for longer than the sound's own
    // length plus a small margin, so a wait on it always ends, with or without an audio output.
    virtual bool isPlaying() const = 0;
    // A second instance of the same sound with its own playback and the same volume, or null
    // when the platform cannot make one. A clone keeps playing after its last owner lets go.
    virtual std::shared_ptr<Sound> clone() = 0;
    // 0 (silent) to 100 (full).
    virtual void setVolume(int percent) = 0;
    virtual int volume() const = 0;
    // The sound's length in milliseconds as its WAV header gives it; 0 when unknown.
    virtual std::int64_t lengthMs() const = 0;
};

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // The one sound object the program uses under this name (the same object on every call),
    // so a volume set on it stays with it. Never null: a missing asset gives a silent sound.
    // The first call for a name should come from the interface thread.
    virtual std::shared_ptr<Sound> sound(const QString& name) = 0;
};

} // namespace platform
