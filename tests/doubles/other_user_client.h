// A client that connects to a Unix socket as another user, from a child process the administrator
// makes: what the program's running copy does with a peer that is not its player (tests of the
// administrator's only, tests/doubles/root_only.h).
#pragma once

#include "tests/doubles/root_only.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace other_user_client {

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
        const bool became = identity == Identity::Whole ? root_only::becomeUser(user)
                                                        : ::setegid(user) == 0 && ::seteuid(user) == 0;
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

} // namespace other_user_client
