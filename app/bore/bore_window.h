// The Bore window: the instrument drawn to scale from the chain a calculation would compute,
// the tone holes open or closed for the fingering chosen, with the pointer's place and the
// bore's radius there in a status line; it follows every change of the circuit and exports PNG
// and SVG.
#pragma once

#include "bore/bore_profile.h"
#include "bore/bore_scale.h"

#include <QString>
#include <QWidget>
#include <vector>

class BoreView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class BoreWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BoreWindow(QWidget* parent = nullptr);

    // Reads the circuit and its fingering table anew and redraws; while the window is hidden it
    // only remembers to, when it is shown.
    void Refresh();
    // Shows the window in front, drawn from the circuit as it stands.
    void ShowWindow();
    // Draws the holes as the fingering of that name sets them; AsDrawn gives the blocks' own
    // states. Answers false, changing nothing, when the table has no such fingering.
    bool SelectFingering(const QString& name);
    // The picture as shown, pixel for pixel, and as vector figures of the same size; a failure
    // is shown and answers false.
    bool ExportPng(const QString& path);
    bool ExportSvg(const QString& path);

    const BoreProfile& Profile() const { return Drawn; }
    BoreScale Scale() const;
    // Why nothing is drawn; empty when the bore is.
    const QString& Problem() const { return Missing; }

    static const QString AsDrawn;

    QComboBox* Start = nullptr;     // the blocks no wire feeds
    QComboBox* Fingering = nullptr; // AsDrawn, then the table's rows
    QCheckBox* Exaggerate = nullptr;
    QPushButton *ExportPngButton = nullptr, *ExportSvgButton = nullptr;
    BoreView* View = nullptr;
    QLabel* Status = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillStarts();
    void FillFingerings();
    // Lays the parts read last out for the fingering chosen and repaints.
    void LayOut();
    void Paint(QPainter& painter, int width, int height) const;
    void SavePng();
    void SaveSvg();

    std::vector<BorePart> Parts;
    BoreProfile Drawn;
    QString Missing;
    bool Stale = true;
};

// Created hidden with the other windows.
extern BoreWindow* BoreForm;
