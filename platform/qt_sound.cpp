/*
 * Plays WAV files through QSoundEffect objects that are created lazily on the thread of a home
 * QObject, while play, isPlaying, clone and setVolume may be called from any thread. Each play
 * bumps an atomic generation and queues the start onto the home thread. The effect's
 * playingChanged and statusChanged signals then record through a shared Watch when that generation
 * has ended. isPlaying compares the two generation counters and, failing an end report, falls back
 * on the WAV length plus kEndMarginMs. The backend caches one sound per name under a mutex.
 */
#include "platform/qt_sound.h"

#include "platform/gui_thread.h"
#include "platform/resources.h"
#include "platform/wav_info.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace platform {

namespace {

// Counts from the first call through a function-local static, so its values only mean something as
// differences, which is how isPlaying uses them.
std::int64_t steadyMicroseconds() {
    static const QElapsedTimer origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return origin.nsecsElapsed() / 1000;
}

// A missing file or a folder gives an empty URL, which play() and preload() treat as a silent
// sound.
QUrl sourceOf(const QString& file) {
    return QFileInfo(file).isFile() ? QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()) : QUrl();
}

} // namespace

// An unreadable WAV header gives a length of 0, so isPlaying can stay true for at most
// kEndMarginMs after a play.
QtSound::QtSound(QObject* home, QString name, const QString& file, bool isClone, int volume)
    : QtSound(home, std::move(name), sourceOf(file), wavFileLengthMs(file).value_or(0), isClone, volume) {}

QtSound::QtSound(QObject* home, QString name, QUrl source, std::int64_t lengthMs, bool isClone, int volume)
    : home_(home), name_(std::move(name)), source_(std::move(source)), lengthMs_(lengthMs), isClone_(isClone),
      volume_(std::clamp(volume, 0, 100)), watch_(std::make_shared<Watch>()) {}

void QtSound::preload() {
    if (!source_.isEmpty() && home_ && QThread::currentThread() == home_->thread()) effect();
}

QSoundEffect* QtSound::effect() {
    if (effect_) return effect_;
    auto* created = new QSoundEffect(home_);
    created->setSource(source_);
    created->setVolume(volume_.load() / 100.0);
    effect_ = created;
    std::weak_ptr<QtSound> weak = weak_from_this();
    // Captures the Watch and the raw effect rather than this, so it still works after the QtSound
    // is released; the weak pointer only records the end while the sound exists. A seen play
    // followed by a stop, or an Error status, stores the Watch's generation as ended.
    auto noteChange = [weak, watch = watch_, created, isClone = isClone_] {
        if (created->isPlaying() && created->status() != QSoundEffect::Error) {
            watch->sawPlaying = true;
            return;
        }
        if (!watch->sawPlaying && created->status() != QSoundEffect::Error) return; // not started yet
        if (auto self = weak.lock()) self->endedGeneration_.store(watch->generation);
        watch->sawPlaying = false;
        // Nobody keeps a clone: it goes away once heard.
        if (isClone) created->deleteLater();
    };
    QObject::connect(created, &QSoundEffect::playingChanged, created, noteChange);
    QObject::connect(created, &QSoundEffect::statusChanged, created, noteChange);
    return created;
}

void QtSound::play() {
    if (source_.isEmpty() || !home_) return;
    startedUs_.store(steadyMicroseconds());
    // fetch_add returns the old value, so the first play gets generation 1, and 0 stays the
    // never-played value that isPlaying tests.
    const std::uint64_t generation = generation_.fetch_add(1) + 1;
    runOnThreadOf(home_, [self = shared_from_this(), generation] { self->startOnHomeThread(generation); });
}

void QtSound::startOnHomeThread(std::uint64_t generation) {
    QSoundEffect* sound = effect();
    watch_->generation = generation;
    watch_->sawPlaying = false;
    // An effect whose source failed to load ends this play at once, so isPlaying turns false
    // without waiting out the length.
    if (sound->status() == QSoundEffect::Error) {
        endedGeneration_.store(generation);
        return;
    }
    sound->setVolume(volume_.load() / 100.0);
    sound->play();
    if (isClone_) {
        // Should the device never report the end, the clone still goes away.
        QTimer::singleShot(std::chrono::milliseconds(lengthMs_ + kEndMarginMs + 1000), sound,
                           &QObject::deleteLater);
    }
}

bool QtSound::isPlaying() const {
    const std::uint64_t generation = generation_.load();
    if (generation == 0 || endedGeneration_.load() == generation) return false;
    // With lengthMs 1200 the window is (1200 + 250) * 1000 = 1,450,000 µs after play(); past that
    // isPlaying is false even if no end was reported.
    return steadyMicroseconds() - startedUs_.load() < (lengthMs_ + kEndMarginMs) * 1000;
}

std::shared_ptr<Sound> QtSound::clone() {
    return std::make_shared<QtSound>(home_, name_, source_, lengthMs_, true, volume_.load());
}

void QtSound::setVolume(int percent) {
    volume_.store(std::clamp(percent, 0, 100));
    std::weak_ptr<QtSound> weak = weak_from_this();
    // A queued change for a sound already released does nothing; with no effect yet, effect()
    // reads volume_ when it creates one.
    runOnThreadOf(home_, [weak] {
        auto self = weak.lock();
        if (self && self->effect_) self->effect_->setVolume(self->volume_.load() / 100.0);
    });
}

QtSoundBackend::QtSoundBackend(QString resourcesFolder)
    : folder_(std::move(resourcesFolder)), home_(std::make_unique<QObject>()) {}

QtSoundBackend::~QtSoundBackend() = default;

std::shared_ptr<Sound> QtSoundBackend::sound(const QString& name) {
    QMutexLocker lock(&mutex_);
    auto& slot = sounds_[name];
    if (!slot) {
        // A name containing a slash gets an empty file and so a silent QtSound, which keeps every
        // lookup inside the folder.
        const QString file = name.contains(QLatin1Char('/')) ? QString() : soundFile(folder_, name);
        auto created = std::make_shared<QtSound>(home_.get(), name, file, false, 100);
        created->preload();
        slot = created;
    }
    return slot;
}

} // namespace platform
