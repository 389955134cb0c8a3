/*
 * Shows the active dhikr on a page of its own, with a large painted circle as the count button.
 * Clicks only ask the provider to count, reset or move to another index; they set no text
 * themselves. The provider's change notice then leads to refresh, which reads the active record
 * again and fills each widget from it. Without an active record the page swaps its body for a
 * short notice. The circle keeps copies of the numbers it paints, so it repaints without reading
 * the record.
 */
#include "views/zikir/zikir_counter_dialog.h"

#include "views/zikir/zikir_actions.h"
#include "ui/binding.h"
#include "ui/layers.h"
#include "ui/layout.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollArea>

#include <QBoxLayout>

#include <algorithm>

namespace qalbenta {

using namespace ui;

// The big circle: a ring of the record's progress, the count and a caption.
class CounterCircle : public QAbstractButton {
public:
    CounterCircle() {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setMinimumSize(200, 200);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void set(int count, int target, double progress, bool complete) {
        // The starting count_ of -1 lets the first real count through; after that a refresh that
        // changes none of these values costs no repaint.
        if (count == count_ && target == target_ && complete == complete_)
            return;
        count_ = count;
        target_ = target;
        progress_ = progress;
        complete_ = complete;
        setAccessibleName(complete ? QStringLiteral("Alhamdulillah Selesai") : QStringLiteral("Ketuk untuk Menghitung"));
        setAccessibleDescription(QStringLiteral("%1 / %2x").arg(count).arg(target));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Palette &pal = colors();
        // Leaves 8 pixels on each side of the circle, enough for the focus outline, which reaches
        // 5 pixels out plus half of its 3-pixel pen. A 200 by 200 widget gives a diameter of 184.
        const double d = std::min(width(), height()) - 16.0;
        const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
        const QColor fill = complete_ ? pal.primary.lighter(pal.dark ? 115 : 150) : pal.primary;
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(pal.shadow, 60));
        p.drawEllipse(circle.translated(0, 4));
        p.setBrush(isDown() ? fill.darker(112) : fill);
        p.drawEllipse(circle);
        // The ring, its pens and the texts below are all fractions of d, so the drawing keeps its
        // proportions at each size. At d = 184 the ring lies about 12.9 pixels inside the edge.
        const QRectF ring = circle.adjusted(d * 0.07, d * 0.07, -d * 0.07, -d * 0.07);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(QColor(0xFF, 0xFF, 0xFF), 40), d * 0.035));
        p.drawEllipse(ring);
        p.setPen(QPen(QColor(0xF1, 0xD7, 0x79), d * 0.035, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // Starting at 90 * 16 puts the arc's start at the top, and the negative span runs it
        // clockwise: progress 0.25 gives -1440, a quarter turn.
        p.drawArc(ring, 90 * 16, -static_cast<int>(360 * 16 * progress_));
        if (showsFocus(this)) {
            p.setPen(QPen(pal.secondary, 3));
            p.drawEllipse(circle.adjusted(-5, -5, 5, 5));
        }
        QFont big = typeface(Type::Display);
        big.setPixelSize(static_cast<int>(d * 0.24));
        p.setFont(big);
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        p.drawText(QRectF(circle.left(), circle.top() + d * 0.22, d, d * 0.32), Qt::AlignCenter, QString::number(count_));
        QFont mid = typeface(Type::Title);
        mid.setPixelSize(static_cast<int>(d * 0.075));
        p.setFont(mid);
        p.drawText(QRectF(circle.left(), circle.top() + d * 0.54, d, d * 0.1), Qt::AlignCenter,
                   QStringLiteral("/ %1x").arg(target_));
        const QString hint =
            complete_ ? QStringLiteral("Alhamdulillah Selesai") : QStringLiteral("Ketuk untuk Menghitung");
        QFont small = typeface(Type::Label);
        small.setPixelSize(static_cast<int>(d * 0.06));
        // The line must stay clear of the ring, which is narrower this low.
        const double room = d * 0.6;
        const int advance = QFontMetrics(small).horizontalAdvance(hint);
        // Scales the font by the ratio of room to width. At d = 184 the font starts at 11 pixels
        // and room is 110.4; a hint 138 wide gets 8.8, cut to 8. The lower bound of 1 is there
        // because setPixelSize does not accept zero.
        if (advance > room)
            small.setPixelSize(std::max(1, static_cast<int>(small.pixelSize() * room / advance)));
        p.setFont(small);
        p.setPen(complete_ ? QColor(0xF1, 0xD7, 0x79) : withAlpha(QColor(0xFF, 0xFF, 0xFF), 220));
        p.drawText(QRectF(circle.left(), circle.top() + d * 0.66, d, d * 0.1), Qt::AlignCenter, hint);
    }

private:
    int count_ = -1;
    int target_ = 0;
    double progress_ = 0;
    bool complete_ = false;
};

// The provider is kept by reference and must outlive the page.
ZikirCounterDialog::ZikirCounterDialog(ZikirProvider &zikir, QWidget *parent)
    : Surface(&Palette::background, parent), zikir_(zikir) {
    setAccessibleName(QStringLiteral("Mode Tasbih Fokus"));
    auto *back = new IconButton(Icon::ArrowLeft, QStringLiteral("Kembali"));
    title_ = new Text({}, Type::Headline);
    title_->setMaxLines(1);
    title_->setAlignment(Qt::AlignHCenter);
    auto *reset = new IconButton(Icon::Refresh, QStringLiteral("Reset Hitungan"));
    progress_ = new ProgressBar(4);

    arabic_ = new Text;
    arabic_->setAlignment(Qt::AlignHCenter);
    latin_ = new Text({}, Type::Body);
    latin_->setItalic(true);
    latin_->setAlignment(Qt::AlignHCenter);
    latin_->setColorRole(&Palette::primaryText);
    translation_ = new Text({}, Type::Body);
    translation_->setAlignment(Qt::AlignHCenter);
    translation_->setColorRole(&Palette::textMuted);
    auto *texts = new QScrollArea;
    texts->setFrameShape(QFrame::NoFrame);
    texts->setWidgetResizable(true);
    texts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    texts->setVerticalScrollBar(new ScrollBar);
    texts->viewport()->setAutoFillBackground(false);
    texts->setWidget(contentColumn(Column{arabic_, latin_, translation_}.spacing(space::m).margins(space::xl, space::m)));
    // Has to come after setWidget, which turns the widget's background filling on; otherwise it
    // would cover the page's own background.
    texts->widget()->setAutoFillBackground(false);

    circle_ = new CounterCircle;
    previous_ = new Button(QStringLiteral("Sebelumnya"), Icon::ArrowLeft, Button::Style::Tonal);
    position_ = new Text({}, Type::BodyStrong);
    position_->setAlignment(Qt::AlignHCenter);
    next_ = new Button(QStringLiteral("Berikutnya"), Icon::ArrowRight, Button::Style::Tonal);

    body_ = Column{Row{back, stretch(title_), reset}.margins(space::s, space::s),
                   progress_,
                   stretch(texts, 2),
                   stretch(circle_, 3),
                   contentColumn(Row{previous_, aligned(stretch(position_), Qt::AlignVCenter), next_}.margins(space::l, space::m), 560)}
                .spacing(space::s);
    auto *emptyText = new Text(QStringLiteral("Tidak ada bacaan terpilih."), Type::Body);
    emptyText->setAlignment(Qt::AlignCenter);
    empty_ = Column{flex(), emptyText, flex()};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body_);
    layout->addWidget(empty_);

