#include "main/active_alarm_banner.h"

#include "core/utils/launch.h"
#include "providers/alarm_provider.h"
#include "ui/binding.h"
#include "ui/brand_card.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/link_button.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "views/alarms/alarm_texts.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QTextLayout>

#include <cmath>


namespace qalbenta {

using namespace ui;

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);

// "🕌 Waktunya <title> (<time>)" on one line: where the row is too narrow the
// title is cut, never the time.
class Headline : public Text {
public:
    Headline() : Text({}, Type::Title) {
        setColor(kWhite);
        setMaxLines(1);
    }
    void setParts(const QString &lead, const QString &title, const QString &tail) {
        lead_ = lead;
        title_ = title;
        tail_ = tail;
        fit();
    }

    // The whole headline's width, whatever cut shows now, so that the row
    // shares its room as it would for the whole text.
    [[nodiscard]] QSize sizeHint() const override {
        return {static_cast<int>(std::ceil(advance(lead_ + title_ + tail_))) + 2, Text::sizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent *event) override {
        Text::resizeEvent(event);
        fit();
    }

private:
    // Measured as the text lays itself out, fallback faces (the emoji) included.
    static double advance(const QString &s) {
        QTextLayout layout(s, typeface(Type::Title));
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
        return line.naturalTextWidth();
    }
    // The width the text itself asks for, fallback faces (the emoji) as it lays them out.
    int measured(const QString &s) {
        setText(s);
        return Text::sizeHint().width();
    }
    void fit() {
        const QString shown = text();
        QString s = lead_ + title_ + tail_;
        if (measured(s) > width()) {
            // The longest start of the title that fits with its ellipsis.
            qsizetype low = 0;
            qsizetype high = title_.size();
            auto cut = [&](qsizetype n) { return lead_ + title_.left(n).trimmed() + QChar(0x2026) + tail_; };
            while (low < high) {
                const qsizetype mid = (low + high + 1) / 2;
                if (measured(cut(mid)) <= width())
                    low = mid;
                else
                    high = mid - 1;
            }
            s = cut(low);
        }
        setText(s);
        if (s != shown)
            updateGeometry();
    }

    QString lead_;
    QString title_;
    QString tail_;
};

} // namespace

ActiveAlarmBanner::ActiveAlarmBanner(AlarmProvider &alarms, QWidget *parent) : QWidget(parent), alarms_(alarms) {
    setAccessibleName(QStringLiteral("Alarm Berbunyi"));
    auto *badge = (new Panel(new IconView(Icon::BellRing, 22, &Palette::onPrimary)))
                      ->fill(&Palette::onPrimary, 46)
                      ->border(&Palette::onPrimary, 1, 0)
                      ->radius(22)
                      ->padding(10);
    auto *headline = new Headline;
    auto *detail = new Text({}, Type::Caption);
    detail->setColor(withAlpha(kWhite, 225));
    detail->setMaxLines(2);
    auto *stop = new Button(QStringLiteral("Matikan"), Icon::Stop);
    stop->setTone({&Palette::danger, &Palette::onPrimary});
    stop->setCompact(true);
    // As wide as its label: the alarm's own text takes the rest of the row.
    stop->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The small "⏰ Tunda 5m" under the stop button.
    auto *snooze = new LinkButton(QStringLiteral("⏰ Tunda 5m"), Type::Caption, kWhite);

    auto *face = new GradientCard(contentColumn(Row{aligned(badge, Qt::AlignVCenter),
                                                    aligned(stretch(Column{headline, detail}.spacing(2)),
                                                            Qt::AlignVCenter),
                                                    aligned(Column{stop, aligned(snooze, Qt::AlignHCenter)}.spacing(2),
                                                            Qt::AlignVCenter)}
                                                    .spacing(space::m)
                                                    .margins(space::l, space::m),
                                                960),
                                  0, 0, 125);
    face->deepenAcross(135);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(face);

    connect(stop, &QAbstractButton::clicked, this, [this] { launch(alarms_.stopSoundTest(), "Error stopping alarm:"); });
    connect(snooze, &QAbstractButton::clicked, this, [this] {
        // The snooze is stored before the task's first wait.
        const int failures = alarms_.storeFailures();
        launch(alarms_.snoozeActiveAlarm(), "Error snoozing alarm:");
        if (alarms_.storeFailures() == failures)
            showSnackBar(this, QStringLiteral("Pengingat ditunda 5 menit."), 2000);
        else
            showSnackBar(this, AlarmTexts::snoozeNotSavedSnack(), 4000, LayerStack::SnackBarTone::Error);
    });
    auto apply = [this, headline, detail](QWidget *) {
        const auto &alarm = alarms_.activeAlarm();
        setVisible(alarm.has_value());
        if (!alarm)
            return;
        headline->setParts(QStringLiteral("🕌 Waktunya "), alarm->title,
                           QStringLiteral(" (%1)").arg(alarms_.activeAlarmTime()));
        detail->setText(QStringLiteral("Memutar: %1 • %2").arg(alarmSoundLabel(alarm->sound), alarm->description));
    };
    apply(this);
    onChange(this, &alarms_, apply);
}

} // namespace qalbenta
