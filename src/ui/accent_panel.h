#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace qalbenta::ui {

// A rounded surface around one child, painted in a colour the content brings
// (see accent.h) or a palette role, worked out again at every paint so that
// a theme change reaches it.
class AccentPanel : public QWidget {
    Q_OBJECT
public:
    enum class Kind {
        Card,  // the card colour with a thin border
        Solid, // the accent as a fill for white text
        Tint,  // a light wash of the accent, outlined in it
        Gold,  // a light gold wash
        Glass, // translucent white, on a solid surface
        Brand, // the brand's green as a fill for white text
        Plain, // nothing behind the child
    };
    explicit AccentPanel(QWidget *child, int radius = 16, int padding = 16, QWidget *parent = nullptr);
    AccentPanel *look(Kind kind, std::optional<QColor> accent = {});
    AccentPanel *padding(int horizontal, int vertical);
    // A gold ring around a solid surface.
    AccentPanel *goldRing(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind kind_ = Kind::Card;
    QColor accent_;
    int radius_;
    bool goldRing_ = false;
};

} // namespace qalbenta::ui
