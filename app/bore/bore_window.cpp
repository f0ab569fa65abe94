// The Bore window: its controls, reading the circuit, and the exports.
#include "bore/bore_window.h"

#include "bore/bore_chain.h"
#include "bore/bore_painting.h"
#include "bore/bore_readout.h"
#include "bore/bore_view.h"
#include "model/circuit_capture.h"
#include "model/graphic_element.h"
#include "platform/atomic_save.h"
#include "platform/bring_to_front.h"
#include "platform/file_chooser.h"
#include "platform/svg_picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Draws the chosen line of blocks in three stages, each kept for the next: Refresh reads the
// circuit into Parts, LayOut turns Parts and the chosen fingering into Drawn, and Paint draws
// Drawn or, if there is one, the message in Missing. A control reruns only the stages it affects:
// a new start reads the circuit again, a new fingering only lays out, and exaggeration only
// repaints. While the window is hidden Refresh just sets Stale, and showEvent catches up.
BoreWindow* BoreForm = nullptr;
const QString BoreWindow::AsDrawn = QStringLiteral("As drawn");

BoreWindow::BoreWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("BoreWindow");
    setWindowTitle("Bore");
    Start = new QComboBox(this);
    Start->setObjectName("Start");
    Start->setToolTip("The block the line is drawn from: one that no wire feeds");
    Fingering = new QComboBox(this);
    Fingering->setObjectName("Fingering");
    Fingering->setToolTip("The holes as the blocks have them, or as a fingering sets them");
    Exaggerate = new QCheckBox("&Exaggerate radius", this);
    Exaggerate->setObjectName("Exaggerate");
    Exaggerate->setToolTip("Scale the radius to fill the height instead of drawing it to the "
                           "scale of the length");
    ExportPngButton = new QPushButton("Export P&NG...", this);
    ExportPngButton->setObjectName("ExportPng");
    ExportSvgButton = new QPushButton("Export &SVG...", this);
    ExportSvgButton->setObjectName("ExportSvg");
    View = new BoreView(this);
    View->setObjectName("View");
    // The view's painting and both exports go through Paint, which keeps their pictures alike.
    View->OnPaint = [this](QPainter& painter, int width, int height) {
        Paint(painter, width, height);
    };
    Status = new QLabel(this);
    Status->setObjectName("Status");

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel("Start:", this));
    controls->addWidget(Start);
    controls->addSpacing(12);
    controls->addWidget(new QLabel("Fingering:", this));
    controls->addWidget(Fingering);
    controls->addSpacing(12);
    controls->addWidget(Exaggerate);
    controls->addStretch();
    controls->addWidget(ExportPngButton);
    controls->addWidget(ExportSvgButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(View, 1);
    layout->addWidget(Status);
    resize(1000, 360);

    connect(Start, &QComboBox::currentIndexChanged, this, &BoreWindow::Refresh);
    connect(Fingering, &QComboBox::currentIndexChanged, this, &BoreWindow::LayOut);
    // A repaint is enough here, because the scale is not stored but worked out from the check box
    // at each painting.
    connect(Exaggerate, &QCheckBox::toggled, View, qOverload<>(&QWidget::update));
    connect(ExportPngButton, &QPushButton::clicked, this, &BoreWindow::SavePng);
    connect(ExportSvgButton, &QPushButton::clicked, this, &BoreWindow::SaveSvg);
    connect(View, &BoreView::PointerMoved, this,
            [this](int x) { Status->setText(BoreReadout(Drawn, Scale(), x)); });
    connect(View, &BoreView::PointerLeft, Status, &QLabel::clear);
}

void BoreWindow::Refresh()
{
    // The flag is set and cleared in this one place. A hidden window keeps its old Parts and Drawn
    // until it is shown.
    Stale = !isVisible();
    if (Stale)
        return;
    // The boxes are filled before the search below, which goes by the start box's current text.
    FillStarts();
    FillFingerings();
    Parts.clear();
    // LayOut writes its own message only when this is empty, so an old one has to go first.
    Missing.clear();
    TgraphicElement* start = nullptr;
    // The box holds names rather than pointers, so no pointer to a block is kept from one refresh
    // to the next.
    for (TgraphicElement* block : Elements)
        if (block->GetName() == Start->currentText())
            start = block;
    if (Elements.empty())
        Missing = "The circuit has no blocks.";
    else if (!start)
        Missing = "Every block is fed by a wire: the circuit has no input to draw the bore from.";
    else
        Parts = ReadMainLine(start);
    // This runs even when there is a message: the empty Parts then clear the old profile out of
    // Drawn.
    LayOut();
}

void BoreWindow::ShowWindow()
{
    platform::BringToFront(this);
}

void BoreWindow::showEvent(QShowEvent*)
{
    // Qt already counts the widget as visible when this event arrives, so Refresh does its work
    // instead of postponing it again.
    if (Stale)
        Refresh();
}

