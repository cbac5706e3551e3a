// The single-instance guard: a lock on a file named after the guard in the user's runtime
// folder, held while the process lives; the system drops it when the process ends or crashes.
#pragma once

#include <QString>

namespace quv {

class SingleInstance
{
public:
    // Takes the lock "name" in folder, or in runtimeFolder() when folder is empty.
    explicit SingleInstance(const QString& name, const QString& folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another process holds the lock. A lock that cannot be made at all (no usable
    // folder) counts as free, so that the saver still runs.
    bool anotherInstanceRuns() const { return m_anotherRuns; }

    // $XDG_RUNTIME_DIR when it is a folder of this user; otherwise a folder of mode 0700 in the
    // temporary folder, named after the user id, provided it is this user's.
    static QString runtimeFolder();

private:
    int m_fd = -1;
    bool m_anotherRuns = false;
};

} // namespace quv
