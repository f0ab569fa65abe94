// The impedance plot window.
#pragma once

#include <QMainWindow>
#include <QString>
#include <vum/vum.h>

// Declares a main window, the global pointer to it and the plot's title.
class TForm3 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    void ShowImpedance(VUMHandle property);
};

extern TForm3* Form3;
extern QString PlotTitle;
