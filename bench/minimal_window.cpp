// The yardstick for the desktop program's start-up and memory: the smallest
// Qt Widgets program that puts a titled window with a line of text on screen
// (text, because drawing any text loads the font machinery every real
// window needs).

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Минимальное окно"));
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(464, 354);
    window.show();
    return QApplication::exec();
}
