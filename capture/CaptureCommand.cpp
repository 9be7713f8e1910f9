#include "capture/CaptureCommand.h"

#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>

#include "capture/CaptureGridView.h"
#include "capture/CaptureWindow.h"
#include "capture/ImageSetOffer.h"
#include "display/LcdView.h"
#include "periphery/AskWithButtons.h"

namespace pebblecast {

CaptureCommand::CaptureCommand(QWidget& mainWindow, LcdView& lcd, QWidget& history,
                               QString startupFolder, QObject* parent)
    : QObject(parent),
      m_mainWindow(mainWindow),
      m_lcd(lcd),
      m_history(history),
      m_startupFolder(std::move(startupFolder)) {}

CaptureCommand::~CaptureCommand() = default;

namespace {

// The selected captures as they are shown, in index order.
std::vector<capture::ExportImage> SelectedImages(const capture::CaptureStore& store) {
    std::vector<capture::ExportImage> images;
    for (int i = 0; i < store.Count(); ++i)
        if (store.IsSelected(i))
            images.push_back({store.Record(i).displayPixels, store.DisplaySize()});
    return images;
}

}  // namespace

void CaptureCommand::CreateWindow() {
    m_window = std::make_unique<CaptureWindow>(
        &m_mainWindow, m_startupFolder,
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    m_window->move(m_mainWindow.pos());
    m_window->show();
    // Beside the main window's right edge, its bottom level with the history's. A main window
    // that fills its screen (maximised, or presenting) leaves no room beside it: the capture
    // window then goes inside the screen's right edge, all of it on the screen.
    const int left = m_mainWindow.frameGeometry().left() + m_mainWindow.width() - 2;
    const int bottom = m_history.mapToGlobal(QPoint(0, m_history.height())).y();
    const QSize frame = m_window->frameGeometry().size();
    QPoint at(left, bottom - frame.height());
    if (m_mainWindow.isMaximized() || m_mainWindow.isFullScreen()) {
        const QRect screen = m_mainWindow.screen()->availableGeometry();
        at.setX(std::max(screen.left(), screen.right() + 1 - frame.width()));
        at.setY(std::clamp(at.y(), screen.top(),
                           std::max(screen.top(), screen.bottom() + 1 - frame.height())));
    }
    m_window->move(at);
    CaptureGridView& view = m_window->View();
    connect(m_window.get(), &CaptureWindow::copyRequested, this, [&view] {
        capture::CopyImages(SelectedImages(view.Store()), capture::ExportSource::CaptureWindow);
    });
    connect(m_window.get(), &CaptureWindow::dragRequested, this, [&view] {
        capture::DragImages(SelectedImages(view.Store()), capture::ExportSource::CaptureWindow,
                            &view);
    });
}

void CaptureCommand::Capture() {
    if (m_window)
        m_window->show();
    else
        CreateWindow();
    const std::vector<uint32_t> pixels = m_lcd.GetPixels(true);
    const bool captured =
        pixels.size() == std::size_t(capture::kCaptureWidth) * std::size_t(capture::kCaptureHeight);
    if (captured && !m_window->AddCapture(pixels)) {
        WithWindowAside([this] {
            QMessageBox box(QMessageBox::Warning, m_mainWindow.windowTitle(),
                            tr("Le nombre maximum de captures d'écran est atteint. \n"
                               "Supprimez des captures d'écran est réessayez."),
                            QMessageBox::Ok, &m_mainWindow);
            box.exec();
        });
    }
    if (m_window->isMinimized()) m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}

bool CaptureCommand::ConfirmExit() {
    if (!m_window) return true;
    m_window->setEnabled(true);
    if (!m_window->HasUnsavedCaptures()) return true;
    if (m_mainWindow.isMinimized()) m_mainWindow.showNormal();
    int answer = -1;
    WithWindowAside([&] {
        answer = AskWithButtons(&m_mainWindow, tr("Voulez-vous enregistrer les captures d'écran?"),
                                {tr("Oui"), tr("Non"), tr("Annuler")});
    });
    constexpr int kYes = 0, kNo = 1;
    if (answer == kNo) return true;
    // Leaving with captures that could not be written would lose them: stay.
    return answer == kYes && m_window->SaveAllCaptures() == capture::SaveAllResult::Completed;
}

void CaptureCommand::WithWindowAside(const std::function<void()>& showBox) {
    const bool aside = m_window && m_window->isVisible();
    const QPoint where = aside ? m_window->pos() : QPoint();
    if (aside) m_window->move(kAsidePosition);
    showBox();
    if (aside) m_window->move(where);
    m_mainWindow.activateWindow();
}

}  // namespace pebblecast
