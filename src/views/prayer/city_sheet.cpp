/*
 * Lets the user pick a prayer city from a searchable list or hand the choice to location
 * detection. Each change of the search text runs search, which copies the provider's current
 * choice, refills hits_ with indices into the city table and resets the list's count; the list's
 * factory then turns a position in hits_ into a painted row. Choosing a city starts the provider's
 * coroutine and closes the sheet, while the detection tile closes the sheet first and then calls
 * the function it was given. The free function at the end wraps the content so that it takes a
 * share of the window.
 */
#include "views/prayer/city_sheet.h"

#include "core/utils/launch.h"
#include "data/city_table.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/search_field.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "ui/virtual_list.h"
#include "views/prayer/prayer_texts.h"

#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qalbenta {

using namespace ui;

namespace {

// Shares of the window's height: in a window 1000 high the sheet opens at 700 and drags between
// 500 and 900.
constexpr double kOpenFraction = 0.7;
constexpr double kMinFraction = 0.5;
constexpr double kMaxFraction = 0.9;
constexpr int kMinHeight = 240;

// The text broken at word ends into at most maxLines lines, the last cut
// with an ellipsis when the text runs on.
QStringList wrapped(const QString &text, const QFont &font, int width, int maxLines) {
    const QFontMetrics fm(font);
    QStringList lines;
    QString rest = text;
    // One line is held back for the elided rest, so maxLines of 2 allows a single break here. A
    // text that already fits skips the loop and comes back as one line.
    while (!rest.isEmpty() && lines.size() < maxLines - 1 && fm.horizontalAdvance(rest) > width) {
        int cut = -1;
        for (int i = rest.indexOf(QLatin1Char(' ')); i > 0; i = rest.indexOf(QLatin1Char(' '), i + 1)) {
            if (fm.horizontalAdvance(rest.left(i)) > width)
                break;
            // Remembers the last space whose preceding text fits. With room for 8 equal
            // characters, "aaa bbb ccc" sets cut to 3, then 7; no further space is found, so the
            // lines become "aaa bbb" and "ccc".
            cut = i;
        }
        // The first word alone is too wide, or there is no space at all: stop breaking and let the
        // elision below shorten the rest.
        if (cut < 0)
            break;
        lines.append(rest.left(cut));
        // The space at the break is dropped, so the next line does not start with it.
        rest = rest.mid(cut + 1);
    }
    lines.append(fm.elidedText(rest, Qt::ElideRight, width));
    return lines;
}

} // namespace

