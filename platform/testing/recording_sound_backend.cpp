/*
 * A test double for the sound service that hands out one cached RecordingSound per name and keeps
 * a list of every play, under a mutex because sounds may be played from more than one thread.
 * Whether a played sound still reports playing, whether clones fail and every sound's length are
 * backend-wide settings. Each sound reads them live through its backend reference, so a test may
 * change them at any time.
 */
#include "platform/testing/recording_sound_backend.h"

namespace platform::testing {

RecordingSound::RecordingSound(RecordingSoundBackend& backend, QString name, bool isClone, int volume)
    : backend_(backend), name_(std::move(name)), isClone_(isClone), volume_(volume) {}

void RecordingSound::play() {
    // Set before recording, so a test that sees the play in plays() also finds isPlaying() true
    // when the backend keeps sounds playing.
    played_.store(true);
    backend_.record({name_, volume_.load(), isClone_});
}

bool RecordingSound::isPlaying() const {
    // A sound never played never reports playing, whatever the backend setting.
    return played_.load() && backend_.keepPlaying_.load();
}

std::shared_ptr<Sound> RecordingSound::clone() {
    // Counted even when the clone then fails.
    backend_.cloneRequests_.fetch_add(1);
    if (backend_.clonesFail_.load()) return nullptr;
    // A clone starts unplayed with the original's current volume and is not kept in sounds_, so
    // sound(name) never returns it.
    return std::make_shared<RecordingSound>(backend_, name_, true, volume_.load());
}

std::int64_t RecordingSound::lengthMs() const {
    // Every sound of the backend has the same length, 500 ms unless set.
    return backend_.lengthMs_.load();
}

std::shared_ptr<Sound> RecordingSoundBackend::sound(const QString& name) {
    QMutexLocker lock(&mutex_);
    auto& slot = sounds_[name];
    // Made on first request at volume 100; later calls give the same object, so a volume set on it
    // persists.
    if (!slot) slot = std::make_shared<RecordingSound>(*this, name, false, 100);
    return slot;
}

std::vector<PlayRecord> RecordingSoundBackend::plays() const {
    QMutexLocker lock(&mutex_);
    // A copy, so the caller can read it while other threads go on playing.
    return plays_;
}

int RecordingSoundBackend::playCount() const {
    QMutexLocker lock(&mutex_);
    return static_cast<int>(plays_.size());
}

int RecordingSoundBackend::cloneRequests() const {
    return cloneRequests_.load();
}

void RecordingSoundBackend::setPlayedSoundsKeepPlaying(bool keep) {
    keepPlaying_.store(keep);
}

void RecordingSoundBackend::setClonesFail(bool fail) {
    clonesFail_.store(fail);
}

void RecordingSoundBackend::setLengthMs(std::int64_t ms) {
    lengthMs_.store(ms);
}

void RecordingSoundBackend::record(const PlayRecord& play) {
    QMutexLocker lock(&mutex_);
    plays_.push_back(play);
}

} // namespace platform::testing
