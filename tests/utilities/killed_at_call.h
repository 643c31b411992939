// Work cut short as a logout's kill may cut it: run in a child process that the kernel kills
// (SIGSYS, through a seccomp filter) at its first call of one of the system calls named, before the
// call does anything.
#pragma once

#include "tests/doubles/apart.h"

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace killed_at_call {

enum class Cut {
    Killed,    // the child reached one of the calls and was killed there
    NotKilled, // the child ended without making any of them (or could not be started)
    NoFilter,  // this kernel refuses the filter: nothing was run
};

// Why a test that runs work in such a child is not run here, or nullptr when it runs: each is a CTest
// test of its own (tessarune_test's KERNEL_DEPENDENT), which CTest lists as skipped when this kernel
// refuses the filter, and the program's own test leaves it to that one.
//   if (const char* why = killed_at_call::skipReason()) QSKIP(why);
inline const char* skipReason() {
    return apart::skipReason();
}

// Every way of renaming a file.
inline std::vector<long> renames() {
    return {
#ifdef SYS_rename
        long(SYS_rename),
#endif
        long(SYS_renameat), long(SYS_renameat2)};
}

// Runs `work` in a child process killed at its first call of one of `calls`; the child ends when
// `work` returns, without running this process's exit handlers.
inline Cut run(const std::vector<long>& calls, const std::function<void()>& work) {
    constexpr int kNoFilter = 2;
    const pid_t child = ::fork();
    if (child < 0) return Cut::NotKilled;
    if (child == 0) {
        std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
        for (const long call : calls) {
            filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(call), 0, 1));
            filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
        }
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(kNoFilter);
        work();
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return Cut::NotKilled;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoFilter) return Cut::NoFilter;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS ? Cut::Killed : Cut::NotKilled;
}

} // namespace killed_at_call
