#pragma once

#include "providers/zikir_provider.h"
#include "ui/controls.h"
#include "ui/surface.h"
#include "ui/text.h"

namespace qalbenta {

class CounterCircle;

// The focus counter: the active dhikr with one large tap target. Space
// counts, as does a click anywhere on the circle.
class ZikirCounterDialog : public ui::Surface {
    Q_OBJECT
public:
    explicit ZikirCounterDialog(ZikirProvider &zikir, QWidget *parent = nullptr);

private:
    void refresh();

    ZikirProvider &zikir_;
    QWidget *empty_;
    QWidget *body_;
    ui::Text *title_;
    ui::ProgressBar *progress_;
    ui::Text *arabic_;
    ui::Text *latin_;
    ui::Text *translation_;
    CounterCircle *circle_;
    ui::Button *previous_;
    ui::Text *position_;
    ui::Button *next_;
};

} // namespace qalbenta
