#include "capture/CaptureCommand.h"

#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>

#include "capture/CaptureGridView.h"
#include "capture/CaptureWindow.h"
#include "capture/ImageSetOffer.h"
#include "capture/WindowPlacement.h"
#include "display/LcdView.h"
#include "periphery/AskWithButtons.h"

namespace pebblecast {

CaptureCommand::CaptureCommand(QWidget& mainWindow, LcdView& lcd, QWidget& history,
                               std::function<QRect()> displayOnScreen, QString startupFolder,
                               QObject* parent)
    : QObject(parent),
      m_mainWindow(mainWindow),
      m_lcd(lcd),
      m_history(history),
      m_displayOnScreen(std::move(displayOnScreen)),
      m_startupFolder(std::move(startupFolder)) {}

CaptureCommand::~CaptureCommand() = default;

namespace {

// Width and height a window frame adds, at most, under the usual window managers: borders of a
// few pixels and a title bar.
constexpr QSize kAssumedFrame(16, 48);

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
    CaptureGridView& view = m_window->View();
    connect(m_window.get(), &CaptureWindow::copyRequested, this, [&view] {
        capture::CopyImages(SelectedImages(view.Store()), capture::ExportSource::CaptureWindow);
    });
    connect(m_window.get(), &CaptureWindow::dragRequested, this, [&view] {
        capture::DragImages(SelectedImages(view.Store()), capture::ExportSource::CaptureWindow,
                            &view);
    });
}

void CaptureCommand::ShowBesideMainWindow() {
    // The window is placed before it shows, so that it never flashes elsewhere first, with a
    // frame like the main window's. A maximised or full-screen main window has no side borders,
    // or no frame at all, so then a frame larger than any window manager's is assumed: the
    // window may stand a little further in, never partly off the screen.
    const QRect main = m_mainWindow.frameGeometry();
    const bool framedLikeMain = !(m_mainWindow.isMaximized() || m_mainWindow.isFullScreen());
    const QSize frame =
        m_window->size() + (framedLikeMain ? main.size() - m_mainWindow.size() : kAssumedFrame);
    const QRect screen = m_mainWindow.screen()->availableGeometry();
    const QRect display = m_displayOnScreen();
    const auto box = [](const QRect& r) {
        return capture::ScreenBox{r.left(), r.top(), r.width(), r.height()};
    };
    const int bottom = m_history.isVisible()
                           ? m_history.mapToGlobal(QPoint(0, m_history.height())).y()
                           : main.bottom() + 1;
    const capture::ScreenPoint at = capture::PlaceBeside(box(main), frame.width(), frame.height(),
                                                         box(screen), box(display), bottom);
    m_window->move(at.x, at.y);
    m_window->show();
}

void CaptureCommand::Capture() {
    if (!m_window) CreateWindow();
    if (!m_window->isVisible()) ShowBesideMainWindow();
    const std::vector<uint32_t> pixels = m_lcd.GetPixels(true);
    const bool captured =
        pixels.size() == std::size_t(capture::kCaptureWidth) * std::size_t(capture::kCaptureHeight);
    if (captured && !m_window->AddCapture(pixels)) {
        WithWindowAside([this] {
            QMessageBox box(QMessageBox::Warning, m_mainWindow.windowTitle(),
                            tr("Le nombre maximum de captures d'écran est atteint.\n"
                               "Supprimez des captures d'écran et réessayez."),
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
        answer = AskWithButtons(&m_mainWindow, tr("Voulez-vous enregistrer les captures d'écran ?"),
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
    if (aside) m_window->hide();
    showBox();
    if (aside) {
        m_window->move(where);
        m_window->show();
    }
    m_mainWindow.activateWindow();
}

}  // namespace pebblecast
