/*
 * Shows a note as a card that opens on a click and can be deleted with its button, the Delete key
 * or a swipe to the left. The face reads mouse and keyboard and reports to the card, which holds
 * the sideways offset and moves the face over a red strip. What opening or deleting means is left
 * to the callbacks in the card's actions. A swipe past the threshold locks the card until its
 * callback gets an answer, and the confirmation dialog here delivers such a yes or no.
 */
#include "views/notes/note_card.h"

#include "ui/colored_card.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/sheets.h"
#include "ui/surface.h"
#include "views/notes/notes_texts.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

#include <memory>

namespace qalbenta {

using namespace ui;

namespace {

// Beyond this much sideways movement a press is a swipe, not a click.
constexpr int kSwipeSlop = 12;
// The share of the card's width a swipe must reach to ask for deletion.
constexpr double kSwipeCommit = 0.35;

QColor mix(const QColor &a, const QColor &b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

} // namespace

// The number is what a note stores, and the palette role is what gets painted for it. Changing a
// number here would leave notes saved with the old one without a match.
const std::array<NoteColorChoice, 7> &noteColorChoices() {
    static const std::array<NoteColorChoice, 7> choices{{
        {0xFFFFFFFFu, &Palette::noteWhite, "Putih"},
        {0xFFE8F5E9u, &Palette::noteGreen, "Hijau"},
        {0xFFFFF9C4u, &Palette::noteYellow, "Kuning"},
        {0xFFE1F5FEu, &Palette::noteBlue, "Biru"},
        {0xFFFCE4ECu, &Palette::notePink, "Merah Muda"},
        {0xFFEDE7F6u, &Palette::notePurple, "Ungu"},
        {0xFFFFF3E0u, &Palette::noteOrange, "Jingga"},
    }};
    return choices;
}

// A known number is painted in the current palette's own shade. Any other is used as it is, with
// its alpha ignored, and in a dark palette it is pulled 80% of the way to the palette's note
// white.
QColor noteBackground(std::uint32_t argb) {
    const Palette &pal = colors();
    for (const NoteColorChoice &c : noteColorChoices()) {
        if (c.argb == argb)
            return pal.*c.role;
    }
    const QColor stored = QColor::fromRgb(argb);
    return pal.dark ? mix(stored, pal.noteWhite, 0.8) : stored;
}

namespace {

// Tells once how a dialog ended. A dialog is hidden when it closes, before
// the pressed action runs, so the answer is read a turn of the loop later.
class DialogEnd : public QObject {
public:
    // Made a child of the dialog, so it needs no other owner and goes when the dialog goes.
    DialogEnd(QWidget *dialog, QObject *context, std::shared_ptr<bool> confirmed, std::function<void(bool)> answer)
        : QObject(dialog), context_(context), confirmed_(std::move(confirmed)), answer_(std::move(answer)) {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Hide && answer_) {
            // The lambda takes its own copies because this object may be gone with the dialog
            // before the timer fires. If the context is destroyed first, Qt drops the call and no
            // answer is given.
            QTimer::singleShot(0, context_, [confirmed = confirmed_, answer = std::move(answer_)] { answer(*confirmed); });
            // A moved-from function is in an unspecified state, so it is cleared explicitly; this
            // is what makes a second Hide event do nothing.
            answer_ = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QObject *context_;
    std::shared_ptr<bool> confirmed_;
    std::function<void(bool)> answer_;
};

} // namespace

void confirmNoteDeletion(QWidget *from, const QString &title, std::function<void(bool)> answer) {
    LayerStack *stack = LayerStack::of(from);
    if (!stack) {
        // Without a layer stack there is nowhere to ask, so the answer is no, given before this
        // function returns. Callers must cope with both an immediate and a later answer.
        answer(false);
        return;
    }
    auto confirmed = std::make_shared<bool>(false);
    showDialog(from, QStringLiteral("Hapus Catatan?"), NotesTexts::deleteQuestion(title),
               {{QStringLiteral("Batal"), false, {}},
                {QStringLiteral("Hapus"), false, [confirmed] { *confirmed = true; }, true}});
    // Must follow showDialog directly, while the new dialog is the top layer. Only the delete
    // button sets the flag, so closing the dialog in any other way answers false.
    new DialogEnd(stack->top(), stack, confirmed, std::move(answer));
}

// The card itself: the note's colour, its texts and its two small controls.
// A button, so that focus, keyboard and screen reader come free.
class NoteFace : public ColoredCardButton {
public:
    NoteFace(NoteCard *card, const NoteModel &note) : card_(card) {
        const std::uint32_t argb = note.colorValue;
        // Captures the stored number rather than a finished colour, so each evaluation looks it up
        // in the palette current at that time.
        setColor([argb] { return noteBackground(argb); });
        setShape(16, note.isPinned ? 1.5 : 0.8);
        setMarked(note.isPinned);
        setAccessibleName(note.title);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);

