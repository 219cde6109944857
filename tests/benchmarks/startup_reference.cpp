// The reference of the start-up benchmark: a bare Qt main window, shown,
// until its event loop first has nothing to do; then a line on stdout.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
        std::fputs("idle\n", stdout);
        std::fflush(stdout);
        _exit(0);
    });
    return app.exec();
}
