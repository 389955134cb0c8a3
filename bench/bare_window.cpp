// The yardstick for the start-up, memory and idle figures: a bare Qt Widgets
// window with one label, as large as the program's own window.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Assalamu'alaikum")));
    window.resize(1280, 720);
    window.show();
    return QApplication::exec();
}
