#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace qalbenta {
class MainNavigationShell;
namespace ui {
class LayerStack;
}
} // namespace qalbenta

namespace qalbenta::shots {

// Drives the real window the way a person would: taps controls found by
// their accessible names on the top layer, and waits for what they open.
// Every wait is bounded; a step that cannot be taken says so on stderr and
// gives false, so a scene that went wrong is never saved as if it had not.
class Director {
public:
    Director(QWidget *window, ui::LayerStack *stack, MainNavigationShell *shell);

    // The open layer on top, or the shell when none is open.
    [[nodiscard]] QWidget *top() const;
    [[nodiscard]] int depth() const;
    [[nodiscard]] QWidget *window() const { return window_; }

    // The first visible widget named so on the top layer (or under scope).
    [[nodiscard]] QWidget *find(const QString &name, QWidget *scope = nullptr) const;
    // Waits until it appears.
    QWidget *waitFor(const QString &name, int timeoutMs = 8000, QWidget *scope = nullptr);
    // Waits until any visible widget under the top layer carries this text
    // as its accessible name's start (for names that end in a count).
    QWidget *waitForPrefix(const QString &prefix, int timeoutMs = 8000);
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 8000);

    // Brings the named control into view and clicks it.
    bool tap(const QString &name, QWidget *scope = nullptr);
    bool tapPrefix(const QString &prefix);
    // Taps a tab of the bottom bar.
    bool tab(const QString &name);
    // Taps and waits for a new layer over the current one.
    bool open(const QString &name);
    bool openPrefix(const QString &prefix);

    // Types into the named field.
    bool type(const QString &name, const QString &text);
    // Waits a bounded time for a snack bar; true either way, as a picture
    // without one still tells something.
    bool waitForSnackBar(int timeoutMs = 4000);

    // Scrolls the top layer's main scroll area to a share of its range
    // (0 top, 1 bottom), or by pixels.
    bool scrollTo(double share);
    bool scrollBy(int pixels);
    // Scrolls so the named widget stands near the top of the view.
    bool reveal(const QString &name);

    // Closes layers until only the shell is left.
    void closeAll();

    // Lets posted events, deferred deletions and queued answers run for at
    // most maxMs; the page is then laid out and painted as it stands.
    static void settle(int maxMs = 150);

    // Says what went wrong with the scene being taken.
    void fail(const QString &what) const;

private:
    QWidget *window_;
    ui::LayerStack *stack_;
    MainNavigationShell *shell_;
};

} // namespace qalbenta::shots
