// The About box: title, credits, licence and where to read more.
#include "dialogs/about_box.h"

#include <QLabel>

// Builds the whole box in the constructor as child labels at fixed pixel positions inside a 213 x
// 222 window. One-line texts take their size from their content, while longer ones pass through
// the same helper and then get a fixed rectangle to wrap in. The dialog's font is set before any
// label is made, because the labels inherit it and are measured with it.
TForm5* Form5 = nullptr;

namespace {

QLabel* AddText(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLabel* AddWrappedText(QWidget* parent, const char* name, const QString& text, QRect place)
{
    QLabel* label = AddText(parent, name, text, place.x(), place.y());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Replaces the size AddText computed before wrapping was on; the text now breaks at the width
    // of place, 169 pixels for the library credit.
    label->setGeometry(place);
    return label;
}

} // namespace

TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form5");
    setWindowTitle("About");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont windowFont("MS Sans Serif");
    windowFont.setPixelSize(11); // 8 points at 96 dpi
    setFont(windowFont);
    setFixedSize(213, 222);
    move(188, 107);

    AddText(this, "Title", "Kalvori v 1.0", 56, 8);
    AddWrappedText(this, "AuthorCredit", "Written by the Kalvori developers.",
                   QRect(24, 40, 177, 33));
    AddWrappedText(this, "LibraryCredit",
                   "Based on VUM, the acoustic simulation library shipped with Kalvori, "
                   "written by the Kalvori developers.",
                   QRect(24, 80, 169, 81));
    AddText(this, "Licence", "Distributed under the MIT licence", 24, 176);
    AddWrappedText(this, "WebSite", "Details in the README file.", QRect(24, 200, 161, 17));
}
