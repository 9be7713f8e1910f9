/*
 * Holds the history's four actions (copy, copy as key font, select all, clear) and keeps the copy
 * actions enabled only while entries are selected. It also adds key pictures to the history view
 * and hides or shows the history. While the history is hidden, the clear button changes into a
 * show button. Selected entries go out to the clipboard or a drag either as pictures with their
 * repeat counts drawn on, or as key-font text. Key pictures are loaded on first use and cached per
 * key.
 */
#include "mainwindow/HistoryCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "capture/ClipboardDocuments.h"
#include "capture/ClipboardFormats.h"
#include "capture/ExportImageList.h"
#include "capture/ImageSetOffer.h"
#include "mainwindow/FacePictures.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/KeyFontText.h"
#include "mainwindow/MainLayoutArea.h"

namespace pebblecast {

namespace {

// Where the count of a run is centred in an exported key picture.
constexpr QPoint kExportCountCentre(57, 42);

capture::ExportImageList ToExportImages(const std::vector<QImage>& pictures) {
    capture::ExportImageList images;
    // Pictures are added in the order given, which is the history order.
    for (const QImage& picture : pictures) images.Add(picture);
    return images;
}

}  // namespace

HistoryCommands::HistoryCommands(MainLayoutArea& client, FacePictures& faces, QWidget* window)
    : QObject(window),
      m_client(client),
      m_faces(faces),
      m_window(window),
      m_copy(new QAction(tr("Copier"), this)),
      m_copyAsKeyFont(new QAction(tr("Copier comme police"), this)),
      m_selectAll(new QAction(tr("Tout sélectionner"), this)),
      m_clear(new QAction(ClearText(), this)) {
    m_copy->setShortcut(QKeySequence::Copy);
    m_selectAll->setShortcut(QKeySequence::SelectAll);
    const QStyle* style = window->style();
    m_copy->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    m_clear->setIcon(style->standardIcon(QStyle::SP_DialogResetButton));
    for (QAction* action : {m_copy, m_copyAsKeyFont, m_selectAll, m_clear})
        action->setToolTip(action->text());
    m_copy->setStatusTip(tr("Copie les touches sélectionnées de l'historique, en images"));
    m_copyAsKeyFont->setStatusTip(
        tr("Copie les touches sélectionnées en texte écrit avec la police des touches"));
    m_selectAll->setStatusTip(tr("Sélectionne toutes les touches de l'historique"));
    m_clear->setStatusTip(tr("Efface toutes les touches de l'historique"));
    // Both copy actions wait for selectionChanged to report a selection.
    m_copy->setEnabled(false);
    m_copyAsKeyFont->setEnabled(false);

    connect(m_copy, &QAction::triggered, this, &HistoryCommands::CopyPictures);
    connect(m_copyAsKeyFont, &QAction::triggered, this, &HistoryCommands::CopyAsKeyFont);
    connect(&Viewer(), &HistoryView::dragRequested, this, &HistoryCommands::DragPictures);
    connect(m_selectAll, &QAction::triggered, this, [this] {
        // Select all does nothing on an empty history.
        if (Viewer().CountEntries() > 0) Viewer().SelectAll();
    });
    connect(m_clear, &QAction::triggered, this, &HistoryCommands::Clear);
    connect(&Viewer(), &HistoryView::selectionChanged, this, [this](bool any) {
        m_copy->setEnabled(any);
        m_copyAsKeyFont->setEnabled(any);
    });
    connect(&m_client.HideButton(), &QPushButton::clicked, this, &HistoryCommands::Hide);
    // While hidden, the clear button brings the history back instead of clearing it.
    connect(&m_client.ClearButton(), &QPushButton::clicked, this, [this] {
        if (m_hidden)
            Show();
        else
            Clear();
    });
}

QString HistoryCommands::ClearText() {
    return tr("Effacer l'historique des touches");
}

HistoryView& HistoryCommands::Viewer() {
    return m_client.History();
}

void HistoryCommands::AddToMenu(QMenu& menu) {
    menu.setToolTipsVisible(true);
    menu.addAction(m_copy);
    menu.addAction(m_copyAsKeyFont);
    menu.addSeparator();
    menu.addAction(m_selectAll);
    menu.addAction(m_clear);
}

const QImage& HistoryCommands::KeyPicture(int key) {
    // The cache is indexed by key number. The resource name pads the key to two digits, so key 7
    // loads key-07.png. A missing resource leaves the entry null and is tried again on the next
    // call.
    QImage& picture = m_keyPictures[size_t(key)];
    if (picture.isNull())
        picture = QImage(QStringLiteral(":/keypad/history/key-%1.png").arg(key, 2, 10, QChar('0')))
                      .convertToFormat(QImage::Format_RGB32);
    return picture;
}

Result<void> HistoryCommands::AddKey(int key) {
    const QImage& picture = KeyPicture(key);
    // A missing picture leaves the history unchanged and returns the message.
    if (picture.isNull())
        return Failure{
            tr("L'image de cette touche manque : elle ne peut pas être ajoutée à l'historique.")
                .toStdString()};
    Viewer().AddEntry(picture, key);
    // Each new entry clears the selection, which disables the copy actions.
    Viewer().DeselectAll();
    return {};
}

void HistoryCommands::ShowPlainFace() {
    m_faces.Highlight(kNoKey);
    m_client.RepaintFace();
}

void HistoryCommands::Clear() {
    // Clearing an empty history does nothing, and the face keeps its highlight.
    if (Viewer().CountEntries() == 0) return;
    Viewer().ClearAll();
    ShowPlainFace();
}

void HistoryCommands::SetClearButton(bool showsHistory) {
    QPushButton& button = m_client.ClearButton();
    button.setText(showsHistory ? tr("Afficher l'historique des touches") : ClearText());
    // Showing the history pairs the unshade icon with the show label; clearing pairs the reset
    // icon with the clear label.
    button.setIcon(m_window->style()->standardIcon(showsHistory ? QStyle::SP_TitleBarUnshadeButton
                                                                : QStyle::SP_DialogResetButton));
    button.setToolTip(button.text());
}

void HistoryCommands::Hide() {
    Viewer().hide();
    m_client.HideButton().hide();
    SetClearButton(true);
    m_hidden = true;
}

void HistoryCommands::Show() {
    Viewer().show();
    m_client.HideButton().show();
    SetClearButton(false);
    m_hidden = false;
}

void HistoryCommands::Reset() {
    // Empties the history, shows it again and removes the highlight, in that order.
    Viewer().ClearAll();
    Show();
    ShowPlainFace();
}

void HistoryCommands::CopyAsKeyFont() {
    // Nothing goes to the clipboard when no entry is selected.
    if (Viewer().CountSelected() == 0) return;
    const KeyFontText text = BuildKeyFontText(Viewer().Entries());
    auto* data = new QMimeData;
    // The same keys are offered as RTF and HTML, both in the key font.
    OfferRichText(*data, capture::RtfFontTextDocument(text.plain));
    OfferHtml(*data, text.html);
    // A plain-text field gets the keys' captions rather than letters of the key font.
    data->setText(QString::fromStdString(text.captions));
    QApplication::clipboard()->setMimeData(data);
}

std::vector<QImage> HistoryCommands::SelectedPictures() {
    const HistoryList& entries = Viewer().Entries();
    std::vector<QImage> pictures;
    // Walks the entries in order and keeps only the selected ones. Each picture is a converted
    // copy, so drawing a count over 1 at kExportCountCentre changes the export and not the view.
    for (int i = 0; i < entries.Count(); ++i) {
        const HistoryList::Entry& entry = entries.At(i);
        if (!entry.selected) continue;
        QImage picture = Viewer().Picture(i).convertToFormat(QImage::Format_RGB32);
        if (entry.count > 1) {
            QPainter painter(&picture);
            HistoryView::DrawCount(painter, kExportCountCentre, entry.count, Viewer().CountFont());
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

void HistoryCommands::CopyPictures() {
    const capture::ExportImageList images = ToExportImages(SelectedPictures());
    capture::CopyImages(images.Images(), capture::ExportSource::History);
}

void HistoryCommands::DragPictures() {
    const capture::ExportImageList images = ToExportImages(SelectedPictures());
    // Dragging exports the same selected pictures as copying does, starting from the history view.
    capture::DragImages(images.Images(), capture::ExportSource::History, &Viewer());
}

}  // namespace pebblecast
