#pragma once
// The Help window: a fixed text, modeless beside the main window. Closing it
// hides it; it comes back where it was.

#include <QWidget>

#include <memory>

namespace Ui {
class TForm3;
}

class QPlainTextEdit;

namespace lirvo::ui {

class TForm3 : public QWidget {
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    QPlainTextEdit *RichEdit1() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TForm3> m_ui;
    bool m_placed = false;
};

} // namespace lirvo::ui
