#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

bool installQtTranslations(const QString& folder) {
    // Lives as long as the application: Qt keeps only a pointer to an installed translator.
    static QTranslator translator;
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    if (!translator.load(QStringLiteral("qtbase_fr"), from)) return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace platform
