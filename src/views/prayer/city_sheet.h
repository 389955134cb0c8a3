#pragma once

#include "providers/prayer_provider.h"

#include "ui/toggle.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace qalbenta {

namespace ui {
class SearchField;
class Text;
class VirtualList;
} // namespace ui

// One choice of the city sheet: an icon, a bold title, a subtitle and a
// check mark while it is the choice in use. Painted directly, so that a
// keystroke in the search builds the visible rows in well under a frame;
// its hovered, pressed and focused looks are the kit's.
class CityChoice : public ui::Toggle {
    Q_OBJECT
public:
    enum class Look { City, Detection };
    CityChoice(Look look, const QString &title, const QString &subtitle, bool selected, QWidget *parent = nullptr);
    void setSelected(bool selected);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look look_;
    QString subtitle_;
};

// The city sheet's content: title, search, the detection tile and the cities
// that match.
class CitySheet : public QWidget {
    Q_OBJECT
public:
    CitySheet(PrayerProvider &prayer, std::function<void()> detect, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void search(const QString &query);
    void close();

    PrayerProvider &prayer_;
    std::function<void()> detect_;
    QWidget *body_;
    ui::SearchField *field_;
    CityChoice *detection_;
    ui::VirtualList *list_;
    ui::Text *empty_;
    std::vector<int> hits_;
    // The prayer state as it was at the last build of the list.
    QString selectedName_;
    bool usingGps_ = false;
};

// The city sheet for showSheet: it opens at seven tenths of the window and
// can be dragged between a half and nine tenths.
[[nodiscard]] QWidget *citySheet(PrayerProvider &prayer, std::function<void()> detect);

} // namespace qalbenta
