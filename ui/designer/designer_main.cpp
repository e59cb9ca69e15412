// lirvo-designer [FILE]: the design window, opening FILE when given.

#include "designerwindow.h"
#include "fontsetup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>

#include <thread>

int main(int argc, char **argv)
{
    // The font configuration loads while the application connects to the
    // display; the window measures its labels before it is first shown.
    std::thread fonts(lirvo::ui::PrepareFontConfiguration);
    QApplication app(argc, argv);
    fonts.join();
    // QSettings finds the recent files and the window's place under these.
    QCoreApplication::setOrganizationName(QStringLiteral("Lirvo"));
    QCoreApplication::setApplicationName(QStringLiteral("lirvo-designer"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LIRVO_VERSION));
    lirvo::designer::InstallTranslations(QLocale::system());

    QCommandLineParser parser;
    parser.setApplicationDescription(lirvo::designer::DesignerWindow::programName());
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 lirvo::designer::DesignerWindow::fileArgumentHelp(),
                                 QStringLiteral("[FILE]"));
    parser.process(app);

    lirvo::designer::DesignerWindow window;
    window.show();
    const QStringList files = parser.positionalArguments();
    // A file that cannot be read says why over the new circuit, which stays.
    if (!files.isEmpty())
        window.openFile(files.first());
    return app.exec();
}
