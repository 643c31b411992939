// The tests that only the administrator can run, because they give files to another user, act as
// one, or make a device in their scratch folder (tests/doubles/device_node.h). Each runs as a CTest
// test of its own (tessarune_test's ROOT_ONLY), which CTest lists as skipped in its summary when it
// is not run as root, so that a developer's run cannot pass without them in silence; the program's
// own CTest test leaves them to those (TESSARUNE_ROOT_TESTS_APART). A client that connects as another
// user is in tests/doubles/other_user_client.h.
#pragma once

#include <QtGlobal>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

namespace root_only {

// Why such a test is not run here, or nullptr when it runs: if (const char* why = skipReason()) QSKIP(why);
inline const char* skipReason() {
    if (qEnvironmentVariableIsSet("TESSARUNE_ROOT_TESTS_APART")) return "run as a CTest test of its own";
    if (::geteuid() != 0) return "only the administrator can run this test";
    return nullptr;
}

// In a child process the administrator made, before it runs anything: the child becomes `user`, with
// that user's group and no other. False when the system refused any step: the child must then end.
inline bool becomeUser(uid_t user) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0;
}

} // namespace root_only