        auto *category = new Chip(note.category, {}, {&Palette::tint, &Palette::primaryText});
        const bool synced = NotesTexts::isSynced(note.syncStatus);
        auto *sync = new IconView(synced ? Icon::CloudCheck : Icon::CloudUpload, 20,
                                  synced ? &Palette::primaryText : &Palette::warningText);
        sync->setToolTip(NotesTexts::syncStateTooltip(note.syncStatus));
        sync->setAccessibleName(sync->toolTip());
        auto *remove = new IconButton(Icon::DeleteOutline, QStringLiteral("Hapus Catatan"));
        remove->setDiameter(32);
        remove->setColorRole(&Palette::danger);
        connect(remove, &QAbstractButton::clicked, this, [card] { card->askToDelete(); });

        auto *top = new QHBoxLayout;
        top->setContentsMargins(0, 0, 0, 0);
        top->setSpacing(space::s);
        top->addWidget(category, 0, Qt::AlignVCenter);
        top->addStretch(1);
        if (note.isPinned) {
            auto *pin = new IconView(Icon::Pin, 18, &Palette::goldText);
            pin->setAccessibleName(QStringLiteral("Disematkan"));
            top->addWidget(pin, 0, Qt::AlignVCenter);
        }
        top->addWidget(sync, 0, Qt::AlignVCenter);
        top->addWidget(remove, 0, Qt::AlignVCenter);

        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(space::l, space::m, space::s, space::l);
        column->setSpacing(space::s);
        column->addLayout(top);
        auto *title = ui::text(note.title, Type::Title, &Palette::text, 2);
        column->addWidget(title);
        if (!note.content.isEmpty())
            column->addWidget(ui::text(note.content, Type::Body, &Palette::text, 3));
        column->addWidget(ui::text(NotesTexts::updatedAtText(note.updatedAt), Type::Caption, &Palette::textMuted));
        // Texts take no clicks, so a press on them is the card's.
        for (auto *t : findChildren<Text *>())
            t->setAttribute(Qt::WA_TransparentForMouseEvents);
        category->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // Positions are taken in global coordinates because the face moves under the pointer during a
    // swipe, which would shift local ones.
    void mousePressEvent(QMouseEvent *event) override {
        pressAt_ = event->globalPosition();
        swiping_ = false;
        QAbstractButton::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override {
        const QPointF d = event->globalPosition() - pressAt_;
        // Once a swipe has begun it lasts until release, even if the pointer comes back. A move of
        // (-13, 5) starts one; (-12, 0) is too short and (-20, 25) too steep.
        if (!swiping_ && (event->buttons() & Qt::LeftButton) && isSwipe(d)) {
            swiping_ = true;
            setDown(false);
        }
        if (swiping_)
            card_->dragBy(static_cast<int>(d.x()));
        else
            QAbstractButton::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        const QPointF d = event->globalPosition() - pressAt_;
        // The distance is tested again here for a release that arrives without a move event before
        // it.
        if (event->button() == Qt::LeftButton && (swiping_ || isSwipe(d))) {
            swiping_ = false;
            setDown(false);
            // With the down state cleared, the base class resets itself without emitting a click
            // but ignores the event, hence the accept() after it. The card is told last, as its
            // callback may run arbitrary code.
            QAbstractButton::mouseReleaseEvent(event);
            event->accept();
            card_->release(static_cast<int>(d.x()));
            return;
        }
        QAbstractButton::mouseReleaseEvent(event);
    }
    // Return and Enter are handled here because a plain QAbstractButton clicks on Space. Delete
    // takes the same path as the bin button, without the slide.
    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
        } else if (event->key() == Qt::Key_Delete) {
            card_->askToDelete();
        } else {
            QAbstractButton::keyPressEvent(event);
        }
    }

private:
    // Only towards the start, and more sideways than down.
    static bool isSwipe(QPointF d) { return d.x() < -kSwipeSlop && -d.x() > std::abs(d.y()); }

