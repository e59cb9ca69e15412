#pragma once
// The design window of lirvo-designer: one circuit, designed as it is typed.
//
//   any edit --> schedule(): a 0 ms single shot, so a burst of edits (a
//       pasted text, a held key) designs once --> recompute(): every field
//       checked, the first marked one stops it --> design::design() --> the
//       circuit states here, and each line's panel (LinePanel): its words,
//       table and chart. A marked field or a DesignError leaves the last
//       design on screen greyed out, with the reason in the status line.
//   A plant file (plantfile.h) opens in the plant view instead (PlantView:
//       its tree, its segments, its paths, its drawing, with undo); the
//       window then saves, exports and prints the plant, and a circuit
//       file or File > New brings the circuit view back.
//   Transcritical: an R744 circuit may be made transcritical (a check box):
//       the gas cooler's pressure and outlet temperature and the receiver's
//       pressure take the place of the condensing temperature (the
//       subcooling becomes the receiver liquid's), the receiver gets a
//       design pressure of its own, and the gas-cooler outlet and flash-gas
//       lines get tabs of their own (five tabs, three otherwise); the
//       supercritical lines are budgeted in kPa. The switch is one step of the circuit's undo
//       stack (Edit menu; the fields' typing has each field's own undo).
//   File: the circuit file of lirvo-design (circuitfile.h), read whole or not
//       at all and written through QSaveFile; Export and Print hand the shown
//       design to the report (designreport.h).
//
// Exceptions never cross a Qt frame: recompute() and every file action catch
// what the libraries throw and show it. The dialogs that ask for paths and
// for a printer are virtual so the tests answer them without a dialog.

#include "design.h"
#include "units.h"

#include <QLocale>
#include <QMainWindow>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QUndoGroup;
class QUndoStack;
class QLabel;
class QPrinter;
class QStackedWidget;
class QTimer;

namespace Ui {
class DesignerWindow;
}

namespace lirvo::designer {

class LinePanel;
class NumberField;
class PlantView;

// Installs the program's translations for `locale`'s language (Russian, or
// English for every other language) and the report's beside them; a missing
// translation leaves the English source texts. Call before the first window.
void InstallTranslations(const QLocale &locale);

// Where a window whose frame (title bar and borders included) lies at
// `frame` goes so that it lies within `available`, a screen's available
// geometry (the screen less the desktop's panels): shrunk to it where it is
// larger, then moved the least way inside. A frame already inside stays.
QRect FitFrame(const QRect &frame, const QRect &available);

class DesignerWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit DesignerWindow(QWidget *parent = nullptr);
    ~DesignerWindow() override;

    // "Lirvo line designer", translated.
    static QString programName();
    // The command line's words for its FILE argument, translated.
    static QString fileArgumentHelp();

    // The circuit the fields hold when every field is admitted; else nothing,
    // with the first marked field's name and reason in `problem`.
    std::optional<design::Circuit> circuit(QString *problem = nullptr) const;
    // Writes every field, designs at once and clears the modified mark.
    void setCircuit(const design::Circuit &circuit);
    // The units every field is typed in and every result shown in (View
    // menu; remembered). The circuit, and so its file, stays SI.
    units::System unitSystem() const { return m_units; }
    void setUnitSystem(units::System system);
    // The last design that succeeded; it is what the window shows.
    const std::optional<design::Design> &lastDesign() const { return m_design; }
    // True while the shown design does not answer the fields (greyed out).
    bool resultIsStale() const { return m_stale; }
    QString statusText() const;
    // The file the circuit came from or went to; empty for a new circuit.
    QString currentFile() const { return m_path; }
    // A line's panel; the gas-cooler outlet's and flash gas's are made the
    // first time the circuit is transcritical, and are null until then.
    LinePanel *panel(design::LineKind kind) const;
    // The lines the circuit has, in the order of their tabs: suction,
    // discharge, liquid; transcritical: suction, discharge, gas-cooler
    // outlet, liquid (from the receiver), flash gas.
    std::vector<design::LineKind> lineKinds() const;
    // "Transcritical" checked. The check box is enabled for R744, and while
    // checked for any fluid (a circuit file may make another fluid
    // transcritical, as lirvo-design allows), so it can be turned off.
    bool isTranscritical() const;
    // The circuit view's undo steps (the transcritical switch); the Edit
    // menu undoes these in the circuit view and the plant's in the plant view.
    QUndoStack *circuitUndoStack() const { return m_circuitUndo; }

