#include "filelock.h"

namespace pim {

ClassFileLock::ClassFileLock(const QString& filePath) : m_lock(std::make_unique<QLockFile>(lockPath(filePath))) {
    m_lock->setStaleLockTime(kStaleMs);
}

bool ClassFileLock::lock(int waitMs) { return m_lock->tryLock(waitMs); }

void ClassFileLock::unlock() {
    if (m_lock->isLocked())
        m_lock->unlock();
}

ClassFileLock::~ClassFileLock() { unlock(); }

}  // namespace pim