    NoteCard *card_;
    QPointF pressAt_;
    bool swiping_ = false;
};

NoteCard::NoteCard(const NoteModel &note, Actions actions, QWidget *parent)
    : QWidget(parent), actions_(std::move(actions)) {
    // The red strip the face uncovers as it is pulled aside.
    strip_ = new Surface(&Palette::danger, this);
    strip_->setRadius(16);
    bin_ = new IconView(Icon::Delete, 26, &Palette::onPrimary, strip_);
    strip_->hide();
    // Created after the strip, so it is stacked above it and covers it at rest.
    face_ = new NoteFace(this, note);
    face_->setParent(this);
    connect(face_, &QAbstractButton::clicked, this, [this] {
        if (actions_.open)
            actions_.open();
    });
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int NoteCard::heightForWidth(int width) const { return face_->heightForWidth(width); }

// Before the card has a width, 400 px is assumed so that the wrapped texts still yield a usable
// height.
QSize NoteCard::sizeHint() const {
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

void NoteCard::resizeEvent(QResizeEvent *) { placeFace(); }

void NoteCard::askToDelete() {
    if (actions_.deleteByButton)
        actions_.deleteByButton();
}

void NoteCard::placeFace() {
    face_->setGeometry(offset_, 0, width(), height());
    strip_->setGeometry(rect());
    // Centred in the 56 px before the last 16.
    bin_->setGeometry(width() - 72 + (56 - 26) / 2, (height() - 26) / 2, 26, 26);
    strip_->setVisible(offset_ < 0);
}

// Takes the whole distance since the press, not a step. It is limited to between one card width to
// the left and 0: on a 400 px card, -500 becomes -400 and 30 becomes 0.
void NoteCard::dragBy(int dx) {
    if (settling_)
        return;
    // A slide still running would overwrite the dragged offset on its next tick.
    if (slide_)
        slide_->stop();
    offset_ = std::clamp(dx, -width(), 0);
    placeFace();
}

void NoteCard::release(int dx) {
    if (settling_)
        return;
    dragBy(dx);
    // On a 400 px card the threshold is 140 px, so a pull of 120 slides back and one of 150 asks
    // for deletion. Without a swipe action the face always returns.
    if (-offset_ < width() * kSwipeCommit || !actions_.deleteBySwipe) {
        slideTo(0);
        return;
    }
    // Set before the callback runs, since the answer may come at once. Until it comes, dragBy and
    // release do nothing, so the callback must be answered exactly once.
    settling_ = true;
    slideTo(-width());
    // The answer may arrive after the card has been destroyed, for example by a reload of the
    // list; the guarded pointer is then null.
    QPointer<NoteCard> self = this;
    actions_.deleteBySwipe([self](bool deleted) {
        if (!self)
            return;
        self->settling_ = false;
        // A deleted note leaves with the next reload; a kept one comes back.
        if (!deleted)
            self->slideTo(0);
    });
}

void NoteCard::slideTo(int offset) {
    if (!slide_) {
        slide_ = new QVariantAnimation(this);
        slide_->setDuration(160);
        slide_->setEasingCurve(QEasingCurve::OutCubic);
        connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            offset_ = v.toInt();
            placeFace();
        });
    }
    // Starting an animation that is already running has no effect, so it is stopped first. The new
    // slide begins at the current offset, and the face does not jump when one slide replaces
    // another.
    slide_->stop();
    slide_->setStartValue(offset_);
    slide_->setEndValue(offset);
    slide_->start();
}

} // namespace qalbenta
