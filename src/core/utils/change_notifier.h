#pragma once

#include "platform/lifetime.h"

#include <QObject>

namespace qalbenta {

// A state object: it holds a feature's data and announces every change.
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();

protected:
    void notifyListeners() { emit changed(); }
    [[nodiscard]] LifeToken alive() const { return lifetime_.token(); }

private:
    Lifetime lifetime_;
};

} // namespace qalbenta
