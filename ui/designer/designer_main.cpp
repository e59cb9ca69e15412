// lirvo-designer [CIRCUIT]: the design window, opening CIRCUIT when given.
// lirvo-designer --export-pdf OUT.pdf [--export-csv OUT.csv] CIRCUIT: the
// reports of CIRCUIT, written without a window (commandline.h).

#include "commandline.h"
#include "designerwindow.h"
#include "fontsetup.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <thread>

int main(int argc, char **argv)
{
    // Reports, help and the version are written on Qt's offscreen platform:
    // they need no display, and must work where there is none. Where there
    // is none, a bad option, or the window asked for, is told offscreen too,
    // rather than lost in the failure of a platform plugin.
    const bool noDisplay = lirvo::designer::HasNoDisplay(argc, argv);
    if (noDisplay || lirvo::designer::RunsWithoutWindow(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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

    QString error;
    const std::optional<lirvo::designer::CommandLine> command = lirvo::designer::CommandLineParser::parse(&error);
    if (!command) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(error));
        return 1;
    }
    if (command->exports())
        return lirvo::designer::ExportReports(*command, stderr);
    if (noDisplay) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(lirvo::designer::CommandLineParser::noDisplay()));
        return 1;
    }

    lirvo::designer::DesignerWindow window;
    window.show();
    // A file that cannot be read says why over the new circuit, which stays.
    if (!command->circuit.isEmpty())
        window.openFile(command->circuit);
    return app.exec();
}
