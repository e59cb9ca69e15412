#pragma once
// The main window: four inputs and the refrigerant, one button, nine results.
//
//   Button1 --clicked--> Guard(Button1Click) --> RunCalculation(*this, separator)
//        the run reads O_T0..O_MNG and O_FREON and writes O_VVS..O_WZR through
//        the ISizingWindow operations below; its messages go to the simple
//        message box, and anything it throws to the failure report.
//   first show --> N2Click (About, modal) --> laid out, centred --> on screen,
//        O_T0 focused
//   N1 --> Help (modeless), N2 --> About (modal); closing ends the program.

#include "calculation.h"

#include <QMainWindow>

#include <memory>

class QLineEdit;

namespace Ui {
class TForm1;
}

namespace lirvo::ui {

class TForm1 : public QMainWindow, public ISizingWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    void Button1Click(QObject *Sender);
    void N1Click(QObject *Sender);
    void N2Click(QObject *Sender);

    // Starts minimised: the first showing, and the About window with it, waits
    // until the user restores the program.
    void ShowMinimizedFirst();

    QLineEdit *InputField(TInputField field) const;
    QLineEdit *ResultField(TResultField field) const;

    // ISizingWindow
    std::string InputText(TInputField field) override;
    int RefrigerantIndex() override;
    void SetResultText(TResultField field, std::string_view text) override;
    void ShowMessage(std::string_view text) override;

    // The first showing runs N2Click before this window is even polished,
    // so the About window is on screen as early as it can be.
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FirstShowing();

    std::unique_ptr<Ui::TForm1> m_ui;
    bool m_shown = false;
    bool m_waitingForRestore = false;
};

} // namespace lirvo::ui
