#pragma once
// lirvo-designer's command line: [CIRCUIT] opens the window on a circuit file;
//   --export-pdf OUT.pdf [--export-csv OUT.csv] [--units si|ip] [--lang ru|en] CIRCUIT
// writes the report and the candidate tables the File menu exports, and ends
// without a window. CIRCUIT may be a plant file (plantfile.h): its report is
// the plant's PDF, and it has no CSV.
//
// A program that only writes files, or only prints its help or version, has
// no use for a display: main() asks RunsWithoutWindow() before it makes the
// QApplication and takes Qt's offscreen platform when the answer is yes, so
// it runs on a server or in a build with no X or Wayland at all.

#include "units.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace lirvo::designer {

// True when the arguments name an option that never opens the window: an
// export, its units or language, the help or the version. Reads argv as the
// system gave it, before QApplication takes its own options out.
bool RunsWithoutWindow(int argc, const char *const *argv);

// True on a system of X11 or Wayland where neither has a display to offer
// and no platform was chosen (QT_QPA_PLATFORM, -platform): a window could not
// open there, but a report can be written, or a bad option told, offscreen.
bool HasNoDisplay(int argc, const char *const *argv);

struct CommandLine {
    QString circuit;                   // the circuit file, or empty for a new circuit
    QString pdf, csv;                  // the reports to write; both empty: the window
    units::System units = units::System::SI;
    std::optional<QLocale> language;   // the report's when --lang was given, else the system's

    bool exports() const { return !pdf.isEmpty() || !csv.isEmpty(); }
};

class CommandLineParser {
    Q_DECLARE_TR_FUNCTIONS(lirvo::designer::CommandLineParser)

public:
    // Reads QCoreApplication::arguments(). --help and --version print and end
    // the program, as QCommandLineParser does; a bad option or combination
    // comes back as nothing, with the reason (naming the option and what it
    // admits) in `error`.
    static std::optional<CommandLine> parse(QString *error);
    // Why the window cannot open where HasNoDisplay().
    static QString noDisplay();
};

// Reads the circuit, designs it and writes the reports `command` names,
// each through a temporary file renamed into place. 0 when every report was
// written; 1 with every fault on `err`, located as the window's Open shows it,
// and no report touched when the circuit could not be read or designed.
int ExportReports(const CommandLine &command, std::FILE *err);

} // namespace lirvo::designer
