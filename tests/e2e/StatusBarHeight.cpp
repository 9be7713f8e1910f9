// Prints the height of a main window's status bar on this display, with the style and fonts the
// program gets: end-to-end scripts find the main window's client area from the window's bottom
// edge, which the status bar lies under.
#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    std::printf("%d\n", window.statusBar()->sizeHint().height());
    return 0;
}
