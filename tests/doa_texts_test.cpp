/*
 * Checks the exact strings built for a prayer: the text that is copied, the download messages and
 * the time labels. The tests pass fixed input to static functions and compare the whole result, so
 * a changed blank line, quote mark or rounding rule fails here.
 */
#include "views/doa/doa_detail_screen.h"
#include "views/doa/doa_texts.h"

#include <gtest/gtest.h>

namespace qalbenta {
namespace {

using namespace std::chrono_literals;

// Comparing the whole string, not searching in it, is what proves that the Latin text given to the
// model is left out. The line break inside the Arabic stays single, while the parts are set apart
// by a blank line.
TEST(DoaTexts, CopyTextHoldsFiveJoinedPartsWithoutTheTransliteration) {
    const DoaModel doa(
        QStringLiteral("doa-uji"), QStringLiteral("Doa Uji"), DoaCategory::daily, QStringLiteral("اَللّٰهُمَّ\nبَارِكْ"),
        QStringLiteral("Allāhumma bārik"), QStringLiteral("Ya Allah, berkahilah."), QStringLiteral("Dibaca pagi hari."),
        QStringLiteral("HR. Contoh no. 1"), std::nullopt, QStringLiteral("https://audio.test/1.mp3"), false);
    EXPECT_EQ(DoaTexts::copyText(doa).toStdString(), "Doa Uji\n\n"
                                                     "اَللّٰهُمَّ\nبَارِكْ\n\n"
                                                     "Artinya:\n\"Ya Allah, berkahilah.\"\n\n"
                                                     "Faedah & Riwayat:\nDibaca pagi hari. (HR. Contoh no. 1)\n\n"
                                                     "Dibagikan melalui aplikasi Qalbenta\n");
}

TEST(DoaTexts, DownloadMessagesQuoteTheTitle) {
    // The percent sign checks that a title is taken as plain text and not as part of a format.
    EXPECT_EQ(DoaTexts::downloadedMessage(QStringLiteral("Doa 100% Ringkas")),
              QStringLiteral("Audio \"Doa 100% Ringkas\" berhasil diunduh."));
    EXPECT_EQ(DoaTexts::downloadFailedMessage(),
              QStringLiteral("Gagal mengunduh audio. Memeriksa koneksi internet..."));
}

TEST(DoaTexts, DurationsDropHoursAndCutFractions) {
    // 3723 s is 1 h 2 min 3 s and gives 02:03. 59900 ms stays at 59 seconds and isn't rounded up
    // to a minute.
    const std::pair<std::chrono::milliseconds, const char *> cases[] = {
        {0ms, "00:00"}, {75s, "01:15"}, {3723s, "02:03"}, {59900ms, "00:59"}, {999ms, "00:00"}, {3600s, "00:00"},
    };
    for (const auto &[duration, expected] : cases)
        EXPECT_EQ(DoaDetailScreen::formatDuration(duration), QLatin1String(expected)) << duration.count();
    // 200500 ms is 200 whole seconds, so 3 min 20 s.
    EXPECT_EQ(DoaTexts::playbackTime(0ms, 200500ms), QStringLiteral("00:00 / 03:20"));
}

} // namespace
} // namespace qalbenta
