#pragma once

#include <QObject>

namespace qalbenta {

// Whether the desktop prefers dark, and when that changes. QALBENTA_THEME
// ("light" or "dark") fixes it.
class ColorScheme : public QObject {
    Q_OBJECT
public:
    explicit ColorScheme(QObject *parent = nullptr);
    [[nodiscard]] bool isDark() const { return dark_; }

signals:
    void changed();

private:
    void set(bool dark);
    // Asks the desktop, and arranges to hear of changes.
    void follow();
    bool dark_ = false;
    friend class ColorSchemeListener;
};

} // namespace qalbenta
