// The platform's well-known folders.
#pragma once

#include <QString>

namespace platform {

// Each answer is an absolute path, or empty when the platform has none. A path is returned even
// when the folder does not exist yet: callers test it.
class SpecialFolders {
public:
    virtual ~SpecialFolders() = default;
    virtual QString applicationData() const = 0;
    virtual QString preferences() const = 0;
    virtual QString documents() const = 0;
    virtual QString home() const = 0;
};

} // namespace platform
