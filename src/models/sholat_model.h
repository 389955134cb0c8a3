#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qalbenta {

// The salat guide's three tabs, in their order.
enum class SholatCategory { gerakan, fardhu, sunnah };

inline constexpr std::array<SholatCategory, 3> kSholatCategories{SholatCategory::gerakan, SholatCategory::fardhu,
                                                                 SholatCategory::sunnah};

// The tab title, also shown as the category on the detail page.
[[nodiscard]] QString sholatCategoryLabel(SholatCategory category);

// One movement, recitation or prayer of the salat guide. Fixed at creation.
class SholatModel {
public:
    struct Fields {
        QString id;
        QString title;
        QString subtitle;
        SholatCategory category = SholatCategory::gerakan;
        QString arabic;
        QString latin;
        QString translation;
        QString howTo;
        QString evidence;
        QString audioUrl;
        std::optional<QString> rakaat;
        std::optional<QString> time;
        std::optional<QStringList> keyPoints;
    };

    explicit SholatModel(Fields fields) : f_(std::move(fields)) {}

    // Also the audio id that keys the offline cache.
    [[nodiscard]] const QString &id() const { return f_.id; }
    [[nodiscard]] const QString &title() const { return f_.title; }
    [[nodiscard]] const QString &subtitle() const { return f_.subtitle; }
    [[nodiscard]] SholatCategory category() const { return f_.category; }
    [[nodiscard]] const QString &arabic() const { return f_.arabic; }
    [[nodiscard]] const QString &latin() const { return f_.latin; }
    [[nodiscard]] const QString &translation() const { return f_.translation; }
    [[nodiscard]] const QString &howTo() const { return f_.howTo; }
    [[nodiscard]] const QString &evidence() const { return f_.evidence; }
    [[nodiscard]] const QString &audioUrl() const { return f_.audioUrl; }
    [[nodiscard]] const std::optional<QString> &rakaat() const { return f_.rakaat; }
    [[nodiscard]] const std::optional<QString> &time() const { return f_.time; }
    [[nodiscard]] const std::optional<QStringList> &keyPoints() const { return f_.keyPoints; }

private:
    Fields f_;
};

} // namespace qalbenta
