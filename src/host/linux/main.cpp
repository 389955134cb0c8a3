// The Linux program: a window around the engine, which runs the application
// library data/app.so from beside this program.
#include "linux/engine_library.h"
#include "linux/host_window.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv) {
    // Comes first because applicationDirPath() below needs an application object.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qalbenta"));
    QApplication::setOrganizationName(QStringLiteral("q4tz"));
    QApplication::setDesktopFileName(QStringLiteral("qalbenta"));

    const QString library = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app.so"));
    qalbenta::host::EngineLibrary engine;
    std::string error;
    if (!qalbenta::host::loadEngineLibrary(library.toStdString(), engine, error)) {
        std::fprintf(stderr, "Qalbenta: cannot start the application library %s: %s\n", qPrintable(library),
                     error.c_str());
        return 1;
    }

    // QApplication took argc by reference and has removed the options it knows, such as -style;
    // the program name at index 0 is skipped too, so "qalbenta -style fusion x" passes on only
    // "x".
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);

    // Declared after app and engine, so it is destroyed before both: it keeps a reference to
    // engine and calls through it while closing.
    qalbenta::host::HostWindow window(engine, std::move(arguments));
    if (!window.open(QStringLiteral("Qalbenta - Sahabat Zikir Pagi Petang, Doa & Alarm Ibadah"), QPoint(10, 10),
                     QSize(1280, 720))) {
        std::fprintf(stderr, "Qalbenta: the window or the engine's view could not be created\n");
        return 1;
    }
    return QApplication::exec();
}
