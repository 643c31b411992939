// The tests that only the administrator can run, because they give files to another user, act as
// one, or make a device in their scratch folder (tests/doubles/device_node.h). Each runs as a CTest
// test of its own (tessarune_test's ROOT_ONLY), which CTest lists as skipped in its summary when it
// is not run as root, so that a developer's run cannot pass without them in silence; the program's
// own CTest test leaves them to those (TESSARUNE_ROOT_TESTS_APART).
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <optional>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/un.h>
#include <sys/wait.h>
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

// Who the child of sendAs is.
enum class Identity {
    Whole,     // a process of that user's, every id of it that user's
    Effective, // that user's effective ids, by which a socket's peer is known; its real user stays the
               // administrator, so that it counts against none of that user's limits
};

// What the child of sendAs met at the socket.
enum class Reply {
    Answered,   // a NUL byte came back
    HungUp,     // the other end closed without one
    Unreachable // no connection
};

// Named in QCOMPARE's report.
inline char* toString(const std::optional<Reply>& reply) {
    static constexpr const char* kNames[] = {"answered", "hung up", "unreachable"};
    return qstrdup(reply ? kNames[int(*reply)] : "nothing: the child could not do its part");
}

// Connects to the Unix socket at `path` from a child process that is `user` (`identity`), sends it
// `bytes` and waits for its answer, at most 10 s. The other end must be another process: this one
// waits for the child without running its events. Nothing when the child could not do its part.
inline std::optional<Reply> sendAs(uid_t user, Identity identity, const QByteArray& path,
                                   const QByteArray& bytes) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path)) return std::nullopt;
    std::copy(path.cbegin(), path.cend(), address.sun_path);
    constexpr int kFailed = 10;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        const bool became =
            identity == Identity::Whole ? becomeUser(user) : ::setegid(user) == 0 && ::seteuid(user) == 0;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const timeval wait{10, 0};
        if (!became || fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait)) != 0 ||
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait)) != 0)
            ::_exit(kFailed);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
            ::_exit(int(Reply::Unreachable));
        const auto hungUp = [] { return errno == EPIPE || errno == ECONNRESET; };
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t written =
                ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (written < 0) ::_exit(hungUp() ? int(Reply::HungUp) : kFailed);
            sent += written;
        }
        char answer = 1;
        const ssize_t read = ::recv(fd, &answer, 1, 0);
        if (read == 1) ::_exit(answer == '\0' ? int(Reply::Answered) : kFailed);
        ::_exit(read == 0 || hungUp() ? int(Reply::HungUp) : kFailed);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) > int(Reply::Unreachable))
        return std::nullopt;
    return Reply(WEXITSTATUS(status));
}

} // namespace root_only
