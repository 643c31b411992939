// Opens a web page or a mail address in the user's default program.
#pragma once

#include <QUrl>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Interface thread only. False when no program could take the address.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace platform