    // Designs now instead of at the next turn of the event loop.
    void recomputeNow();

    // Loads `path` (as the user gave it). On any fault the circuit stays as
    // it was and the fault is shown, every problem located.
    bool openFile(const QString &path);
    // Writes the circuit to `path` atomically; false, with a message shown
    // and the modified mark kept, when it cannot.
    bool saveFile(const QString &path);
    // Asks about unsaved changes: true when the caller may go on.
    bool maybeSave();

    // The plant view: shown while a plant is open.
    PlantView *plantView() const { return m_plantView; }
    bool showsPlant() const { return m_plantMode; }

    void newCircuit();
    // The example plant (circuitfile::ExamplePlant), in the plant view.
    void newPlant();
    void open();
    void openExample();
    bool save();
    bool saveAs();
    void exportPdf();
    void exportCsv();
    void print();

protected:
    // The file dialogs and the print dialog.
    virtual QString askOpenPath();
    virtual QString askSavePath(const QString &caption, const QString &suggested, const QString &filter);
    virtual bool askPrinter(QPrinter &printer);

    void closeEvent(QCloseEvent *event) override;

private:
    // Writes every field and clears the modified mark, without designing.
    void fillFields(const design::Circuit &circuit);
    void schedule();
    void edited();
    void recompute();
    void showDesign();
    void setStale(bool stale, const QString &why);
    void updateModes();
    // The units' names in the labels and heads that carry one.
    void showUnits();
    // Why the design was refused, in the reader's words and units.
    QString designErrorText(const design::DesignError &error) const;
    void updateTitle();
    void addRecent(const QString &path);
    void removeRecent(const QString &path);
    void fillRecentMenu();
    void showError(const QString &title, const QString &text);
    QString projectName() const;
    QString suggestedPath(const QString &suffix) const;
    bool exportable();
    void focusLine(design::LineKind kind);
    // Shows the fields, tabs and states of the circuit's kind: transcritical
    // or not.
    void updateTranscritical();
    void setTranscriticalChecked(bool on);
    void makePanels();
    // The window's first size, or its remembered place, bounded to the
    // screen it opens on.
    void placeOnScreen();

    void setPlantMode(bool plant);
    void plantStatus(const QString &text, bool stale);

    Ui::DesignerWindow *ui;
    PlantView *m_plantView = nullptr;
    QStackedWidget *m_stack = nullptr;
    bool m_plantMode = false;
    LinePanel *m_panels[5] = {};   // by LineKind
    // The gas-cooler outlet and flash-gas lines while they have no panel.
    design::LineInput m_idleLines[2] = {design::defaultLine(design::LineKind::GasCoolerOutlet),
                                        design::defaultLine(design::LineKind::FlashGas)};
    QCheckBox *m_transcritical = nullptr;
    NumberField *m_gasCooler = nullptr, *m_gasCoolerOutlet = nullptr, *m_receiver = nullptr;
    QLabel *m_gasCoolerLabel = nullptr, *m_gasCoolerOutletLabel = nullptr, *m_receiverLabel = nullptr;
    NumberField *m_pressureReceiver = nullptr;   // the receiver side's typed design pressure
    QLabel *m_pressureReceiverLabel = nullptr;
    QLabel *m_receiverPressureLabel = nullptr, *m_receiverPressure = nullptr;
    QLabel *m_receiverQualityLabel = nullptr, *m_receiverQuality = nullptr;
    QLabel *m_gasCoolerFlowLabel = nullptr, *m_gasCoolerFlow = nullptr;
    QLabel *m_flashGasFlowLabel = nullptr, *m_flashGasFlow = nullptr;
    QAction *m_lineActions[2] = {};   // the gas-cooler outlet's and flash gas's in the View menu
    QUndoStack *m_circuitUndo = nullptr;
    QUndoGroup *m_undoGroup = nullptr;
    QButtonGroup *m_flowGroup = nullptr, *m_outletGroup = nullptr;
    QLabel *m_statusLine = nullptr;
    QTimer *m_timer = nullptr;
    QLocale m_locale;
    units::System m_units = units::System::SI;
    QAction *m_unitActions[2] = {};   // SI, IP in the View menu
    QString m_path;
    std::optional<design::Design> m_design;
    bool m_stale = false;
    bool m_loading = false;
};

} // namespace lirvo::designer
