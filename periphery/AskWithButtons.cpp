#include "periphery/AskWithButtons.h"

#include <QPushButton>

namespace pebblecast {

int AskWithButtons(QWidget* parent, const QString& text, const QStringList& buttons,
                   QMessageBox::Icon icon, int defaultButton) {
    QMessageBox box(icon, QStringLiteral("Pebblecast"), text, QMessageBox::NoButton, parent);
    // ActionRole for all of them keeps the caller's order on every platform's button layout.
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons) {
        added.append(box.addButton(caption, QMessageBox::ActionRole));
    }
    if (defaultButton >= 0 && defaultButton < added.size())
        box.setDefaultButton(static_cast<QPushButton*>(added[defaultButton]));

    // The box ends on Escape and on its close button only when it has an escape button; an
    // invisible one stands for "no choice" so that none of the caller's buttons is implied.
    QPushButton* noChoice = box.addButton(QMessageBox::Cancel);
    noChoice->hide();
    box.setEscapeButton(noChoice);

    box.exec();
    return added.indexOf(box.clickedButton());
}

}  // namespace pebblecast
