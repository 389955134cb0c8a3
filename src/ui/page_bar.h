#pragma once

#include <QString>
#include <QWidget>

#include <initializer_list>

namespace qalbenta::ui {

// The bar at the top of a page opened over the shell: a back button that
// closes the page, the title centred, and the page's own actions at the end.
[[nodiscard]] QWidget *pageBar(QWidget *page, const QString &title, std::initializer_list<QWidget *> actions = {});

// For the leading end of a tab screen's own title bar: nothing on its tab,
// and a back button that closes the page when the same screen is opened as
// a page over the shell. It keeps at least `reserve` pixels either way, so
// that a centred title stays centred.
[[nodiscard]] QWidget *backWhenPage(int reserve = 0);

} // namespace qalbenta::ui
