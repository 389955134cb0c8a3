#pragma once

#include "models/note_model.h"
#include "ui/text.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QVariantAnimation;

namespace qalbenta {

// A colour the editor offers: the value a note stores (as on a light page),
// the theme role that paints it, and its name for the screen reader.
struct NoteColorChoice {
    std::uint32_t argb;
    ui::ColorRole role;
    const char *name;
};
[[nodiscard]] const std::array<NoteColorChoice, 7> &noteColorChoices();
// What paints a stored note colour in the theme in force. A colour the
// editor does not offer (it came from the cloud) is kept on a light page
// and darkened on a dark one, so that light text stays legible.
[[nodiscard]] QColor noteBackground(std::uint32_t argb);

// Asks "Hapus Catatan?" over the widget's layer stack. answer runs once:
// true for "Hapus", false for "Batal" or any other way of closing.
void confirmNoteDeletion(QWidget *from, const QString &title, std::function<void(bool)> answer);

namespace ui {
class IconView;
class Surface;
} // namespace ui

class NoteFace;

// One note in the list. A click opens it; a drag towards the start (the
// mouse form of a swipe) reveals the red delete strip and, when pulled far
// enough, asks to delete.
class NoteCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> open;
        std::function<void()> deleteByButton;
        // Runs after a swipe; the card goes back when it is told false.
        std::function<void(std::function<void(bool)> settled)> deleteBySwipe;
    };
    NoteCard(const NoteModel &note, Actions actions, QWidget *parent = nullptr);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    // How far the card is pulled aside, in pixels (0 at rest, negative to the start).
    [[nodiscard]] int swipeOffset() const { return offset_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class NoteFace;
    void askToDelete();
    void dragBy(int dx);
    void release(int dx);
    void slideTo(int offset);
    void placeFace();

    NoteFace *face_;
    ui::Surface *strip_;
    ui::IconView *bin_;
    Actions actions_;
    int offset_ = 0;
    bool settling_ = false;
    QVariantAnimation *slide_ = nullptr;
};

} // namespace qalbenta
