// The program's entry: the application, its three windows in order, the
// event loop. Always ends with exit code 0.

#include "appshell.h"
#include "fontsetup.h"

#include <QApplication>

#include <thread>

int main(int argc, char *argv[])
{
    using namespace lirvo::ui;

    // The font configuration loads while the application connects to the
    // display; both are done before the first window is built.
    std::thread fonts(PrepareFontConfiguration);
    QApplication app(argc, argv);
    fonts.join();
    InitializeApplication(QString::fromLocal8Bit(argc > 0 ? argv[0] : ""));
    try {
        CreateForms();
        ShowMainForm(TShowState::Normal);
        QApplication::exec();
    } catch (...) {
        // Only failures outside every handler reach here: building a window,
        // say. They are reported, and the program ends.
        ReportCurrentException();
    }
    return 0;
}
