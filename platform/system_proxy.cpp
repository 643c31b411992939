#include "platform/system_proxy.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QString>
#include <QUrl>

#include <dlfcn.h>
#include <pthread.h>

namespace platform {

namespace {

// Qt names a thread it starts after the class of its thread object; Linux keeps 15 bytes of a name.
const QByteArray kHelperThreadName = QByteArrayLiteral("QLibProxyWrapper").left(15);

// Qt puts its look-ups on a thread of their own only with the libproxy project's library, which it
// tells from another one (pacrunner's) by this symbol; without libproxy there is no helper at all.
bool lookUpNeedsAHelperThread() {
    return ::dlsym(RTLD_DEFAULT, "px_proxy_factory_new") != nullptr &&
           ::dlsym(RTLD_DEFAULT, "_ZTVN8libproxy19pacrunner_extensionE") != nullptr;
}

bool helperThreadRuns(const QByteArray& helperThreadName) {
    const QString tasks = QStringLiteral("/proc/self/task");
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == helperThreadName) return true;
    }
    return false;
}

void* doNothing(void*) {
    return nullptr;
}

// A thread of the program's own, started and joined at once: false when the system refuses it (EAGAIN,
// a limit on the player's processes reached), as it would have refused Qt's helper a moment before.
bool aThreadCanStart() {
    pthread_t thread;
    if (::pthread_create(&thread, nullptr, doNothing, nullptr) != 0) return false;
    ::pthread_join(thread, nullptr);
    return true;
}

} // namespace

bool systemProxyLookUpRuns() {
    return systemProxyLookUpRuns(kHelperThreadName);
}

bool systemProxyLookUpRuns(const QByteArray& helperThreadName) {
    static const bool needsHelper = lookUpNeedsAHelperThread();
    // Set once a look-up found no helper while the system refused threads: Qt tries its helper's thread
    // once, so a look-up that lost it then crashes even after the limit is gone.
    static bool refused = false;
    // An address libproxy does not take is answered "direct" before any setting is read: neither a
    // proxy auto-configuration nor its discovery (WPAD) is fetched. With the helper running, the answer
    // comes from it, and the helper has named its thread by then.
    static_cast<void>(QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(QUrl())));
    if (!needsHelper || helperThreadRuns(helperThreadName)) return true;
    // No thread by that name: either it was refused, or this system cannot tell (no /proc, or a Qt that
    // names its helper otherwise). Only a refusal of a thread right now says the system refused one.
    if (!refused && aThreadCanStart()) return true;
    refused = true;
    return false;
}

} // namespace platform
