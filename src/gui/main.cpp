#include <QApplication>

#include "app/main_window.h"
#include "windows/schematic_host.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    drimo::gui::MainWindow window;
    drimo::gui::SchematicHost schematics(window.childArea());
    window.show();
    // Until the start window exists, the program opens straight into the system window.
    schematics.openSystemWindow();
    return app.exec();
}
