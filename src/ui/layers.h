#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace qalbenta::ui {

// The one stack of layers over the root: pages, sheets, dialogs and snack
// bars. Escape closes the top layer; Tab stays inside it.
class LayerStack : public QWidget {
    Q_OBJECT
public:
    explicit LayerStack(QWidget *base, QWidget *parent = nullptr);
    ~LayerStack() override;

    enum class Kind { Page, Sheet, Dialog };
    // Takes ownership; the layer closes when the widget is destroyed.
    void push(QWidget *content, Kind kind);
    // Closes the top layer; false when only the base is left.
    bool pop();
    void close(QWidget *content);
    // A layer that is not dismissible closes only through its own controls
    // (or close/pop): a tap outside it and Escape leave it open, and Escape
    // is handed to it as escapeHeld.
    void setDismissible(QWidget *content, bool dismissible);
    [[nodiscard]] bool isDismissible(const QWidget *content) const;
    [[nodiscard]] int depth() const { return static_cast<int>(layers_.size()); }
    [[nodiscard]] QWidget *top() const;

    // A short message at the bottom for the given time; a confirmation of
    // the user's own action may stand on the brand green, a refusal on red.
    enum class SnackBarTone { Neutral, Brand, Error };
    void showSnackBar(const QString &message, int milliseconds, SnackBarTone tone = SnackBarTone::Neutral);
    [[nodiscard]] QString snackBarText() const;
    // Takes the snack bar away early if it still says this, as when what it
    // announced has finished.
    void dismissSnackBar(const QString &message);

    // A control that floats over its page (not in a layout): snack bars
    // rise above it while it shows, as they rise above an open sheet.
    static void keepClearOfSnackBars(QWidget *floating);

    // The stack that holds a widget.
    static LayerStack *of(const QWidget *widget);

signals:
    // Escape reached a top layer that is not dismissible.
    void escapeHeld(QWidget *content);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Layer {
        QPointer<QWidget> frame;
        QPointer<QWidget> content;
        Kind kind;
        bool dismissible = true;
        // What had the focus when it opened, which gets it back at close.
        QPointer<QWidget> opener;
    };
    void layoutLayers();
    void placeSnackBar();
    void focusTop();

    QWidget *base_;
    std::vector<Layer> layers_;
    QPointer<QWidget> snackBar_;
};

} // namespace qalbenta::ui
