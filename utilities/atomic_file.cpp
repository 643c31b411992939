#include "utilities/atomic_file.h"

#include <QSaveFile>

namespace Fncts {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    // Unbuffered, so a short write shows in the count written here: Qt 6.4 commits a buffered save
    // file whose final flush wrote only part of the data (a full disk) and reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Fncts
