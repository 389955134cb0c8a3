#pragma once

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>

namespace qalbenta {

// An account that has signed in on this device, kept so that the user can
// switch back to it without signing in again.
struct GoogleProfileOption {
    QString name;
    QString email;  // trimmed, lower case
    QString avatar; // the initials shown in the account's circle

    // "U" for a blank name; else the first letter of the first word and, when
    // there is one, of the second, in upper case.
    [[nodiscard]] static QString computeInitials(const QString &name) {
        const QString trimmed = name.trimmed();
        if (trimmed.isEmpty())
            return QStringLiteral("U");
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QStringList words = trimmed.split(blanks, Qt::SkipEmptyParts);
        QString letters;
        for (qsizetype i = 0; i < words.size() && i < 2; ++i)
            letters += firstLetter(words[i]);
        return letters.toUpper();
    }

    // Throws std::invalid_argument when a field is present and not text; a
    // null counts as absent.
    [[nodiscard]] static GoogleProfileOption fromMap(const nlohmann::ordered_json &map) {
        GoogleProfileOption profile;
        profile.name = textOr(map, "name", QStringLiteral("Sahabat")).trimmed();
        profile.email = textOr(map, "email", {}).trimmed().toLower();
        profile.avatar = textOr(map, "avatar", {}).trimmed();
        if (profile.avatar.isEmpty())
            profile.avatar = computeInitials(profile.name);
        return profile;
    }

    [[nodiscard]] nlohmann::ordered_json toMap() const {
        return {{"name", name.toStdString()}, {"email", email.toStdString()}, {"avatar", avatar.toStdString()}};
    }

    friend bool operator==(const GoogleProfileOption &, const GoogleProfileOption &) = default;

private:
    // A letter outside the basic plane is two UTF-16 units and must stay whole.
    static QString firstLetter(const QString &word) {
        const qsizetype units = word.size() > 1 && word[0].isHighSurrogate() && word[1].isLowSurrogate() ? 2 : 1;
        return word.left(units);
    }

    static QString textOr(const nlohmann::ordered_json &map, const char *key, const QString &fallback) {
        const auto found = map.find(key);
        if (found == map.end() || found->is_null())
            return fallback;
        if (!found->is_string())
            throw std::invalid_argument(std::string("profile: \"") + key + "\" is not text");
        return QString::fromStdString(found->get<std::string>());
    }
};

} // namespace qalbenta
