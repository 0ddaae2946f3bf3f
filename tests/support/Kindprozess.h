#pragma once
#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wexa::test {

// Runs `arbeit` in a forked child and returns its result (0..255), or -1
// when the child did not end normally. The parent sees the child's files
// afterwards; the child's memory (boxes shown, state) goes with it, so
// `arbeit` checks what it needs and says so in its result.
//
// With `dateigrenze` >= 0 no file of the child may grow beyond that many
// bytes: a write past it fails with EFBIG (SIGXFSZ is ignored), as a full
// disk would refuse it, without root and without filling a disk.
inline int imKind(const std::function<int()>& arbeit, long dateigrenze = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (dateigrenze >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit grenze{static_cast<rlim_t>(dateigrenze), static_cast<rlim_t>(dateigrenze)};
            if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0) ::_exit(120);
        }
        ::_exit(arbeit());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// In a child: gives up root rights (to the user "nobody"), so that file
// modes apply as they would to an ordinary user. Without root it does
// nothing. False when the rights could not be dropped.
inline bool ohneRootrechte() {
    if (::geteuid() != 0) return true;
    const gid_t niemand = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(niemand) == 0 && ::setuid(niemand) == 0;
}

} // namespace wexa::test
