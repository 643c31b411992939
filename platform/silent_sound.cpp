/*
 * Gives sounds that keep only a name and a clamped volume. The backend caches one SilentSound per
 * name under a mutex, so repeated requests return the same object and its volume.
 */
#include "platform/silent_sound.h"

#include <algorithm>

namespace platform {

SilentSound::SilentSound(QString name, int volume)
    : name_(std::move(name)), volume_(std::clamp(volume, 0, 100)) {}

std::shared_ptr<Sound> SilentSound::clone() {
    return std::make_shared<SilentSound>(name_, volume_.load());
}

void SilentSound::setVolume(int percent) {
    volume_.store(std::clamp(percent, 0, 100));
}

std::shared_ptr<Sound> SilentSoundBackend::sound(const QString& name) {
    QMutexLocker lock(&mutex_);
    auto& slot = sounds_[name];
    if (!slot) slot = std::make_shared<SilentSound>(name);
    return slot;
}

} // namespace platform
