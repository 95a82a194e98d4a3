// Runs a piece of a test in a forked child process, under limits the test itself could not set for
// its own process: a file-size limit (a "full disk" without mounting anything) or the rights of an
// ordinary user (a read-only folder means nothing to root, and CI runs as root).
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace pim::test {

struct ChildLimits {
    // RLIMIT_FSIZE in bytes: a write past it fails with EFBIG (SIGXFSZ is ignored in the child).
    std::optional<long long> fileSizeLimit;
    // When the test runs as root, the child drops to uid/gid 65534 (nobody) before the body runs;
    // an ordinary user already meets folder permissions and keeps its own rights.
    bool asOrdinaryUser = false;
    // HOME of the child (the user's Pimelo folder lives there); empty: unchanged.
    QString home;

    static ChildLimits fileSize(long long bytes) {
        ChildLimits l;
        l.fileSizeLimit = bytes;
        return l;
    }
};

struct ChildResult {
    bool exited = false;   // ended by itself, not by a signal or the time-out
    int code = -1;         // exit code when exited
    QString text;          // what the body returned
    bool ok() const { return exited && code == 0; }
};

// Forks; the child applies the limits, runs body and ends at once with _exit (no destructor, no
// atexit handler of the parent runs in it). The body's returned text travels back through a pipe; by
// convention an empty text means success. The child exits 0, or 3 when it could not set its limits.
pid_t startChild(const std::function<QString()>& body, const ChildLimits& limits = {});
// Waits for a child started above; kills it after timeoutMs.
ChildResult waitChild(pid_t pid, int timeoutMs = 20000);
inline ChildResult runInChild(const std::function<QString()>& body, const ChildLimits& limits = {},
                              int timeoutMs = 20000) {
    return waitChild(startChild(body, limits), timeoutMs);
}

// True when this process runs as root (folder permissions do not apply to it).
bool runningAsRoot();
// Lets the ordinary user of asOrdinaryUser reach path: every folder from path up to the root gets
// o+x, and path itself the given extra permission bits for others (e.g. 0007 for rwx).
void openToOthers(const QString& path, unsigned extraBits);

}  // namespace pim::test
