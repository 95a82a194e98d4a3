// The lock taken beside a class file while it is reread and written: several computers share the
// class folder, and a game or the manager must never write over another's change.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace pim {

class ClassFileLock {
public:
    // The lock file of a class file: the file's path with ".lock" appended.
    static QString lockPath(const QString& filePath) { return filePath + QStringLiteral(".lock"); }
    static constexpr int kStaleMs = 10000;   // a lock left by a crashed program is taken over after this
    static constexpr int kWaitMs = 5000;     // how long a save waits for another to finish

    explicit ClassFileLock(const QString& filePath);
    // True when the lock is held. Where no lock file can be made at all (a read-only folder), the save
    // goes on without one: false with error() == QLockFile::PermissionError.
    bool lock(int waitMs = kWaitMs);
    bool locked() const { return m_lock && m_lock->isLocked(); }
    QLockFile::LockError error() const { return m_lock ? m_lock->error() : QLockFile::UnknownError; }
    void unlock();
    ~ClassFileLock();
    ClassFileLock(const ClassFileLock&) = delete;
    ClassFileLock& operator=(const ClassFileLock&) = delete;

private:
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace pim
