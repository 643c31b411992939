// libFuzzer target for the decoder of the messages a later copy of the game sends the running one:
// any bytes are decoded without a crash, a leak or undefined behaviour; a whole list holds absolute
// paths only, is decided by its own bytes (one byte less is not yet a list, bytes after it are never
// read), and encoding it gives it back.
#include "shell/instance_message.h"

#include <QDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const std::optional<QStringList> paths = shell::DecodeHandOver(bytes);
    if (!paths) return 0;
    for (const QString& path : *paths)
        if (!QDir::isAbsolutePath(path) || path.contains(QChar(0))) std::abort();

    // The list ends with the first empty path.
    qsizetype end = 0;
    while (bytes[end] != '\0') end = bytes.indexOf('\0', end) + 1;
    if (shell::DecodeHandOver(bytes.first(end))) std::abort();
    if (shell::DecodeHandOver(bytes.first(end + 1).toByteArray() + QByteArray("/x\0", 3)) != paths)
        std::abort();
    if (shell::DecodeHandOver(shell::EncodeHandOver(*paths)) != paths) std::abort();
    return 0;
}
