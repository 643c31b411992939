// A sound backend that records what is played and whose "playing" state the test decides.
#pragma once

#include "platform/sound.h"

#include <QMutex>
#include <atomic>
#include <map>
#include <vector>

namespace platform::testing {

struct PlayRecord {
    QString name;
    int volume = 0;
    bool clone = false;
};

class RecordingSoundBackend;

class RecordingSound final : public Sound {
public:
    RecordingSound(RecordingSoundBackend& backend, QString name, bool isClone, int volume);
    QString name() const override { return name_; }
    void play() override;
    bool isPlaying() const override;
    std::shared_ptr<Sound> clone() override;
    void setVolume(int percent) override { volume_.store(percent); }
    int volume() const override { return volume_.load(); }
    std::int64_t lengthMs() const override;

private:
    RecordingSoundBackend& backend_;
    QString name_;
    bool isClone_;
    std::atomic<int> volume_;
    std::atomic<bool> played_{false};
};

// Thread-safe: the solver thread plays sounds too.
class RecordingSoundBackend final : public SoundBackend {
public:
    std::shared_ptr<Sound> sound(const QString& name) override;

    std::vector<PlayRecord> plays() const;
    int playCount() const;
    int cloneRequests() const;

    // When true, every sound that has been played reports that it is still playing.
    void setPlayedSoundsKeepPlaying(bool keep);
    // When true, clone() gives null, as a platform that cannot clone.
    void setClonesFail(bool fail);
    void setLengthMs(std::int64_t ms);

private:
    friend class RecordingSound;
    void record(const PlayRecord& play);

    mutable QMutex mutex_;
    std::map<QString, std::shared_ptr<Sound>> sounds_;
    std::vector<PlayRecord> plays_;
    std::atomic<int> cloneRequests_{0};
    std::atomic<bool> keepPlaying_{false};
    std::atomic<bool> clonesFail_{false};
    std::atomic<std::int64_t> lengthMs_{500};
};

} // namespace platform::testing
