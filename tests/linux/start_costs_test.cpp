// What the start pays for on Linux, read from the process's own mappings: the
// first frame paints the logo, and every start loads the bundled fonts.
#include "ui/logo.h"
#include "ui/type.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

namespace qalbenta::ui {
namespace {

QByteArray mappings() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Resident anonymous memory of this process, in kB.
long long anonymousKiB() {
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : rollup.readAll().split('\n'))
        if (line.startsWith("Anonymous:"))
            return line.mid(10).trimmed().split(' ').first().toLongLong();
    return -1;
}

TEST(StartCosts, TheLogoPaintsWithoutLoadingAnImagePlugin) {
    QImage target(64, 64, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    ASSERT_TRUE(paintLogo(painter, QRectF(0, 0, 64, 64)));
    painter.end();
    EXPECT_NE(target.pixel(32, 32), 0u);
    EXPECT_FALSE(mappings().contains("/imageformats/"));
}

TEST(StartCosts, TheBundledFontsAreNotCopiedToTheHeap) {
    // What the toolkit sets up at a first font lookup, before ours come in.
    EXPECT_GT(QFontMetrics(QFont(QStringLiteral("DejaVu Sans"))).height(), 0);
    const long long before = anonymousKiB();
    ASSERT_GE(before, 0);
    loadFonts();
    // The faces together are 2.6 MB; registering them in place costs a
    // fraction of that.
    EXPECT_LT(anonymousKiB() - before, 1024);
    EXPECT_GT(QFontMetrics(typeface(Type::Body)).horizontalAdvance(QStringLiteral("Qalbenta")), 0);
}

} // namespace
} // namespace qalbenta::ui
