#pragma once

#include <QString>

namespace qalbenta {

// The per-user folders the program keeps its files in. Nothing lives in the
// working folder, so starting the program from elsewhere finds the same data.
struct Paths {
    // <per-user data folder>/q4tz/Qalbenta, created when missing.
    static QString dataDir();
    // dataDir()/databases: the folder of the local database.
    static QString databasesDir();
    // dataDir()/preferences.json.
    static QString preferencesFile();
    // The user's documents folder.
    static QString documentsDir();
    static QString tempDir();
};

} // namespace qalbenta
