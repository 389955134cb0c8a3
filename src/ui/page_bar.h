#pragma once

#include <QString>
#include <QWidget>

#include <initializer_list>

namespace qalbenta::ui {

// The bar at the top of a page opened over the shell: a back button that
// closes the page, the title centred, and the page's own actions at the end.
[[nodiscard]] QWidget *pageBar(QWidget *page, const QString &title, std::initializer_list<QWidget *> actions = {});

} // namespace qalbenta::ui
