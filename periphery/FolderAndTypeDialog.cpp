/*
 * Builds a dialog that embeds Qt's own directory browser above a combo box of image types. The
 * browser's accept and reject buttons end the whole dialog, after which Folder and TypeEntry read
 * what was chosen.
 */
#include "periphery/FolderAndTypeDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QVBoxLayout>

namespace pebblecast {

FolderAndTypeDialog::FolderAndTypeDialog(const QString& title, const QString& startFolder,
                                         const QStringList& types, QWidget* parent)
    : QDialog(parent), m_browser(new QFileDialog(this, Qt::Widget)), m_types(new QComboBox(this)) {
    setWindowTitle(title);
    setSizeGripEnabled(true);
    // The browser is a part of this dialog, not a window of its own; as a dialog it starts
    // hidden.
    m_browser->setWindowFlags(Qt::Widget);
    m_browser->setVisible(true);
    // Only Qt's widget-based dialog can be embedded as a child widget, hence no native dialog.
    // Directory mode with ShowDirsOnly limits the choice to folders.
    m_browser->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    m_browser->setFileMode(QFileDialog::Directory);
    m_browser->setAcceptMode(QFileDialog::AcceptOpen);
    m_browser->setDirectory(startFolder);
    m_browser->setLabelText(QFileDialog::Accept, tr("Choisir"));
    m_types->addItems(types);
    // With index 0 selected, TypeEntry reports 1 until the user picks another entry.
    m_types->setCurrentIndex(0);

    auto* typeRow = new QFormLayout;
    typeRow->addRow(tr("Type d'image :"), m_types);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(typeRow);
    // The browser's own buttons end the whole dialog.
    connect(m_browser, &QFileDialog::accepted, this, &QDialog::accept);
    connect(m_browser, &QFileDialog::rejected, this, &QDialog::reject);
}

QString FolderAndTypeDialog::Folder() const {
    const QStringList chosen = m_browser->selectedFiles();
    // When nothing is selected, the folder currently being browsed stands as the choice.
    return chosen.isEmpty() ? m_browser->directory().absolutePath() : chosen.first();
}

int FolderAndTypeDialog::TypeEntry() const {
    // Turns the zero-based combo index into a position from 1, so the second type gives 2. With an
    // empty types list currentIndex is -1, which gives 0.
    return m_types->currentIndex() + 1;
}

}  // namespace pebblecast
