#pragma once

#include <QLineEdit>

namespace qalbenta::ui {

class IconButton;

// The one search field: a QLineEdit, so editing, selection and the screen
// reader come from Qt, painted as a rounded field with a magnifier and a
// clear button. Its placeholder is its accessible name.
class SearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit SearchField(const QString &placeholder, QWidget *parent = nullptr);
    // For a search that trims its text: blanks alone offer no clear button.
    void setIgnoresBlanks(bool ignores);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTheme();
    void showClear();

    IconButton *clear_;
    bool ignoresBlanks_ = false;
};

} // namespace qalbenta::ui
