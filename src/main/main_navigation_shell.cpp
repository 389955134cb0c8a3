#include "main/main_navigation_shell.h"

#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/surface.h"
#include "ui/theme.h"
#include "ui/toggle.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace qalbenta {

using namespace ui;

// One item of the bottom bar: outlined icon, filled when selected. It shows
// the selected tab, which only the shell sets (see Toggle).
class NavItem : public Toggle {
public:
    NavItem(const QString &label, Icon outlined, Icon filled)
        : Toggle(QAccessible::PageTab), outlined_(outlined), filled_(filled) {
        setText(label);
        setAccessibleName(label);
        setAutoExclusive(true);
        // A click takes the focus too, so that no earlier item keeps it, nor
        // a control of the tab that the click hides; Space on an item only
        // shows its tab again.
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(64);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Palette &pal = colors();
        const bool on = isChecked();
        const QColor color = on ? pal.navSelected : pal.navUnselected;
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(pal.navSelected, 34));
            p.drawRoundedRect(QRectF(width() / 2.0 - 30, 8, 60, 30), 15, 15);
        } else if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(pal.navUnselected, 22));
            p.drawRoundedRect(QRectF(width() / 2.0 - 30, 8, 60, 30), 15, 15);
        }
        p.setPen(color);
        p.setFont(iconFont(22));
        p.drawText(QRect(0, 8, width(), 30), Qt::AlignCenter, glyph(on ? filled_ : outlined_));
        QFont f = typeface(on ? Type::Label : Type::Caption);
        // The selected label stands slightly larger: 11 against 10 points.
        f.setPointSizeF(on ? 11 : 10);
        f.setWeight(on ? QFont::Bold : QFont::Medium);
        p.setFont(f);
        p.drawText(QRect(0, 40, width(), 20), Qt::AlignCenter, text());
        // Only a focus reached by the keyboard is marked; a click leaves none.
        if (showsFocus(this)) {
            p.setPen(QPen(pal.secondary, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(6, 2, -6, -1), 10, 10);
        }
    }

private:
    Icon outlined_;
    Icon filled_;
};

MainNavigationShell::MainNavigationShell(QWidget *banner, std::array<TabFactory, 6> tabs, QWidget *parent)
    : QWidget(parent), factories_(std::move(tabs)) {
    stack_ = new QStackedWidget;
    // Placeholders keep each tab at its index until it is built.
    for (int i = 0; i < 6; ++i)
        stack_->addWidget(new QWidget);

    struct TabItem {
        const char *label;
        Icon outlined;
        Icon filled;
    };
    const TabItem items[6] = {{"Beranda", Icon::HomeOutline, Icon::Home},
                           {"Zikir", Icon::BookOpenOutline, Icon::BookOpen},
                           {"Sholat", Icon::ClockOutline, Icon::Clock},
                           {"Kiblat", Icon::CompassOutline, Icon::Compass},
                           {"Kalender", Icon::CalendarMonthOutline, Icon::CalendarMonth},
                           {"Catatan", Icon::NoteEditOutline, Icon::NoteEdit}};
    auto *bar = new Surface(&Palette::surface);
    bar->setEdges(Qt::TopEdge);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    for (int i = 0; i < 6; ++i) {
        auto *item = new NavItem(QString::fromUtf8(items[i].label), items[i].outlined, items[i].filled);
        items_[static_cast<size_t>(i)] = item;
        row->addWidget(item);
        connect(item, &QAbstractButton::clicked, this, [this, i] { onTabSelected(i); });
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (banner)
        layout->addWidget(banner);
    layout->addWidget(stack_, 1);
    layout->addWidget(bar);
    onTabSelected(0);
}

QWidget *MainNavigationShell::tab(int index) {
    const auto i = static_cast<size_t>(index);
    if (!tabs_[i]) {
        tabs_[i] = factories_[i]();
        factories_[i] = nullptr;
        QWidget *placeholder = stack_->widget(index);
        stack_->insertWidget(index, tabs_[i]);
        delete placeholder;
    }
    return tabs_[i];
}

void MainNavigationShell::buildNextTab() {
    for (int i = 0; i < 6; ++i) {
        if (!tabs_[static_cast<size_t>(i)]) {
            tab(i);
            QTimer::singleShot(0, this, &MainNavigationShell::buildNextTab);
            return;
        }
    }
}

void MainNavigationShell::paintEvent(QPaintEvent *) {
    if (painted_)
        return;
    painted_ = true;
    QTimer::singleShot(0, this, &MainNavigationShell::buildNextTab);
}

void MainNavigationShell::onTabSelected(int index) {
    if (index < 0 || index >= 6)
        return;
    selectedTabIndex_ = index;
    stack_->setCurrentWidget(tab(index));
    items_[static_cast<size_t>(index)]->setChecked(true);
}

void MainNavigationShell::onNavigateToTab(int index) {
    if (index + 1 >= 0 && index + 1 < 6)
        onTabSelected(index + 1);
}

} // namespace qalbenta
