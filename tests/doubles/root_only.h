// The tests that only the administrator can run, because they give files to another user. Each runs as
// a CTest test of its own (tessarune_test's ROOT_ONLY), which CTest lists as skipped in its summary
// when it is not run as root, so that a developer's run cannot pass without them in silence; the
// program's own CTest test leaves them to those (TESSARUNE_ROOT_TESTS_APART).
#pragma once

#include <QtGlobal>

#include <unistd.h>

namespace root_only {

// Why such a test is not run here, or nullptr when it runs: if (const char* why = skipReason()) QSKIP(why);
inline const char* skipReason() {
    if (qEnvironmentVariableIsSet("TESSARUNE_ROOT_TESTS_APART")) return "run as a CTest test of its own";
    if (::geteuid() != 0) return "only the administrator can give a folder to another user";
    return nullptr;
}

} // namespace root_only
