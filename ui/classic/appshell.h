#pragma once
// Our stand-in for the application object of the program: the title, the
// failure report, the simple message box, the guard every handler runs
// under, and the placement and scaling rules the windows share.
//
// Exceptions never cross a Qt frame: each handler is entered through Guard,
// which shows what escaped it and lets the program go on.

#include <QFont>
#include <QSize>
#include <QString>

#include <utility>

class QWidget;

namespace lirvo::ui {

class TForm1;
class TForm2;
class TForm3;

// The program-wide windows, created once at start-up in this order.
extern TForm1 *Form1;
extern TForm2 *Form2;
extern TForm3 *Form3;

// The title from the executable's file name: the part after the last path
// separator, cut before its first full stop, every character after the first
// in lower case. "/usr/bin/Lirvo_pr" -> "Lirvo_pr", "C:\\APPS\\LIRVO_PR.EXE"
// -> "Lirvo_pr".
QString TitleFromExecutable(const QString &path);

// The caption of every message box.
const QString &ApplicationTitle();
void SetApplicationTitle(const QString &title);

// Shows a failure: its message with a full stop appended when the last
// character is above '.', the title as caption, a stop icon and one OK
// button, every other window blocked while it is open.
void ShowFailureReport(const QString &message);

// Reports the exception being handled (call only inside a catch block):
// EAbort silently, everything else in the failure report.
void ReportCurrentException() noexcept;

template <class F>
void Guard(F &&handler) noexcept
{
    try {
        std::forward<F>(handler)();
    } catch (...) {
        ReportCurrentException();
    }
}

// The simple message box: the title as caption, no icon, the text wrapped at
// half the screen's width, one "OK" button that Enter, Escape and the close
// box all press; centred on the screen, modal. Returns when it is closed.
void ShowSimpleMessage(const QString &text);

// The window font every control inherits: "MS Sans Serif" at a character
// height of 11 pixels at 96 dots per inch (substituted where the face is
// missing, as InitializeApplication arranges).
QFont WindowFont();

// Applies what the stored layouts say beyond Qt's own properties, to `root`
// and every widget under it: "fontColor" ("#rrggbb", or "clWindowText" for
// the system's window-text colour) as the text colour, which the widgets
// below inherit unless they name their own; "backgroundColor" likewise as a
// filled background; "autoSize" to size a label to its text.
void ApplyStoredLook(QWidget *root);

// The height of the window font's text on this screen: 13 pixels at 96 dots
// per inch, in proportion elsewhere.
int WindowTextHeight(const QWidget *widget);

// Scales the positions and sizes of the designed controls
// under `root`, and the client size, by the window text height over 13 (its
// height on the screens the layouts were drawn for). Returns the new size.
QSize ScaleToFontMetrics(QWidget *root, QSize clientSize);

// Centres a window on the primary screen, its frame included; left and top
// are rounded toward zero and never negative.
void PlaceAtScreenCentre(QWidget *window);

// What the program sets up before its first window: the title from the
// executable's name, the icon, the resources, the window font and the
// decimal separator.
void InitializeApplication(const QString &executable);

// Builds the three windows in order, each hidden.
void CreateForms();

// How the program was asked to show itself.
enum class TShowState { Normal, Minimized, Maximized };

// Makes the main window visible as `state` asks.
void ShowMainForm(TShowState state);

} // namespace lirvo::ui
