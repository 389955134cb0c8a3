/*
 * Holds wording and fixed choices for the about page and its two sheets, in Indonesian, apart from
 * the code that lays them out. The constants are inline, so several source files can include the
 * header and still share one object for each. Texts that depend on a value come from the functions
 * at the end.
 */
#pragma once

#include <QString>

#include <array>

namespace qalbenta::AboutTexts {

// Serves both as the page bar's title and as the page's accessible name.
inline const QString kTitle = QStringLiteral("Tentang & Donasi");
inline const QString kProductName = QStringLiteral("Qalbenta");
inline const QString kTagline = QStringLiteral("Persembahan Ibadah Terbaik di Setiap Detikmu");

inline const QString kUpdateTitle = QStringLiteral("Pembaruan Aplikasi");
inline const QString kUpdateSubtitle = QStringLiteral("Auto update hemat kuota & konfirmasi sebelum unduh.");
inline const QString kCheck = QStringLiteral("Periksa");

inline const QString kMakersCaption = QStringLiteral("Kreator & Pengembang");
inline const QString kMakers = QStringLiteral("q4tz & kfo");
inline const QString kMakersNote = QStringLiteral(
    "Aplikasi ini dibangun dengan niat tulus (Lillahi Ta'ala) untuk memudahkan kaum muslimin mengamalkan sunnah "
    "zikir pagi, petang, doa harian, jadwal sholat, sahur, dan muhasabah ibadah secara mandiri, tanpa terganggu "
    "iklan.");

inline const QString kDonationTitle = QStringLiteral("Donasi Pengembangan Aplikasi");
inline const QString kDonationSubtitle = QStringLiteral("Dukungan Pengembangan, Hosting & Operasional");
inline const QString kDonationLead = QStringLiteral("Seluruh donasi yang Anda salurkan digunakan sepenuhnya untuk:");
// Shown as bullets in this order; the array's size is tied to the number of bullets the donation
// card writes out.
inline const std::array<QString, 3> kDonationUses{
    QStringLiteral("Pengembangan fitur baru & penyempurnaan aplikasi Qalbenta"),
    QStringLiteral("Biaya sewa server hosting, domain, dan infrastruktur cloud sync"),
    QStringLiteral("Operasional riset data doa shahih, audio murottal, dan pemeliharaan teknis"),
};
inline const QString kGatewayName = QStringLiteral("iPaymu Payment Gateway");
inline const QString kGatewayMethods = QStringLiteral("QRIS Semua Bank & E-Wallet, Virtual Account Otomatis");
inline const QString kDonateButton = QStringLiteral("Donasi Cepat via iPaymu Gateway");
// The quotation of the donation card: Muslim 2588.
inline const QString kHadithArabic = QStringLiteral("مَا نَقَصَتْ صَدَقَةٌ مِنْ مَالٍ");
// The quotation marks belong to the text; the card adds none.
inline const QString kHadithMeaning = QStringLiteral("“Sedekah tidak akan mengurangi harta.”");
inline const QString kHadithSource = QStringLiteral("HR. Muslim no. 2588");

inline const QString kRatingTitle = QStringLiteral("Ulasan & Rating Aplikasi");
inline const QString kRatingSubtitle = QStringLiteral("Rating 4.9 ★ dari ratusan jamaah");
inline const QString kRatingNote = QStringLiteral(
    "Masukan, testimoni, dan doa kebaikan Anda sangat berarti bagi pengembangan dakwah dan keistiqamahan aplikasi "
    "Qalbenta.");
inline const QString kRateButton = QStringLiteral("Beri Ulasan & Rating Bintang");

// The donation sheet.
inline const QString kDonationSheetTitle = QStringLiteral("Donasi via iPaymu Gateway");
inline const QString kDonationSheetSubtitle = QStringLiteral("Aman • Terverifikasi Otomatis");
inline const QString kAmountHeading = QStringLiteral("Pilih Nominal Donasi:");
inline const QString kContinuePayment = QStringLiteral("Lanjutkan Pembayaran via iPaymu");
// In rupiah, without grouping; the sheet makes one chip for each, in this order. The values must
// differ, as a chip is checked by comparing amounts and two equal ones would light up together.
inline constexpr std::array<int, 5> kAmounts{10000, 25000, 50000, 100000, 250000};
// Must be one of kAmounts: otherwise the sheet opens with no chip checked while this amount is
// still the one in use.
inline constexpr int kDefaultAmount = 25000;
inline const QString kClose = QStringLiteral("Tutup");

// The rating sheet.
inline const QString kRatingSheetTitle = QStringLiteral("Beri Ulasan & Rating");
inline const QString kRatingLead = QStringLiteral("Pilih bintang penilaian dan tulis pengalaman ibadah Anda:");
// Used twice for the same field: as the caption above it and as an argument to the field itself.
inline const QString kNameLabel = QStringLiteral("Nama Anda / Inisial");
inline const QString kNameHint = QStringLiteral("Contoh: Fatimah / Hamba Allah");
inline const QString kReviewLabel = QStringLiteral("Ulasan / Saran Anda");
inline const QString kReviewHint = QStringLiteral("Ceritakan pengalaman Anda menggunakan Qalbenta...");
inline const QString kSendReview = QStringLiteral("Kirim Ulasan & Rating");
inline const QString kReviewMissing = QStringLiteral("Silakan tulis ulasan Anda.");
inline const QString kReviewThanks = QStringLiteral("Alhamdulillah! Terima kasih atas ulasan dan rating Anda.");
// From 1 to 5, the stars the sheet offers. The label and the filled stars both follow from it when
// the sheet opens.
inline constexpr int kDefaultRating = 5;

// "Versi 1.2.21 • Build 25"
[[nodiscard]] QString versionChip();
// "Rp 100.000"
[[nodiscard]] QString rupiah(int amount);
// The amount goes in formatted: 25000 appears in the sentence as "Rp 25.000".
[[nodiscard]] QString donationConnecting(int amount);
// Expects 1 to 5. The values 3, 4 and 5 have wordings of their own; the others share one with the
// number put in, so 2 ends in "(2 Bintang)".
[[nodiscard]] QString ratingLabel(int rating);
// The accessible name of star k: "3 Bintang".
[[nodiscard]] QString starName(int stars);

} // namespace qalbenta::AboutTexts
