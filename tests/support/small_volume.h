#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#if defined(__linux__)
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace qalbenta::test {

// A small file system of its own, as a user's full disk or a folder mounted
// read-only: a tmpfs, which needs root on Linux. usable() says whether it
// could be mounted; a test without it says so when it skips. failWrites()
// also serves where none can be mounted.
class SmallVolume {
public:
    explicit SmallVolume(int kilobytes = 64) {
#if defined(__linux__)
        if (geteuid() == 0)
            mounted_ = mount("tmpfs", path().toLocal8Bit().constData(), "tmpfs", 0,
                             QByteArray("size=" + QByteArray::number(kilobytes) + "k").constData()) == 0;
#else
        Q_UNUSED(kilobytes)
#endif
    }
    ~SmallVolume() {
#if defined(__linux__)
        if (mounted_)
            umount2(path().toLocal8Bit().constData(), MNT_DETACH);
#endif
        if (!mounted_)
            setWritable(true);
    }
    SmallVolume(const SmallVolume &) = delete;
    SmallVolume &operator=(const SmallVolume &) = delete;

    [[nodiscard]] bool usable() const { return mounted_; }
    [[nodiscard]] QString path() const { return dir_.path(); }

    // Writes a filler file until no byte more fits.
    void fill() {
        QFile filler(QDir(path()).filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        for (char byte = 'x'; filler.write(&byte, 1) == 1;) {
        }
    }
    // Every file stays as it is and none can be written.
    bool makeReadOnly() {
#if defined(__linux__)
        return mount(nullptr, path().toLocal8Bit().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
        return false;
#endif
    }

    // From now on every write there fails, as on a full disk: the volume is
    // filled, or, where none could be mounted, the folder and its files are
    // made read-only. Root writes over that; true when a write really fails.
    bool failWrites() {
        if (mounted_)
            fill();
        else
            setWritable(false);
        QFile probe(QDir(path()).filePath(QStringLiteral(".probe")));
        const bool wrote = probe.open(QIODevice::WriteOnly) && probe.write("x", 1) == 1 && probe.flush();
        probe.close();
        if (wrote)
            probe.remove();
        return !wrote;
    }

private:
    void setWritable(bool writable) {
        const auto mode = QFile::ReadOwner | QFile::ExeOwner | (writable ? QFile::WriteOwner : QFile::Permissions());
        const QDir dir(path());
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
            QFile::setPermissions(dir.filePath(name), mode);
        QFile::setPermissions(path(), mode);
    }

    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace qalbenta::test
