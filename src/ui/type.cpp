#include "ui/type.h"

#include <QApplication>
#include <QFontDatabase>
#include <QResource>
#include <QThreadPool>

#include <future>
#include <memory>

namespace qalbenta::ui {

namespace {

// Emoji come from the system's colour font, second after the interface's;
// Arabic in an interface text comes from the bundled Arabic face, the same on
// every system, rather than from whatever font the system falls back to.
QStringList families() {
#if defined(Q_OS_WIN)
    return {QStringLiteral("Plus Jakarta Sans"), QStringLiteral("Segoe UI Emoji"), QStringLiteral("Amiri")};
#else
    return {QStringLiteral("Plus Jakarta Sans"), QStringLiteral("Noto Color Emoji"), QStringLiteral("Amiri")};
#endif
}

// The first font added fills the toolkit's database with the system's fonts
// too, which takes the most of the time.
void registerFonts() {
    for (const char *file :
         {"Amiri_400Regular.ttf", "Amiri_700Bold.ttf", "PlusJakartaSans_400Regular.ttf",
          "PlusJakartaSans_500Medium.ttf", "PlusJakartaSans_600SemiBold.ttf", "PlusJakartaSans_700Bold.ttf",
          "PlusJakartaSans_800ExtraBold.ttf", "materialdesignicons-webfont.ttf"}) {
        // The fonts are stored uncompressed in the library: the toolkit reads
        // them where they lie, instead of a copy of 2.6 MB on the heap, and
        // only the pages a glyph needs are read in.
        const QResource resource(QStringLiteral(":/fonts/") + QLatin1String(file));
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char *>(resource.data()), static_cast<qsizetype>(resource.size())));
        else
            QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
    }
}

// Set while a worker registers the fonts, until loadFonts() has waited.
std::future<void> &fontsAside() {
    static std::future<void> registered;
    return registered;
}

bool &fontsLoaded() {
    static bool loaded = false;
    return loaded;
}

} // namespace

void registerFontsAside() {
    if (fontsAside().valid() || fontsLoaded())
        return;
    auto done = std::make_shared<std::promise<void>>();
    fontsAside() = done->get_future();
    QThreadPool::globalInstance()->start([done] {
        registerFonts();
        done->set_value();
    });
}

void loadFonts() {
    if (fontsLoaded())
        return;
    fontsLoaded() = true;
    if (fontsAside().valid())
        fontsAside().get();
    else
        registerFonts();
    QFont base(QStringLiteral("Plus Jakarta Sans"));
    base.setFamilies(families());
    base.setPixelSize(14);
    QApplication::setFont(base);
}

QFont typeface(Type type) {
    QFont f = QApplication::font();
    f.setFamilies(families());
    struct Face {
        int px;
        QFont::Weight weight;
    };
    const Face face = [type]() -> Face {
        switch (type) {
        case Type::Display: return {56, QFont::ExtraBold};
        case Type::Headline: return {18, QFont::Bold};
        case Type::Title: return {15, QFont::Bold};
        case Type::Body: return {14, QFont::Normal};
        case Type::BodyStrong: return {14, QFont::DemiBold};
        case Type::Caption: return {12, QFont::Normal};
        case Type::Label: return {13, QFont::DemiBold};
        case Type::Overline: return {11, QFont::Bold};
        }
        return {14, QFont::Normal};
    }();
    f.setPixelSize(face.px);
    f.setWeight(face.weight);
    if (type == Type::Overline)
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return f;
}

} // namespace qalbenta::ui
