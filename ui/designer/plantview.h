#pragma once
// A whole plant in the window: the tree of its segments (each under the one
// it flows into) on the left, the selected segment's inputs beside it, and
// its results on the right (the segment's rows, every path from a load to
// the plant with the critical one marked, the findings, the drawing).
//
//   an edit (a field typed, a segment added, removed, moved, renamed) -->
//       one step on the undo stack holding the plant before and after, so
//       undo gives back the very plant (and its file text) --> schedule():
//       the design at the next turn of the event loop --> design::
//       designPlant --> the tree's tubes, the tables, the drawing. A field
//       that holds no admitted value makes no step: it is marked, and the
//       last design stays on screen greyed out, as in the circuit view.
//   Typing on in one field of one segment merges into one step.
// Beside the segment's inputs, in the same scrolling column, the plant's
// own (refrigerant, temperatures, ambient class and typed design
// pressures, each line's budget and velocity ceiling, the line chosen in
// a list) and the loads' (a list; id, capacity, minimum load in kW, own
// evaporating temperature, circulation rate) are edited the same way; one
// load's field merges with itself only, not with the same field of another
// load. A load given by its mass flow keeps it (its capacity field is off).
//
// Exceptions never cross a Qt frame: every slot catches what the library
// throws and shows it in the status (statusChanged).

#include "plant.h"
#include "units.h"

#include <QLocale>
#include <QWidget>

#include <optional>

class QListWidget;
class QSpinBox;
class QTimer;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QUndoStack;

namespace Ui {
class PlantView;
}

namespace lirvo::designer {

class PlantDrawing;

class PlantView : public QWidget {
    Q_OBJECT

public:
    explicit PlantView(QWidget *parent = nullptr);
    ~PlantView() override;

    void setNumberLocale(const QLocale &locale);
    void setUnitSystem(units::System system);

    // A new plant: the undo history cleared, designed at once.
    void setPlant(const design::Plant &plant);
    // The plant of the last step (what Save writes); a marked field is not
    // in it.
    const design::Plant &plant() const { return m_plant; }
    // The first marked field's name and why, or empty.
    QString inputProblem() const;
    // The last design that succeeded; it is what the view shows.
    const std::optional<design::PlantDesign> &lastDesign() const { return m_design; }
    bool resultIsStale() const { return m_stale; }
    QString statusText() const { return m_status; }
    QUndoStack *undoStack() const { return m_undo; }

    // The segment the inputs show; empty when none is selected.
    QString selectedSegment() const { return m_selected; }
    void selectSegment(const QString &id);

    // The edits, each one step on the undo stack; false (and no step) when
    // refused: an unknown segment, a new id empty, taken or "plant", a
    // move under itself, into a segment below it or into another kind.
    // A new segment flows into the selected one (the plant when none is),
    // of its kind; it takes over the selected one's load, which now ends
    // further on.
    bool addSegment();
    bool removeSegment(const QString &id);
    bool moveSegment(const QString &id, const QString &to);
    bool renameSegment(const QString &id, const QString &newId);

    // The loads, edited as the segments are. A renamed load is renamed on
    // every segment that names it (its `load` and `minimum_loads`); a
    // removed one is taken off them too, in the same step, so the tree's
    // status then names the leaf left without a load and undo gives it all
    // back. False (and no step): an unknown load, a new id empty or taken.
    QString selectedLoad() const { return m_selectedLoad; }
    void selectLoad(const QString &id);
    // The plant-wide settings (refrigerant, temperatures, each line's
    // limits) are edited in the plant's box, each field's typing one step.
    bool addLoad();
    bool removeLoad(const QString &id);
    bool renameLoad(const QString &id, const QString &newId);

    void recomputeNow();

    QTreeWidget *tree() const;
    QTableWidget *candidateTable() const;
    QTableWidget *pathTable() const;
    QListWidget *findingList() const;
    PlantDrawing *drawing() const;

signals:
    // The design's outcome in a line for the status bar; `stale` when the
    // shown design does not answer the plant or the fields.
    void statusChanged(const QString &text, bool stale);

private:
    friend class PlantStep;
    // Puts `plant` in place (an undo step's redo or undo) and selects `select`.
    void applyPlant(const design::Plant &plant, const QString &select);
    void push(design::Plant after, const QString &text, int field, const QString &selectAfter);
    void fieldEdited(int field);
    void fillTree();
    void fillInputs();
    void fillLoads();
    void fillLoadInputs();
    void loadFieldEdited(int field);
    void fillPlantInputs();
    void fillLimits();
    void plantFieldEdited(int field);
    void fillResults();
    void fillCandidates();
    void fillPaths();
    void showUnits();
    void schedule();
    void recompute();
    void setStale(bool stale, const QString &why);
    QTreeWidgetItem *itemOf(const QString &id) const;
    // The fittings' counts in the order of design::Fittings.
    QSpinBox *fittingBox(int i) const;

    Ui::PlantView *ui;
    QUndoStack *m_undo = nullptr;
    QTimer *m_timer = nullptr;
    QLocale m_locale;
    units::System m_units = units::System::SI;
    design::Plant m_plant;
    std::optional<design::PlantDesign> m_design;
    QString m_selected;
    QString m_selectedLoad;
    QString m_status;
    bool m_stale = false;
    bool m_filling = false;
    bool m_keepInputs = false;
    bool m_keepLoadInputs = false;
    bool m_keepPlantInputs = false;
};

} // namespace lirvo::designer
