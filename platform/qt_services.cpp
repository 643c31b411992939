/*
 * Builds each Qt service once, picking the sound backend by whether any audio output exists, and
 * lends them out as one set of plain pointers.
 */
#include "platform/qt_services.h"

#include "platform/qt_services_parts.h"
#include "platform/qt_sound.h"
#include "platform/qt_tick_clock.h"
#include "platform/resources.h"
#include "platform/silent_sound.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace platform {

QtServices::QtServices()
    : clock_(std::make_unique<QtTickClock>()), beeper_(std::make_unique<QtBeeper>()),
      dialogs_(std::make_unique<QtDialogPresenter>()), urls_(std::make_unique<QtUrlOpener>()),
      folders_(std::make_unique<QtSpecialFolders>()), modifiers_(std::make_unique<QtModifierKeys>()) {
    // Without an audio output QSoundEffect never finishes playing; play nothing instead.
    silent_ = QMediaDevices::audioOutputs().isEmpty();
    // No output device means the silent backend; otherwise the Qt backend is given the resources
    // folder.
    if (silent_)
        sound_ = std::make_unique<SilentSoundBackend>();
    else
        sound_ = std::make_unique<QtSoundBackend>(resourcesFolder());
}

// Defaulted here, where the service types are complete, so the unique_ptr members can destroy
// them.
QtServices::~QtServices() = default;

// The pointers are borrowed and stay valid only while this object lives.
Services QtServices::set() const {
    return {clock_.get(), sound_.get(),   beeper_.get(),   dialogs_.get(),
            urls_.get(),  folders_.get(), modifiers_.get()};
}

} // namespace platform
