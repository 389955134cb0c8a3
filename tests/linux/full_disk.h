#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qalbenta::test {

// A small file system of the test's own, which the test fills when it
// wants every later write to fail as on a full disk. Mounting one needs
// root; an ordinary user gets a folder made read-only instead, which
// fails the same writes. Root can write into a read-only folder, so
// without the mount there is nothing to stand in.
class FullDisk {
public:
    FullDisk() {
        const QByteArray path = dir_.path().toLocal8Bit();
        mounted_ = ::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") == 0;
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
    ~FullDisk() {
        const QByteArray path = dir_.path().toLocal8Bit();
        if (mounted_)
            ::umount2(path.constData(), MNT_DETACH);
        else
            ::chmod(path.constData(), 0700);
    }

    [[nodiscard]] bool usable() const { return mounted_ || ::geteuid() != 0; }
    [[nodiscard]] QString path() const { return dir_.path(); }

    // From now on no file there grows and no new one takes data.
    void fill() {
        const QByteArray path = dir_.path().toLocal8Bit();
        if (!mounted_) {
            ::chmod(path.constData(), 0500);
            return;
        }
        const QByteArray ballast = path + "/ballast";
        const int fd = ::open(ballast.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return;
        const QByteArray block(4096, '\0');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        // The last page may take a few bytes more.
        while (::write(fd, "x", 1) > 0) {
        }
        ::close(fd);
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace qalbenta::test
