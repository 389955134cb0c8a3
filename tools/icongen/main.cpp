// Renders an SVG into an ICO file whose images are PNGs, one per size, or into
// one PNG of a given size.
// Usage: qalbenta_icongen <logo.svg> <out.ico>
//        qalbenta_icongen <logo.svg> <out.png> <size>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// 256 is the largest size an entry can state, since its width and height take one byte each.
constexpr std::array<int, 9> kSizes = {16, 20, 24, 32, 40, 48, 64, 128, 256};

// ICO numbers are little-endian, so the low byte goes first: 256 is written as 00 01.
void putU16(QByteArray &out, int value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void putU32(QByteArray &out, qint64 value) {
    putU16(out, static_cast<int>(value & 0xffff));
    putU16(out, static_cast<int>((value >> 16) & 0xffff));
}

QImage render(QSvgRenderer &renderer, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill, whatever the drawing leaves bare
    // would show them.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: qalbenta_icongen <logo.svg> <out.ico> | <logo.svg> <out.png> <size>\n");
        return 2;
    }
    // Rendering needs a Gui application but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is built, so the variable has to be set before it.
    QGuiApplication app(argc, argv);

    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "qalbenta_icongen: %s is not a readable SVG\n", argv[1]);
        return 1;
    }

    if (argc == 4) {
        const int size = std::atoi(argv[3]);
        // atoi gives 0 for text that is no number, so a bad size ends here too, before an image is
        // made.
        if (size <= 0 || !render(renderer, size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "qalbenta_icongen: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }

    // All images are encoded before the directory is written, because each entry states its
    // image's length and offset.
    std::array<QByteArray, kSizes.size()> images;
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        const QImage image = render(renderer, kSizes[i]);
        QBuffer buffer(&images[i]);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            std::fprintf(stderr, "qalbenta_icongen: cannot encode the %d px image\n", kSizes[i]);
            return 1;
        }
    }

    // ICONDIR, then one ICONDIRENTRY per image, then the images themselves.
    QByteArray ico;
    // The header: a reserved 0, type 1 for an icon, and the number of images.
    putU16(ico, 0);
    putU16(ico, 1);
    putU16(ico, static_cast<int>(kSizes.size()));
    // The first image starts after the header and all entries: 6 + 16 * 9 = 150.
    qint64 offset = 6 + 16 * static_cast<qint64>(kSizes.size());
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        ico.append(static_cast<char>(kSizes[i] >= 256 ? 0 : kSizes[i])); // 0 means 256
        ico.append(static_cast<char>(kSizes[i] >= 256 ? 0 : kSizes[i]));
        ico.append('\0'); // no palette
        ico.append('\0');
        putU16(ico, 1);  // planes
        putU16(ico, 32); // bits per pixel
        putU32(ico, images[i].size());
        putU32(ico, offset);
        // Moves on to where the next image will start: if the first takes 400 bytes, the second
        // begins at 550.
        offset += images[i].size();
    }
    // The order must match the entries, as the offsets were summed in it.
    for (const QByteArray &image : images)
        ico.append(image);

    // Opened last, so a failed encoding leaves an existing file untouched.
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(ico) != ico.size()) {
        std::fprintf(stderr, "qalbenta_icongen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
