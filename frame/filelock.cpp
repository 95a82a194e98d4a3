#include "filelock.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>

namespace pim {

ClassFileLock::ClassFileLock(const QString& filePath) : m_lock(std::make_unique<QLockFile>(lockPath(filePath))) {
    m_lock->setStaleLockTime(kStaleMs);
}

bool ClassFileLock::lock(int waitMs) {
    // QLockFile's own wait sleeps 100 ms, then twice as long each time: a save that holds a class file
    // for a few milliseconds would keep the others waiting far longer than it. Short, uneven naps let
    // the computers of a classroom take their turns quickly.
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (m_lock->tryLock(0))
            return true;
        if (m_lock->error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        const qint64 left = deadline.remainingTime();
        QThread::msleep(std::min<qint64>(left, 2 + QRandomGenerator::global()->bounded(8)));
    }
}

void ClassFileLock::unlock() {
    if (m_lock->isLocked())
        m_lock->unlock();
}

ClassFileLock::~ClassFileLock() { unlock(); }

}  // namespace pim
