#include "HistoryCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "CClientArea.h"
#include "CViewer.h"
#include "ClipboardDocuments.h"
#include "ClipboardFormats.h"
#include "ExportImageList.h"
#include "FacePictures.h"
#include "ImageSetOffer.h"
#include "KeyFontText.h"

namespace {

const QString kClearText = QStringLiteral("Effacer l'historique des touches");
const QString kShowText = QStringLiteral("Afficher l'historique des touches");
// Where the count of a run is centred in an exported key picture.
constexpr QPoint kExportCountCentre(57, 42);

capture::ExportImageList ToExportImages(const std::vector<QImage>& pictures) {
    capture::ExportImageList images;
    for (const QImage& picture : pictures) images.Add(picture);
    return images;
}

}  // namespace

CHistoryCommands::CHistoryCommands(CClientArea& client, CFacePictures& faces, QWidget* window)
    : QObject(window),
      m_client(client),
      m_faces(faces),
      m_window(window),
      m_copy(new QAction(QStringLiteral("Copier"), this)),
      m_copyAsKeyFont(new QAction(QStringLiteral("Copier comme police"), this)),
      m_selectAll(new QAction(QStringLiteral("Tout sélectionner"), this)),
      m_clear(new QAction(kClearText, this)) {
    m_copy->setShortcut(QKeySequence::Copy);
    m_selectAll->setShortcut(QKeySequence::SelectAll);
    const QStyle* style = window->style();
    m_copy->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    m_clear->setIcon(style->standardIcon(QStyle::SP_DialogResetButton));
    for (QAction* action : {m_copy, m_copyAsKeyFont, m_selectAll, m_clear})
        action->setToolTip(action->text());
    m_copy->setEnabled(false);
    m_copyAsKeyFont->setEnabled(false);

    connect(m_copy, &QAction::triggered, this, &CHistoryCommands::CopyPictures);
    connect(m_copyAsKeyFont, &QAction::triggered, this, &CHistoryCommands::CopyAsKeyFont);
    connect(&Viewer(), &CViewer::dragRequested, this, &CHistoryCommands::DragPictures);
    connect(m_selectAll, &QAction::triggered, this, [this] {
        if (Viewer().CountEntries() > 0) Viewer().SelectAll();
    });
    connect(m_clear, &QAction::triggered, this, &CHistoryCommands::Clear);
    connect(&Viewer(), &CViewer::selectionChanged, this, [this](bool any) {
        m_copy->setEnabled(any);
        m_copyAsKeyFont->setEnabled(any);
    });
    connect(&m_client.HideButton(), &QPushButton::clicked, this, &CHistoryCommands::Hide);
    connect(&m_client.ClearButton(), &QPushButton::clicked, this, [this] {
        if (m_hidden)
            Show();
        else
            Clear();
    });
}

CViewer& CHistoryCommands::Viewer() {
    return m_client.History();
}

void CHistoryCommands::AddToMenu(QMenu& menu) {
    menu.setToolTipsVisible(true);
    menu.addAction(m_copy);
    menu.addAction(m_copyAsKeyFont);
    menu.addSeparator();
    menu.addAction(m_selectAll);
    menu.addAction(m_clear);
}

const QImage& CHistoryCommands::KeyPicture(int key) {
    QImage& picture = m_keyPictures[size_t(key)];
    if (picture.isNull())
        picture = QImage(QStringLiteral(":/keypad/history/key-%1.png").arg(key, 2, 10, QChar('0')))
                      .convertToFormat(QImage::Format_RGB32);
    return picture;
}

void CHistoryCommands::AddKey(int key) {
    const QImage& picture = KeyPicture(key);
    if (picture.isNull()) {
        QMessageBox::warning(m_window, m_window->windowTitle(),
                             QStringLiteral("No key press history bmp"));
        return;
    }
    Viewer().AddEntry(picture, key);
    Viewer().DeselectAll();
}

void CHistoryCommands::ShowPlainFace() {
    m_faces.Highlight(kNoKey);
    m_client.RepaintFace();
}

void CHistoryCommands::Clear() {
    if (Viewer().CountEntries() == 0) return;
    Viewer().ClearAll();
    ShowPlainFace();
}

void CHistoryCommands::SetClearButton(bool showsHistory) {
    QPushButton& button = m_client.ClearButton();
    button.setText(showsHistory ? kShowText : kClearText);
    button.setIcon(m_window->style()->standardIcon(showsHistory ? QStyle::SP_TitleBarUnshadeButton
                                                                : QStyle::SP_DialogResetButton));
    button.setToolTip(button.text());
}

void CHistoryCommands::Hide() {
    Viewer().hide();
    m_client.HideButton().hide();
    SetClearButton(true);
    m_hidden = true;
}

void CHistoryCommands::Show() {
    Viewer().show();
    m_client.HideButton().show();
    SetClearButton(false);
    m_hidden = false;
}

void CHistoryCommands::Reset() {
    Viewer().ClearAll();
    Show();
    ShowPlainFace();
}

void CHistoryCommands::CopyAsKeyFont() {
    if (Viewer().CountSelected() == 0) return;
    const KeyFontText text = BuildKeyFontText(Viewer().Entries());
    auto* data = new QMimeData;
    OfferRichText(*data, capture::RtfFontTextDocument(text.plain));
    OfferHtml(*data, text.html);
    QApplication::clipboard()->setMimeData(data);
}

std::vector<QImage> CHistoryCommands::SelectedPictures() {
    const CHistoryList& entries = Viewer().Entries();
    std::vector<QImage> pictures;
    for (int i = 0; i < entries.Count(); ++i) {
        const CHistoryList::Entry& entry = entries.At(i);
        if (!entry.selected) continue;
        QImage picture = Viewer().Picture(i).convertToFormat(QImage::Format_RGB32);
        if (entry.count > 1) {
            QPainter painter(&picture);
            CViewer::DrawCount(painter, kExportCountCentre, entry.count, Viewer().CountFont());
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

void CHistoryCommands::CopyPictures() {
    const capture::ExportImageList images = ToExportImages(SelectedPictures());
    capture::CopyImages(images.Images(), capture::ExportSource::History);
}

void CHistoryCommands::DragPictures() {
    const capture::ExportImageList images = ToExportImages(SelectedPictures());
    capture::DragImages(images.Images(), capture::ExportSource::History, &Viewer());
}