    connect(back, &QAbstractButton::clicked, this, [this] {
        // The page does not delete itself: the stack that holds it closes it. Outside a stack the
        // click does nothing.
        if (auto *stack = LayerStack::of(this))
            stack->close(this);
    });
    // The task is dropped here. runZikirStore holds this page through a QPointer, so the page may
    // be closed while the count is still being stored.
    connect(reset, &QAbstractButton::clicked, this, [this] { runZikirStore(this, zikir_.resetActiveCounter()); });
    connect(circle_, &QAbstractButton::clicked, this,
            [this] { runZikirStore(this, zikir_.incrementActiveCounter()); });
    // No range check is made here or for the next button; refresh keeps each one disabled at its
    // end of the list.
    connect(previous_, &QAbstractButton::clicked, this,
            [this] { zikir_.setActiveZikirIndex(zikir_.activeZikirIndex() - 1); });
    connect(next_, &QAbstractButton::clicked, this, [this] { zikir_.setActiveZikirIndex(zikir_.activeZikirIndex() + 1); });
    onChange(this, &zikir_, [](ZikirCounterDialog *page) { page->refresh(); });
    refresh();
    // Focus given to the page lands on the circle, which as a QAbstractButton is pressed with
    // Space, so counting by keyboard needs no Tab first.
    setFocusProxy(circle_);
}

void ZikirCounterDialog::refresh() {
    const ZikirModel *active = zikir_.activeZikir();
    body_->setVisible(active);
    empty_->setVisible(!active);
    // The texts keep their last values at this point, which does not show because body_ is already
    // hidden.
    if (!active)
        return;
    title_->setText(active->title());
    // This bar takes its value from the provider, while the ring in the circle takes the progress
    // of the active record alone.
    progress_->setValue(zikir_.completionProgress());
    arabic_->setArabicStyle(AppThemes::arabicStyle(zikir_.arabicFontSize()));
    arabic_->setText(active->arabic());
    latin_->setText(active->latin());
    // A hidden text takes no room in the column, so an empty transliteration leaves no double gap.
    latin_->setVisible(!active->latin().isEmpty());
    translation_->setText(active->translation());
    circle_->set(active->currentCount(), active->targetCount(), active->progress(), active->isComplete());
    const int index = zikir_.activeZikirIndex();
    const int length = static_cast<int>(zikir_.currentList().size());
    // The index counts from 0. With 3 records and index 2 this reads "3 dari 3", previous_ is
    // enabled and next_ is not.
    position_->setText(QStringLiteral("%1 dari %2").arg(index + 1).arg(length));
    previous_->setEnabled(index >= 1);
    next_->setEnabled(index < length - 1);
}

} // namespace qalbenta
