#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace qalbenta::shots {

class Director;

// A named route from the bare dashboard to one screen, sheet or dialog.
struct Scene {
    QString name;
    QString what;
    // Taken with an account signed in (and its notes stored).
    bool signedIn = false;
    std::function<bool(Director &)> go;
};

[[nodiscard]] const std::vector<Scene> &scenes();

} // namespace qalbenta::shots
