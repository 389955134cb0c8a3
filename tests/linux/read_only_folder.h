#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace qalbenta::test {

// A folder in which no file can be made, as on a read-only mount, until this
// goes out of scope. Permissions do not stop root, so root gets the folder
// made immutable instead.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path) : path_(QFile::encodeName(path)) {
        struct stat st {};
        if (::stat(path_.constData(), &st) != 0)
            return;
        mode_ = st.st_mode & 07777;
        if (::geteuid() != 0) {
            ok_ = ::chmod(path_.constData(), 0555) == 0;
            return;
        }
        ok_ = setImmutable(true);
    }
    ~ReadOnlyFolder() { release(); }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    [[nodiscard]] bool ok() const { return ok_; }
    // Writable again, before the end of the scope.
    void release() {
        if (!std::exchange(ok_, false))
            return;
        if (::geteuid() != 0)
            ::chmod(path_.constData(), mode_);
        else
            setImmutable(false);
    }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray path_;
    mode_t mode_ = 0755;
    bool ok_ = false;
};

} // namespace qalbenta::test
