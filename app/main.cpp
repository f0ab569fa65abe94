// Kalvori: draw the air column of a wind instrument and compute its input impedance.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Circuit");
    window.show();
    return application.exec();
}
