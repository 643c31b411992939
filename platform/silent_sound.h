// Sounds that play nothing: used when the machine has no audio output and for missing assets.
#pragma once

#include "platform/sound.h"

#include <QMutex>
#include <atomic>
#include <map>

namespace platform {

class SilentSound final : public Sound {
public:
    explicit SilentSound(QString name, int volume = 100);
    QString name() const override { return name_; }
    void play() override {}
    bool isPlaying() const override { return false; }
    std::shared_ptr<Sound> clone() override;
    void setVolume(int percent) override;
    int volume() const override { return volume_.load(); }
    std::int64_t lengthMs() const override { return 0; }

private:
    QString name_;
    std::atomic<int> volume_;
};

class SilentSoundBackend final : public SoundBackend {
public:
    std::shared_ptr<Sound> sound(const QString& name) override;

private:
    QMutex mutex_;
    std::map<QString, std::shared_ptr<Sound>> sounds_;
};

} // namespace platform
