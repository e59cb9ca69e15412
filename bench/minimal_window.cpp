// The yardstick for the desktop program's start-up and memory: the smallest
// Qt Widgets program that puts a titled window with a line of text on screen
// (text, because drawing any text loads the font machinery every real
// window needs).

#include <QApplication>
#include <QLabel>
#include <QStringList>

// minimal_window [WIDTH HEIGHT]: the classic main window's size unless told;
// a window's backing store grows with its area, so a larger program is
// measured against a minimal window of its own size.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Минимальное окно"));
    window.setWindowTitle(QStringLiteral("Minimal"));
    const QStringList args = QApplication::arguments();
    if (args.size() == 3)
        window.resize(args[1].toInt(), args[2].toInt());
    else
        window.resize(464, 354);
    window.show();
    return QApplication::exec();
}
