#include "ui/page_bar.h"

#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/type.h"

#include <QBoxLayout>

namespace qalbenta::ui {

QWidget *pageBar(QWidget *page, const QString &title, std::initializer_list<QWidget *> actions) {
    auto *back = new IconButton(Icon::ArrowLeft, QStringLiteral("Kembali"));
    QObject::connect(back, &QAbstractButton::clicked, page, [page] {
        if (auto *stack = LayerStack::of(page))
            stack->close(page);
    });
    auto *heading = new Text(title, Type::Headline);
    heading->setAlignment(Qt::AlignHCenter);
    heading->setMaxLines(1);
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(space::s, space::s, space::s, space::s);
    row->setSpacing(space::s);
    row->addWidget(back);
    row->addWidget(heading, 1, Qt::AlignVCenter);
    for (QWidget *action : actions)
        row->addWidget(action);
    // Keeps the title centred over the page when the actions are fewer than
    // the back button.
    const int balance = actions.size() == 0 ? back->sizeHint().width() : 0;
    if (balance > 0)
        row->addSpacing(balance);
    return bar;
}

} // namespace qalbenta::ui
