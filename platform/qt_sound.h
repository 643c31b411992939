// Sound assets played with QSoundEffect.
#pragma once

#include "platform/sound.h"

#include <QMutex>
#include <QPointer>
#include <QUrl>
#include <atomic>
#include <map>
#include <memory>

class QSoundEffect;

namespace platform {

// A WAV asset played through QSoundEffect. Every QSoundEffect lives on the interface thread
// (the thread of `home`); calls from a worker are queued there and never waited for.
class QtSound final : public Sound, public std::enable_shared_from_this<QtSound> {
public:
    // How long past its own length a sound may still count as playing: QSoundEffect can report
    // "playing" for ever when the audio device fails, so this bound keeps every wait finite.
    static constexpr std::int64_t kEndMarginMs = 250;

    // `file` may be missing: the sound is then silent. `home` must outlive the sound's use.
    QtSound(QObject* home, QString name, const QString& file, bool isClone, int volume);
    QtSound(QObject* home, QString name, QUrl source, std::int64_t lengthMs, bool isClone, int volume);

    // Starts loading the file now so the first play is heard at once. Interface thread only.
    void preload();

    QString name() const override { return name_; }
    void play() override;
    bool isPlaying() const override;
    std::shared_ptr<Sound> clone() override;
    void setVolume(int percent) override;
    int volume() const override { return volume_.load(); }
    std::int64_t lengthMs() const override { return lengthMs_; }

private:
    QSoundEffect* effect(); // interface thread only; created on first use
    void startOnHomeThread(std::uint64_t generation);

    QObject* home_;
    QString name_;
    QUrl source_;
    std::int64_t lengthMs_;
    bool isClone_;
    std::atomic<int> volume_;
    std::atomic<std::int64_t> startedUs_{0};
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<std::uint64_t> endedGeneration_{0};
    // What the interface thread knows of the current playback of effect_.
    struct Watch {
        std::uint64_t generation = 0;
        bool sawPlaying = false;
    };
    std::shared_ptr<Watch> watch_;  // interface thread only
    QPointer<QSoundEffect> effect_; // interface thread only
};

// Create and destroy on the interface thread, after the QApplication; it must outlive every
// sound it hands out.
class QtSoundBackend final : public SoundBackend {
public:
    explicit QtSoundBackend(QString resourcesFolder);
    ~QtSoundBackend() override;
    std::shared_ptr<Sound> sound(const QString& name) override;

private:
    QString folder_;
    std::unique_ptr<QObject> home_;
    QMutex mutex_;
    std::map<QString, std::shared_ptr<Sound>> sounds_;
};

} // namespace platform
