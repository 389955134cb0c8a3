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
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTheme();

    IconButton *clear_;
};

} // namespace qalbenta::ui
