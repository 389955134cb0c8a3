#include "views/home/home_screen.h"

#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/scroll_page.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QBoxLayout>
#include <QPainter>

namespace qalbenta {

using namespace ui;

HomeScreen::HomeScreen(std::vector<FeatureTile> tiles, QWidget *parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Beranda"));
    auto *heading = new Text(QStringLiteral("Fitur Utama"), Type::Title);
    auto *badge = new IconBadge(Icon::Creation, 28, {&Palette::goldTint, &Palette::goldText});
    QWidget *body = Column{Row{badge, aligned(stretch(heading), Qt::AlignVCenter)}.spacing(space::s),
                           new FeatureGrid(std::move(tiles))}
                        .spacing(space::m)
                        .margins(space::l, space::xl);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Three tiles of the widest size make the column.
    layout->addWidget(scrollPage(body, 620 + 2 * space::l));
    connect(&AppThemes::instance(), &AppThemes::changed, this, qOverload<>(&QWidget::update));
}

void HomeScreen::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), colors().background);
}

} // namespace qalbenta
