#include "commandline.h"

#include "circuitfile.h"
#include "plantfile.h"
#include "design.h"
#include "designerwindow.h"
#include "designreport.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

namespace lirvo::designer {

namespace {

// The options that never open the window. Those that take a value may carry
// it after '=' as well.
constexpr const char *kNoWindow[] = {"--export-pdf", "--export-csv", "--units", "--lang",
                                     "--help",       "-h",           "--help-all", "-?",
                                     "--version",    "-v"};

void Say(std::FILE *err, const QString &message)
{
    std::fprintf(err, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
}

// Two names for one file: the same file once both exist (a link, "./", "..")
// or the same cleaned absolute path while one does not yet.
bool SameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// The locale of the chosen language: the system's own when it speaks it, so
// an English system in Britain keeps its dates, else the language's main
// country.
QLocale LanguageLocale(QLocale::Language language)
{
    const QLocale system = QLocale::system();
    return system.language() == language ? system : QLocale(language);
}

} // namespace

bool RunsWithoutWindow(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // What follows "--" is a file name, whatever it looks like.
        if (std::strcmp(arg, "--") == 0)
            return false;
        for (const char *option : kNoWindow) {
            const std::size_t n = std::strlen(option);
            if (std::strncmp(arg, option, n) == 0 && (arg[n] == '\0' || (arg[n] == '=' && option[1] == '-')))
                return true;
        }
    }
    return false;
}

bool HasNoDisplay(int argc, const char *const *argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return false;
    }
    return true;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return false;
#endif
}

QString CommandLineParser::noDisplay()
{
    return tr("There is no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set. "
              "--export-pdf and --export-csv write the reports without one.");
}