CityChoice::CityChoice(Look look, const QString &title, const QString &subtitle, bool selected, QWidget *parent)
    : Toggle(QAccessible::RadioButton, parent), look_(look), subtitle_(subtitle) {
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setChecked(selected);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CityChoice::setSelected(bool selected) {
    setChecked(selected);
}

QSize CityChoice::sizeHint() const {
    // The detection tile is taller to leave room for a second subtitle line. The vertical size
    // policy is Fixed, so a layout keeps to this height.
    return {320, look_ == Look::Detection ? 72 : 62};
}

void CityChoice::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &c = colors();
    paintRowStates(p, *this, 12);

    // x is the left edge of whatever is painted next; each branch moves it past its icon, and the
    // texts below start there.
    int x = space::m;
    if (look_ == Look::Detection) {
        const QRectF badge(x, (height() - 44) / 2.0, 44, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(c.tint);
        p.drawEllipse(badge);
        p.setFont(iconFont(24));
        p.setPen(c.primaryText);
        p.drawText(badge, Qt::AlignCenter, glyph(Icon::CrosshairsGps));
        x += 44 + space::m;
    } else {
        p.setFont(iconFont(22));
        p.setPen(isChecked() ? c.primaryText : c.textMuted);
        p.drawText(QRect(x, 0, 28, height()), Qt::AlignCenter, glyph(Icon::City));
        x += 28 + space::m;
        // The hair line between rows starts under the text.
        p.fillRect(QRect(x, height() - 1, width() - x - space::s, 1), c.border);
    }

    // Room for the check mark is taken from the text only while the row is checked. The text then
    // ends space::s before the mark, which itself stands space::m from the right edge.
    const int checkWidth = isChecked() ? 28 + space::s : 0;
    const int textWidth = width() - x - checkWidth - space::m;
    const QFont titleFont = typeface(Type::Title);
    const QFont subtitleFont = typeface(Type::Caption);
    const QFontMetrics tm(titleFont);
    const QFontMetrics sm(subtitleFont);
    // The detection tile's subtitle names the fallback city: it wraps onto a
    // second line rather than cut that name.
    const QStringList subtitle = look_ == Look::Detection ? wrapped(subtitle_, subtitleFont, textWidth, 2)
                                                          : QStringList{sm.elidedText(subtitle_, Qt::ElideRight, textWidth)};
    // Title, a gap of 2 and the subtitle lines are centred as one block. With a title 20 high and
    // two captions of 15, the block is 52 and starts at 10 in a row of 72.
    const int block = tm.height() + 2 + sm.height() * static_cast<int>(subtitle.size());
    const int top = (height() - block) / 2;
    p.setFont(titleFont);
    p.setPen(isChecked() ? c.primaryText : c.text);
    p.drawText(QRect(x, top, textWidth, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tm.elidedText(text(), Qt::ElideRight, textWidth));
    p.setFont(subtitleFont);
    p.setPen(c.textMuted);
    for (int i = 0; i < subtitle.size(); ++i)
        p.drawText(QRect(x, top + tm.height() + 2 + i * sm.height(), textWidth, sm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, subtitle[i]);
    if (isChecked()) {
        p.setFont(iconFont(24));
        p.setPen(c.primaryText);
        p.drawText(QRect(width() - 28 - space::m, 0, 28, height()), Qt::AlignCenter, glyph(Icon::CheckCircle));
    }
}

CitySheet::CitySheet(PrayerProvider &prayer, std::function<void()> detect, QWidget *parent)
    : QWidget(parent), prayer_(prayer), detect_(std::move(detect)) {
    setAccessibleName(QStringLiteral("Pilih Kota di Indonesia & Kota Suci"));

    auto *title = new Text(QStringLiteral("Pilih Kota di Indonesia & Kota Suci"), Type::Headline);
    title->setMaxLines(2);
    field_ = new SearchField(QStringLiteral("Cari kota atau provinsi..."));
    detection_ = new CityChoice(CityChoice::Look::Detection, QStringLiteral("Deteksi Lokasi Otomatis (GPS / Seluler)"),
                                QStringLiteral("Mengikuti lokasi aktif perangkat atau default DKI Jakarta"), false);
    list_ = new VirtualList;
    list_->setMargins(0, 0);
    list_->setRowSpacing(0);
    // A keystroke builds only what shows, and a little more.
    list_->setLookAhead(240);
    list_->setMinimumHeight(0);
    list_->setFactory([this](int i) -> QWidget * {
        // i counts matches, row counts cities. The click handler keeps row, because hits_ is
        // replaced by the next search while the index into the city table still names the same
        // city.
        const int row = hits_[static_cast<size_t>(i)];
        const CityLocation &city = IslamicCities::cities()[static_cast<size_t>(row)];
        auto *choice = new CityChoice(CityChoice::Look::City, city.name, PrayerTexts::citySubtitle(city),
                                      !usingGps_ && city.name == selectedName_);
        connect(choice, &QAbstractButton::clicked, this, [this, row] {
            launch(prayer_.selectCity(IslamicCities::cities()[static_cast<size_t>(row)]), "Error choosing city:");
            close();
        });
        return choice;
    });
    empty_ = new Text(QStringLiteral("Tidak ada kota yang cocok."), Type::Body);
    empty_->setColorRole(&Palette::textMuted);
    empty_->setAlignment(Qt::AlignHCenter);

    // The layout sits one level down: a layout of its own would answer the
    // sheet's height question in place of heightForWidth.
    body_ = new QWidget(this);
    auto *layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::m);
    layout->addWidget(title);
    layout->addWidget(field_);
    layout->addWidget(detection_);
    layout->addWidget(new Divider);
    layout->addWidget(empty_);
    layout->addWidget(list_, 1);

    connect(field_, &QLineEdit::textChanged, this, &CitySheet::search);
    connect(detection_, &QAbstractButton::clicked, this, [this] {
        // Copied before closing, since detect_ belongs to this sheet and must not be needed once
        // the sheet may be gone. After close() nothing here touches a member.
        const auto run = detect_;
        close();
        if (run)
            run();
    });
    // The first fill comes last because search uses field-independent parts built above: the
    // detection tile, the empty text and the list.
    search(QString());
}

void CitySheet::search(const QString &query) {
    // Name, GPS flag and hits_ must be up to date before setCount, as the factory reads all three
    // when it builds rows. While GPS is in use the tile is marked and no city row is, even the one
    // with the selected name.
    selectedName_ = prayer_.selectedCity().name;
    usingGps_ = prayer_.isUsingGps();
    detection_->setSelected(usingGps_);
    hits_ = PrayerTexts::filterCities(query);
    empty_->setVisible(hits_.empty());
    list_->verticalScrollBar()->setValue(0);
    list_->setCount(static_cast<int>(hits_.size()));
}

void CitySheet::close() {
    // Walks up from the content to the Sheet that encloses it, because the layer stack closes that
    // widget and not its content. Without a stack or an enclosing Sheet this does nothing.
    LayerStack *stack = LayerStack::of(this);
    for (QWidget *w = parentWidget(); stack && w; w = w->parentWidget()) {
        if (qobject_cast<Sheet *>(w)) {
            stack->close(w);
            return;
        }
    }
}

void CitySheet::resizeEvent(QResizeEvent *) {
    // body_ has no layout above it to size it, so it is stretched over the sheet by hand.
    body_->setGeometry(rect());
}

QWidget *citySheet(PrayerProvider &prayer, std::function<void()> detect) {
    // A share of the window: the sheet's handle, and a drag anywhere the
    // content leaves free, move it up or down within its range.
    return new WindowShareBody(new CitySheet(prayer, std::move(detect)), kOpenFraction, kMinHeight, kMinFraction,
                               kMaxFraction);
}

} // namespace qalbenta
