#pragma once
// The About window: shown modally, it closes itself at the next tick of a
// 12-second timer that runs from its creation to the end of the program. It
// has no button; Enter, Escape and clicks do nothing.

#include <QDialog>

#include <memory>

class QTimer;

namespace Ui {
class TForm2;
}

namespace lirvo::ui {

class TForm2 : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTimerInterval = 12000; // ms

    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    void FormCreate(QObject *Sender);
    void Timer1Timer(QObject *Sender);

    QTimer *Timer1;

    // Modal showing: centred the first time, where the user left it later.
    int exec() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TForm2> m_ui;
    bool m_placed = false;
};

} // namespace lirvo::ui
