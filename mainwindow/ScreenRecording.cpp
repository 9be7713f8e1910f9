#include "mainwindow/ScreenRecording.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>

namespace pebblecast {

ScreenRecording::ScreenRecording(QWidget& window, std::function<zr480::LcdFrame()> currentFrame)
    : QObject(&window),
      m_window(window),
      m_currentFrame(std::move(currentFrame)),
      m_start(new QAction(tr("Enregistrer une animation de l'écran…"), this)),
      m_stop(new QAction(tr("Arrêter l'animation"), this)) {
    m_start->setStatusTip(
        tr("Enregistre chaque changement de l'écran dans une image GIF animée, "
           "jusqu'à « Arrêter l'animation »"));
    m_stop->setStatusTip(tr("Termine l'animation de l'écran et l'enregistre"));
    for (QAction* action : {m_start, m_stop}) action->setToolTip(action->text());
    connect(m_start, &QAction::triggered, this, &ScreenRecording::AskStart);
    connect(m_stop, &QAction::triggered, this, [this] {
        if (const Result<void> stopped = Stop(); !stopped)
            QMessageBox::warning(&m_window, tr("Animation de l'écran"),
                                 QString::fromStdString(stopped.Message()));
    });
    UpdateActions();
}

void ScreenRecording::AddToMenu(QMenu& menu) {
    menu.addAction(m_start);
    menu.addAction(m_stop);
}

void ScreenRecording::UpdateActions() {
    m_start->setEnabled(!IsRecording());
    m_stop->setEnabled(IsRecording());
}

void ScreenRecording::AskStart() {
    const QString path =
        QFileDialog::getSaveFileName(&m_window, tr("Enregistrer une animation de l'écran"),
                                     tr("animation.gif"), tr("Images GIF animées (*.gif)"));
    if (path.isEmpty()) return;
    bool chosen = false;
    const int zoom = QInputDialog::getInt(
        &m_window, tr("Animation de l'écran"),
        tr("Agrandissement de l'écran dans l'animation (%1 à %2) :")
            .arg(capture::LcdAnimation::kMinZoom)
            .arg(capture::LcdAnimation::kMaxZoom),
        m_zoom, capture::LcdAnimation::kMinZoom, capture::LcdAnimation::kMaxZoom, 1, &chosen);
    if (chosen) Start(path, zoom);
}

void ScreenRecording::Start(const QString& path, int zoom) {
    m_path = path;
    m_zoom = zoom;
    m_animation = std::make_unique<capture::LcdAnimation>();
    m_clock.start();
    m_animation->Add(m_currentFrame(), 0);
    UpdateActions();
}

Result<void> ScreenRecording::Stop() {
    if (!m_animation) return {};
    const std::unique_ptr<capture::LcdAnimation> animation = std::move(m_animation);
    animation->Stop(m_clock.elapsed());
    UpdateActions();
    const Result<std::vector<uint8_t>> gif = capture::EncodeLcdAnimation(*animation, m_zoom);
    const QString name = QDir::toNativeSeparators(m_path);
    if (!gif)
        return Failure{tr("L'animation ne peut pas être faite : %1")
                           .arg(QString::fromStdString(gif.Message()))
                           .toStdString()};
    QSaveFile file(m_path);
    const auto size = qint64(gif->size());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(gif->data()), size) != size || !file.commit())
        return Failure{tr("L'animation ne peut pas être enregistrée dans « %1 » : %2")
                           .arg(name, file.errorString())
                           .toStdString()};
    return {};
}

void ScreenRecording::StopFull() {
    const Result<void> stopped = Stop();
    emit stoppedAtLimit();
    // Not blocking: this runs inside the display refresh, which goes on behind the box.
    auto* box = new QMessageBox(
        stopped ? QMessageBox::Information : QMessageBox::Warning, tr("Animation de l'écran"),
        stopped ? tr("L'animation s'est arrêtée d'elle-même : elle dure au plus dix minutes et "
                     "compte au plus 20 000 images.\nElle est enregistrée dans « %1 ».")
                      .arg(QDir::toNativeSeparators(m_path))
                : QString::fromStdString(stopped.Message()),
        QMessageBox::Ok, &m_window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace pebblecast
