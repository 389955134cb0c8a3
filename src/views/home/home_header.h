#pragma once

#include "ui/avatar.h"
#include "ui/brand_card.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace qalbenta {

class AuthProvider;
class Clock;
class SyncProvider;

namespace ui {
class Text;
} // namespace ui

// The account's round avatar with its sync dot; opens the account sheet.
class AccountButton : public ui::AvatarButton {
    Q_OBJECT
public:
    AccountButton(AuthProvider &auth, SyncProvider &sync, QWidget *parent = nullptr);

    enum class Dot { Guest, SignedIn, Syncing };
    [[nodiscard]] Dot dot() const { return dot_; }
    [[nodiscard]] const QString &initials() const { return initials_; }

private:
    void follow();

    AuthProvider &auth_;
    SyncProvider &sync_;
    QString initials_;
    Dot dot_ = Dot::Guest;
};

// The dashboard's pinned header on the brand gradient: greeting, logo and
// title, tagline, the three round buttons and the date chip. It shrinks to
// the title row as the page scrolls.
class HomeHeader : public ui::BrandBar {
    Q_OBJECT
public:
    static constexpr int kExpandedHeight = 200;
    static constexpr int kCollapsedHeight = 56;

    struct Actions {
        std::function<void(QWidget *from)> openAlarms;
        std::function<void(QWidget *from)> openAbout;
        std::function<void(QWidget *from)> openAccount;
    };

    HomeHeader(AuthProvider &auth, SyncProvider &sync, const Clock &clock, Actions actions, QWidget *parent = nullptr);

    // How far the page below has scrolled, in pixels.
    void setScrolled(int pixels);
    // Reads the date again; the page calls it when the day changes.
    void refreshDate();

private:
    const Clock &clock_;
    ui::Text *greeting_ = nullptr;
    ui::Text *tagline_ = nullptr;
    ui::Text *hijri_ = nullptr;
    ui::Text *gregorian_ = nullptr;
    QWidget *dateChip_ = nullptr;
};

} // namespace qalbenta
