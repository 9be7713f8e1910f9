#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace pebblecast {

// A modal message box whose buttons carry the given texts, in the given order; the one at
// defaultButton (the first unless told) is the default. Returns the index of the chosen button,
// or -1 when the box was closed with Escape or the window's close button.
int AskWithButtons(QWidget* parent, const QString& text, const QStringList& buttons,
                   QMessageBox::Icon icon = QMessageBox::Question, int defaultButton = 0);

}  // namespace pebblecast