std::optional<CommandLine> CommandLineParser::parse(QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(DesignerWindow::programName());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption pdfOption(QStringLiteral("export-pdf"),
                                       tr("Write the design report of CIRCUIT to FILE as PDF and exit, "
                                          "without a window."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption csvOption(QStringLiteral("export-csv"),
                                       tr("Write the candidate tables of CIRCUIT to FILE as CSV and exit, "
                                          "without a window."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption unitsOption(QStringLiteral("units"),
                                         tr("The units of the exported report: si (the default) or ip."),
                                         QStringLiteral("si|ip"));
    const QCommandLineOption langOption(QStringLiteral("lang"),
                                        tr("The language of the exported report and of its numbers: ru or en; "
                                           "the system's by default."),
                                        QStringLiteral("ru|en"));
    parser.addOptions({pdfOption, csvOption, unitsOption, langOption});
    parser.addPositionalArgument(QStringLiteral("CIRCUIT"), DesignerWindow::fileArgumentHelp(),
                                 QStringLiteral("[CIRCUIT]"));

    if (!parser.parse(QCoreApplication::arguments())) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(help))
        parser.showHelp(0);   // ends the program
    if (parser.isSet(version))
        parser.showVersion();   // ends the program

    CommandLine command;
    for (const QCommandLineOption *option : {&pdfOption, &csvOption, &unitsOption, &langOption}) {
        if (parser.values(*option).size() > 1) {
            *error = tr("--%1 is given more than once.").arg(option->names().first());
            return std::nullopt;
        }
    }
    command.pdf = parser.value(pdfOption);
    command.csv = parser.value(csvOption);
    if (parser.isSet(pdfOption) && command.pdf.isEmpty()) {
        *error = tr("--export-pdf needs the name of the PDF file to write.");
        return std::nullopt;
    }
    if (parser.isSet(csvOption) && command.csv.isEmpty()) {
        *error = tr("--export-csv needs the name of the CSV file to write.");
        return std::nullopt;
    }
    if (parser.isSet(unitsOption)) {
        const QString units = parser.value(unitsOption);
        if (!units::parse(units.toStdString(), command.units)) {
            *error = tr("--units: '%1' is not a unit system; use si or ip.").arg(units);
            return std::nullopt;
        }
    }
    if (parser.isSet(langOption)) {
        const QString lang = parser.value(langOption);
        if (lang == QLatin1String("ru")) {
            command.language = LanguageLocale(QLocale::Russian);
        } else if (lang == QLatin1String("en")) {
            command.language = LanguageLocale(QLocale::English);
        } else {
            *error = tr("--lang: '%1' is not a language of the report; use ru or en.").arg(lang);
            return std::nullopt;
        }
    }

    const QStringList files = parser.positionalArguments();
    if (!command.exports()) {
        // Units and a language without a report to apply them to would be
        // silently ignored by the window.
        if (parser.isSet(unitsOption) || parser.isSet(langOption)) {
            *error = tr("--units and --lang choose the units and language of an exported report; "
                        "give --export-pdf or --export-csv as well.");
            return std::nullopt;
        }
        if (!files.isEmpty())
            command.circuit = files.first();
        return command;
    }
    if (files.isEmpty()) {
        *error = tr("Give the circuit file to export.");
        return std::nullopt;
    }
    if (files.size() > 1) {
        *error = tr("One circuit file is exported at a time, %1 were given.").arg(files.size());
        return std::nullopt;
    }
    command.circuit = files.first();
    for (const QString *out : {&command.pdf, &command.csv}) {
        if (!out->isEmpty() && SameFile(*out, command.circuit)) {
            *error = tr("%1 is the circuit file itself; the report would overwrite it.").arg(*out);
            return std::nullopt;
        }
    }
    if (!command.pdf.isEmpty() && !command.csv.isEmpty() && SameFile(command.pdf, command.csv)) {
        *error = tr("The PDF and the CSV cannot both be written to %1.").arg(command.pdf);
        return std::nullopt;
    }
    return command;
}

namespace {

// A plant file's report: the PDF alone, the CSV being a circuit's tables.
int ExportPlant(const CommandLine &command, std::string_view text, std::FILE *err)
{
    const QString &path = command.circuit;
    if (!command.csv.isEmpty()) {
        Say(err, CommandLineParser::tr("%1 is a plant file: its report is the PDF alone; the CSV holds a circuit's "
                                       "candidate tables.")
                     .arg(path));
        return 1;
    }
    if (text.size() > circuitfile::kMaxPlantBytes) {
        Say(err, DesignerWindow::tr("%1 is larger than %2 KiB.").arg(path).arg(circuitfile::kMaxPlantBytes / 1024));
        return 1;
    }
    const circuitfile::PlantReadResult read = circuitfile::ReadPlant(text);
    if (!read.plant) {
        for (const circuitfile::Problem &p : read.problems)
            Say(err, QString::fromStdString(circuitfile::FormatProblem(path.toStdString(), p)));
        return 1;
    }
    std::optional<design::PlantDesign> designed;
    try {
        designed = design::designPlant(*read.plant);
    } catch (const std::exception &e) {
        Say(err, path + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        return 1;
    }
    if (command.language) {
        QLocale::setDefault(*command.language);
        InstallTranslations(*command.language);
    }
    ReportInfo info{QFileInfo(path).completeBaseName(), QDate::currentDate()};
    info.units = command.units;
    QString error;
    if (!writePlantPdfReport(command.pdf, *designed, info, &error)) {
        Say(err, error);
        return 1;
    }
    return 0;
}

} // namespace

int ExportReports(const CommandLine &command, std::FILE *err)
{
    try {
        const QString &path = command.circuit;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // The window's own words for the same faults.
            Say(err, DesignerWindow::tr("Could not open %1: %2.").arg(path, file.errorString()));
            return 1;
        }
        // One byte past the cap tells a file that is too large from one that
        // just fits.
        const std::size_t cap = std::max(circuitfile::kMaxBytes, circuitfile::kMaxPlantBytes);
        const QByteArray bytes = file.read(static_cast<qint64>(cap) + 1);
        if (file.error() != QFileDevice::NoError) {
            Say(err, DesignerWindow::tr("Could not read %1: %2.").arg(path, file.errorString()));
            return 1;
        }
        const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (circuitfile::IsPlantFile(text))
            return ExportPlant(command, text, err);
        if (static_cast<std::size_t>(bytes.size()) > circuitfile::kMaxBytes) {
            Say(err, DesignerWindow::tr("%1 is larger than %2 KiB; a circuit file is a few hundred bytes.")
                         .arg(path)
                         .arg(circuitfile::kMaxBytes / 1024));
            return 1;
        }
        const circuitfile::ReadResult read =
            circuitfile::ReadCircuit(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!read.circuit) {
            // The reader's own words, as lirvo-design and the window's Open give them.
            for (const circuitfile::Problem &p : read.problems)
                Say(err, QString::fromStdString(circuitfile::FormatProblem(path.toStdString(), p)));
            return 1;
        }
        std::optional<design::Design> designed;
        try {
            designed = design::design(*read.circuit);
        } catch (const std::exception &e) {
            // The design library's refusal names the circuit-file key, in its
            // English, as lirvo-design gives it.
            Say(err, path + QStringLiteral(": ") + QString::fromUtf8(e.what()));
            return 1;
        }

        if (command.language) {
            QLocale::setDefault(*command.language);
            InstallTranslations(*command.language);
        }
        // The numbers as the window writes them under this locale.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        ReportInfo info{QFileInfo(path).completeBaseName(), QDate::currentDate()};
        info.units = command.units;
        QString error;
        if (!command.pdf.isEmpty() && !writePdfReport(command.pdf, *designed, info, &error)) {
            Say(err, error);
            return 1;
        }
        if (!command.csv.isEmpty() && !writeCandidatesCsv(command.csv, *designed, locale, &error, command.units)) {
            Say(err, error);
            return 1;
        }
        return 0;
    } catch (const std::exception &e) {
        Say(err, QString::fromUtf8(e.what()));
        return 1;
    }
}

} // namespace lirvo::designer
