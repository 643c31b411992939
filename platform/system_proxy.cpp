#include "platform/system_proxy.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QString>
#include <QUrl>

#include <dlfcn.h>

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

bool helperThreadRuns() {
    const QString tasks = QStringLiteral("/proc/self/task");
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == kHelperThreadName) return true;
    }
    return false;
}

} // namespace

bool systemProxyLookUpRuns() {
    static const bool needsHelper = lookUpNeedsAHelperThread();
    // An address libproxy does not take is answered "direct" before any setting is read: neither a
    // proxy auto-configuration nor its discovery (WPAD) is fetched. With the helper running, the answer
    // comes from it, and the helper has named its thread by then.
    static_cast<void>(QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(QUrl())));
    return !needsHelper || helperThreadRuns();
}

} // namespace platform
