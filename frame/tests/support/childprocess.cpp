/*
 * Forks child processes that run a test body under limits, and returns the body's text to the
 * parent through a pipe. startChild keeps the read end in a map keyed by the child's pid.
 * waitChild takes it out, drains it while polling the child, and reaps the child, so each started
 * child is waited for once.
 */
#include "childprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

namespace pim::test {

namespace {
// The read end of each running child's pipe.
std::map<pid_t, int>& pipes() {
    static std::map<pid_t, int> p;
    return p;
}

void writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        // A failed or zero write drops the rest, and the parent then reads a shortened text.
        if (n <= 0)
            return;
        p += n;
        left -= n;
    }
}

QByteArray readAll(int fd) {
    QByteArray out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, n);
    }
    return out;
}
}  // namespace

bool runningAsRoot() { return ::geteuid() == 0; }

void openToOthers(const QString& path, unsigned extraBits) {
    QString p = QFileInfo(path).absoluteFilePath();
    const QByteArray self = QFile::encodeName(p);
    struct stat st {};
    // Existing bits are kept and extraBits added: a file of mode 0600 given extraBits 0007 becomes
    // 0607.
    if (::stat(self.constData(), &st) == 0)
        ::chmod(self.constData(), (st.st_mode & 07777) | extraBits);
    QDir d = QFileInfo(p).dir();
    for (;;) {
        const QByteArray name = QFile::encodeName(d.absolutePath());
        // Only folders lacking o+x are changed; the walk stops at the root or when cdUp fails.
        if (::stat(name.constData(), &st) == 0 && !(st.st_mode & S_IXOTH))
            ::chmod(name.constData(), (st.st_mode & 07777) | S_IXOTH);
        if (d.isRoot() || !d.cdUp())
            break;
    }
}

pid_t startChild(const std::function<QString()>& body, const ChildLimits& limits) {
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const QByteArray home = QFile::encodeName(limits.home);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(fds[0]);
        if (!home.isEmpty())
            ::setenv("HOME", home.constData(), 1);
        if (limits.asOrdinaryUser && ::geteuid() == 0) {
            // The order matters: once setuid drops root, setgroups and setgid would no longer be
            // permitted.
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
        }
        if (limits.fileSizeLimit) {
            // Ignored so that a write past the limit fails with EFBIG instead of ending the child
            // by signal.
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit rl {};
            rl.rlim_cur = rlim_t(*limits.fileSizeLimit);
            rl.rlim_max = rlim_t(*limits.fileSizeLimit);
            if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
                ::_exit(3);
        }
        QString text;
        try {
            text = body();
        } catch (...) {
            text = QStringLiteral("exception in the child");
        }
        // The pipe is not a file: the size limit does not apply to it.
        writeAll(fds[1], text.toUtf8());
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    // With its own write end closed, the parent's reads see end of file once the child has closed
    // its end.
    pipes()[pid] = fds[0];
    return pid;
}

ChildResult waitChild(pid_t pid, int timeoutMs) {
    ChildResult r;
    // A failed start (-1) gives the default result: not exited, code -1.
    if (pid <= 0)
        return r;
    const int fd = pipes().count(pid) ? pipes()[pid] : -1;
    pipes().erase(pid);
    // Read while waiting so that a long text never blocks the child on a full pipe.
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    QByteArray text;
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    bool done = false;
    // Polls about every 2 ms, reading whatever the pipe holds before each check of the child.
    while (!done) {
        if (fd >= 0) {
            char buf[4096];
            ssize_t n;
            while ((n = ::read(fd, buf, sizeof buf)) > 0)
                text.append(buf, n);
        }
        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) {
            done = true;
        } else if (clock.elapsed() > timeoutMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // On time-out the child is killed and reaped, and the text read so far is dropped.
            if (fd >= 0)
                ::close(fd);
            return r;
        } else {
            QThread::msleep(2);
        }
    }
    // Back in blocking mode, readAll gathers what is left until end of file.
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        text += readAll(fd);
        ::close(fd);
    }
    r.exited = WIFEXITED(status);
    r.code = r.exited ? WEXITSTATUS(status) : -1;
    r.text = QString::fromUtf8(text);
    return r;
}

}  // namespace pim::test
