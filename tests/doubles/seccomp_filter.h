// Work run in a child process under a seccomp filter: some system calls fail as a broken disk, an
// older kernel or a system without /proc would make them fail, or kill the child (SIGSYS) before they
// do anything, as a logout's kill may cut the work. Each rule names a call and, optionally, what one of
// its arguments must hold (the flags or the mode of an openat) for the rule to apply.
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

namespace seccomp_filter {

// Why a test that runs work under a filter is not run here, or nullptr when it runs: each is a CTest
// test of its own (tessarune_test's KERNEL_DEPENDENT), which CTest lists as skipped when this kernel
// refuses the filter, and the program's own test leaves it to that one.
//   if (const char* why = seccomp_filter::skipReason()) QSKIP(why);
inline const char* skipReason() {
    return apart::skipReason();
}

struct Rule {
    long call;
    // SECCOMP_RET_KILL_PROCESS, or SECCOMP_RET_ERRNO | the error the call returns (failsWith).
    std::uint32_t action;
    // The rule applies when the low 32 bits of argument `argument`, masked with `mask`, equal `value`
    // (or differ from it, `equal` false); to every call when `argument` is negative.
    int argument = -1;
    std::uint32_t mask = 0;
    std::uint32_t value = 0;
    bool equal = true;
};

inline std::uint32_t failsWith(int error) {
    return SECCOMP_RET_ERRNO | (std::uint32_t(error) & SECCOMP_RET_DATA);
}

// A rule for each of `calls`, all with `action`.
inline std::vector<Rule> atEach(const std::vector<long>& calls, std::uint32_t action) {
    std::vector<Rule> rules;
    for (const long call : calls) rules.push_back({call, action});
    return rules;
}

// Every way of renaming a file.
inline std::vector<long> renames() {
    return {
#ifdef SYS_rename
        long(SYS_rename),
#endif
        long(SYS_renameat), long(SYS_renameat2)};
}

// Puts this process under `rules` too, for good: filters add up, and the first that refuses a call
// has its way. False when this kernel refuses the filter.
inline bool install(const std::vector<Rule>& rules) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "an argument's low half is read first");
    std::vector<sock_filter> filter;
    for (const Rule& rule : rules) {
        const bool checksArgument = rule.argument >= 0;
        // Jumps, in instructions skipped: past this rule's own when the call is another, past its
        // return when the argument does not hold what the rule asks.
        const std::uint8_t pastRule = checksArgument ? 4 : 1;
        const std::uint8_t whenEqual = rule.equal ? 0 : 1;
        const std::uint8_t whenOther = rule.equal ? 1 : 0;
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(rule.call), 0, pastRule));
        if (checksArgument) {
            filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                                      std::uint32_t(offsetof(seccomp_data, args) + 8 * rule.argument)));
            filter.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, rule.mask));
            filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, rule.value, whenEqual, whenOther));
        }
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, rule.action));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

enum class End {
    Exited,   // the work returned; Outcome::code is what it returned
    Killed,   // the child made a call a rule kills at
    Other,    // the child died otherwise or could not be started
    NoFilter, // this kernel refuses the filter: nothing was run
};

struct Outcome {
    End end = End::Other;
    int code = -1;
};

// Runs `work` in a child process under `rules`; the child ends with what `work` returns (0 to 125),
// without running this process's exit handlers.
inline Outcome run(const std::vector<Rule>& rules, const std::function<int()>& work) {
    constexpr int kNoFilter = 126;
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        if (!install(rules)) ::_exit(kNoFilter);
        ::_exit(work());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return {};
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == kNoFilter ? Outcome{End::NoFilter, -1}
                                                : Outcome{End::Exited, WEXITSTATUS(status)};
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) return {End::Killed, -1};
    return {};
}

// Runs `work` in a child process killed at its first call of one of `calls`: Killed, Exited when the
// child made none of them, NoFilter or Other.
inline End killedAt(const std::vector<long>& calls, const std::function<void()>& work) {
    const auto returning = [&] {
        work();
        return 0;
    };
    return run(atEach(calls, SECCOMP_RET_KILL_PROCESS), returning).end;
}

} // namespace seccomp_filter
