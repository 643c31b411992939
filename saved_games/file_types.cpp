/*
 * Holds the program's one saved-game type and a registry of declared types. MonApp builds the type
 * once in a function-local static and returns that same object on every call. Initialize copies it
 * into the registry only while the registry is empty, so repeated calls add nothing. dialogFilter
 * and DefaultGameName build their texts from the type's name and extension.
 */
#include "saved_games/file_types.h"

#include "utilities/app_data_folder.h"

namespace FileTypes {

namespace {

std::vector<FileType>& allTypes() {
    static std::vector<FileType> types;
    return types;
}

} // namespace

QString FileType::dialogFilter() const {
    return QStringLiteral("%1 (*%2)").arg(name, extensions);
}

const FileType& MonApp() {
    static const FileType type{QStringLiteral("Doc Tessarune"),
                               QStringLiteral(".tessarune"),
                               QStringLiteral("Ts10"),
                               QString(),
                               QString(),
                               false,
                               QStringLiteral("public.text"),
                               Fncts::kReverseDomainId};
    return type;
}

void Initialize() {
    // The emptiness check is what makes a second call change nothing.
    if (allTypes().empty()) allTypes().push_back(MonApp());
}

const std::vector<FileType>& pAllFileTypes() {
    return allTypes();
}

QString DefaultGameName() {
    return QStringLiteral("Tessarune Gm") + MonApp().extensions;
}

} // namespace FileTypes
