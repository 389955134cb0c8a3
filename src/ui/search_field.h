#pragma once

#include "ui/text_field.h"

namespace qalbenta::ui {

class IconButton;

// The one search field: the kit's text field with a magnifier at the start
// and a clear button at the end. Its placeholder is its accessible name.
class SearchField : public TextField {
    Q_OBJECT
public:
    explicit SearchField(const QString &placeholder, QWidget *parent = nullptr);
    // For a search that trims its text: blanks alone offer no clear button.
    void setIgnoresBlanks(bool ignores);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showClear();

    IconButton *clear_;
    bool ignoresBlanks_ = false;
};

} // namespace qalbenta::ui
