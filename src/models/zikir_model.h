#pragma once

#include <QString>

#include <optional>

namespace qalbenta {

enum class ZikirTime { morning, evening };

// "morning" or "evening": the word stored in the day log.
[[nodiscard]] QString zikirTimeWord(ZikirTime time);

// One dhikr with its repetition target and today's count. Every field but the
// count is fixed at creation.
class ZikirModel {
public:
    ZikirModel(QString id, QString title, QString arabic, QString latin, QString translation, QString virtue,
               QString source, int targetCount, std::optional<QString> assetPath, QString audioUrl);

    [[nodiscard]] const QString &id() const { return id_; }
    [[nodiscard]] const QString &title() const { return title_; }
    [[nodiscard]] const QString &arabic() const { return arabic_; }
    [[nodiscard]] const QString &latin() const { return latin_; }
    [[nodiscard]] const QString &translation() const { return translation_; }
    [[nodiscard]] const QString &virtue() const { return virtue_; }
    [[nodiscard]] const QString &source() const { return source_; }
    [[nodiscard]] int targetCount() const { return targetCount_; }
    [[nodiscard]] int currentCount() const { return currentCount_; }
    [[nodiscard]] const std::optional<QString> &assetPath() const { return assetPath_; }
    [[nodiscard]] const QString &audioUrl() const { return audioUrl_; }

    [[nodiscard]] bool isComplete() const { return currentCount_ >= targetCount_; }
    // Share of the target reached, 0 to 1; 0 when the target is below 1.
    [[nodiscard]] double progress() const;

    void increment();
    void reset() { currentCount_ = 0; }
    // A count read back from the day log.
    void restoreCount(int count) { currentCount_ = count; }

private:
    QString id_;
    QString title_;
    QString arabic_;
    QString latin_;
    QString translation_;
    QString virtue_;
    QString source_;
    int targetCount_;
    int currentCount_ = 0;
    std::optional<QString> assetPath_;
    QString audioUrl_;
};

} // namespace qalbenta
