#include "platform/testing/test_services.h"

#include <QDir>

namespace platform::testing {

TestServices::TestServices() : scope_(set()) {}

Services TestServices::set() {
    return {&clock, &sound, &beeper, &dialogs, &urls, &folders, &modifiers};
}

QString scratchFolder() {
    const QString folder = qEnvironmentVariable("TESSARUNE_TEST_TMP");
    if (folder.isEmpty()) return QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

} // namespace platform::testing