void BoreWindow::FillStarts()
{
    // Clearing and filling the box would emit currentIndexChanged, which is connected to Refresh
    // and would lead back into this method.
    const QSignalBlocker blocker(Start);
    const QString chosen = Start->currentText();
    Start->clear();
    for (const TgraphicElement* block : UnfedBlocks())
        Start->addItem(block->GetName());
    // The former choice is kept by name; if it is gone, findText gives -1 and the first entry is
    // taken.
    Start->setCurrentIndex(std::max(0, Start->findText(chosen)));
}

void BoreWindow::FillFingerings()
{
    const QSignalBlocker blocker(Fingering);
    const QString chosen = Fingering->currentData().toString();
    Fingering->clear();
    Fingering->addItem(AsDrawn); // without data: no fingering
    if (Fingerings)
        for (const format::Fingering& row : Fingerings->Rows)
            Fingering->addItem(QString::fromStdString(row.Name), QString::fromStdString(row.Name));
    // A fingering that has left the table gives -1 here, which max turns into AsDrawn at index 0.
    Fingering->setCurrentIndex(std::max(0, Fingering->findData(chosen)));
}

bool BoreWindow::SelectFingering(const QString& name)
{
    if (Stale)
        FillFingerings(); // the table may have changed while the window was hidden
    // Rows are found by their data, which AsDrawn's entry lacks, so it is given index 0 by hand. A
    // table row of that very name would take precedence.
    const int index =
        name == AsDrawn && Fingering->findData(name) < 0 ? 0 : Fingering->findData(name);
    if (index < 0)
        return false;
    // Signals are not blocked here: a changed index runs LayOut through the connection made in the
    // constructor.
    Fingering->setCurrentIndex(index);
    return true;
}

void BoreWindow::LayOut()
{
    // The pointer leads into the table's rows and is used only within this call. It stays null for
    // AsDrawn or without a table, and each hole then takes its block's state.
    const format::Fingering* fingering = nullptr;
    const std::string chosen = Fingering->currentData().toString().toStdString();
    if (Fingerings)
        for (const format::Fingering& row : Fingerings->Rows)
            if (row.Name == chosen)
                fingering = &row;
    Drawn = LayOutBore(Parts, fingering);
    const bool hasDuct =
        std::any_of(Drawn.Sections.begin(), Drawn.Sections.end(),
                    [](const BoreSection& s) { return s.Shape == BoreSection::Kind::Duct; });
    // A reason given by Refresh is left alone. Which parts become ducts depends on Parts and not
    // on the fingering, so a message set here holds until the next Refresh.
    if (Missing.isEmpty() && !hasDuct)
        Missing =
            QString("The line from %1 holds no length of bore to draw.").arg(Start->currentText());
    // The old text may describe a hole in its former state; the next pointer move writes a new
    // one.
    Status->clear();
    View->update();
}

// Worked out anew at each call, so the status line follows a resized view. In a view of 1000 × 300
// pixels, a 60 cm line reaching 2 cm gets 912 / 60 = 15.2 pixels per cm along and could have 104 /
// 2 = 52 across; unless exaggerated, both are 15.2.
BoreScale BoreWindow::Scale() const
{
    return FitBoreScale(Drawn, View->width(), View->height(), Exaggerate->isChecked());
}

void BoreWindow::Paint(QPainter& painter, int width, int height) const
{
    PaintBore(painter, width, height, Drawn,
              FitBoreScale(Drawn, width, height, Exaggerate->isChecked()), Missing);
}

bool BoreWindow::ExportPng(const QString& path)
{
    // A new QImage has undefined pixels; PaintBore fills the whole area with white before drawing.
    QImage image(View->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    Paint(painter, image.width(), image.height());
    // Painting has to be finished before the image is encoded.
    painter.end();
    return platform::SaveAtomically(this, path,
                                    [&](QIODevice& device) { return image.save(&device, "PNG"); });
}

bool BoreWindow::ExportSvg(const QString& path)
{
    // The size is read once, so the SVG's size and the picture laid out in it agree.
    const int w = View->width(), h = View->height();
    return platform::SaveSvgPicture(this, path, QSize(w, h), "Bore from " + Start->currentText(),
                                    [&](QPainter& painter) { Paint(painter, w, h); });
}

void BoreWindow::SavePng()
{
    // Without a chosen path nothing is written.
    if (const std::optional<QString> path =
            platform::ChooseFileToSave(this, "PNG image (*.png)|*.png|All files (*)|*", QString()))
        ExportPng(*path);
}

void BoreWindow::SaveSvg()
{
    if (const std::optional<QString> path =
            platform::ChooseFileToSave(this, "SVG image (*.svg)|*.svg|All files (*)|*", QString()))
        ExportSvg(*path);
}
