#pragma once
// The design's report and its tables for a spreadsheet.
//   PDF and print  A4: the project name and date, the circuit's inputs and
//                  states, for each line its recommendation, candidate table,
//                  warnings and chart; a transcritical circuit's gas cooler
//                  and receiver among the inputs, and its five lines, the
//                  supercritical ones weighed by their pressure drop.
//   plant PDF      the network's drawing, the paths and the segments.
//   CSV            every line's candidate table, one row per tube row (no
//                  ΔT for a line above the critical pressure).

#include "design.h"
#include "plant.h"
#include "units.h"

#include <QDate>
#include <QLocale>
#include <QString>

class QPrinter;

namespace lirvo::designer {

struct ReportInfo {
    QString projectName;   // the file's name without its extension, or "Untitled"
    QDate date;            // the day the report is made
    units::System units = units::System::SI;   // the units its figures are shown in
};

// Writes the PDF at `path` through a temporary file renamed into place, so
// a failed export leaves any earlier file as it was. False with a message in
// `error` (naming the path and why) when it cannot be written.
bool writePdfReport(const QString &path, const design::Design &design, const ReportInfo &info,
                    QString *error);

// The same pages on a printer the caller has set up.
void printReport(QPrinter &printer, const design::Design &design, const ReportInfo &info);

// A plant's report: its network drawn with the critical paths, every path
// with its loss, the findings, then every segment with its flows, tube and
// verdict. Written and printed as the circuit's.
bool writePlantPdfReport(const QString &path, const design::PlantDesign &design, const ReportInfo &info,
                         QString *error);
void printPlantReport(QPrinter &printer, const design::PlantDesign &design, const ReportInfo &info);

// The candidate tables as CSV text, separated with ';' where the locale's
// decimal separator is a comma and with ',' otherwise, numbers in the
// locale's form.
// The figures in `units`, with the heads naming them.
QString candidatesCsv(const design::Design &design, const QLocale &locale, units::System units = units::System::SI);

// candidatesCsv written to `path`, atomically; false with a message in
// `error` as for writePdfReport.
bool writeCandidatesCsv(const QString &path, const design::Design &design, const QLocale &locale,
                        QString *error, units::System units = units::System::SI);

} // namespace lirvo::designer
