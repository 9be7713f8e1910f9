/*
 * Records the LCD as an animated GIF. The start action asks for a file and the options, then Start
 * seeds a capture::LcdAnimation with the current frame at time 0. When the keys option is chosen,
 * a strip of the last keys is drawn into pixel words for under the display, and each history
 * change redraws it and records a frame. Stop encodes the animation and writes the file through
 * QSaveFile, returning a failure message when something goes wrong. StopFull reports an animation
 * that reached its limit without blocking. UpdateActions enables the start and stop actions in
 * turn.
 */
#include "mainwindow/ScreenRecording.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>

#include <algorithm>

#include "mainwindow/HistoryView.h"
#include "mainwindow/KeyStrip.h"

namespace pebblecast {

namespace {

constexpr const char* kZoomKey = "animation/zoom";
constexpr const char* kWithKeysKey = "animation/withKeys";

}  // namespace

// Draws the strip with DrawKeyStrip onto a white image of the animation's strip size for this
// zoom, then copies it row by row into a shared vector of pixel words.
capture::LcdAnimation::StripPicture KeyStripPixels(const HistoryView& history, int zoom) {
    const capture::ImageSize size = capture::AnimationStripSize(zoom);
    // RGBX8888 is the pixel words' byte order: red first.
    QImage image(size.width, size.height, QImage::Format_RGBX8888);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawKeyStrip(painter, history, image.size());
    painter.end();
    auto pixels = std::make_shared<std::vector<capture::PixelWord>>();
    pixels->reserve(size_t(size.width) * size_t(size.height));
    // Each row is read through constScanLine, so the image's bytes per line are respected. The
    // reserve covers every pixel, so push_back never reallocates.
    for (int y = 0; y < size.height; ++y) {
        const auto* row = reinterpret_cast<const capture::PixelWord*>(image.constScanLine(y));
        for (int x = 0; x < size.width; ++x) pixels->push_back(row[x] & capture::kWhitePixel);
    }
    return pixels;
}

ScreenRecording::ScreenRecording(QWidget& window, const HistoryView& history,
                                 std::function<zr480::LcdFrame()> currentFrame)
    : QObject(&window),
      m_window(window),
      m_history(history),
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
        // The failure is shown in a box; the recording has ended either way, because Stop takes
        // m_animation out before it encodes.
        if (const Result<void> stopped = Stop(); !stopped)
            QMessageBox::warning(&m_window, tr("Animation de l'écran"),
                                 QString::fromStdString(stopped.Message()));
    });
    connect(&history, &HistoryView::entriesChanged, this, &ScreenRecording::NoteKeys);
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
    // Cancelling the file dialog, or the options box below, starts nothing and leaves the saved
    // settings as they were.
    if (path.isEmpty()) return;
    QSettings settings;
    QDialog dialog(&m_window);
    dialog.setWindowTitle(tr("Animation de l'écran"));
    auto* zoom = new QSpinBox(&dialog);
    zoom->setRange(capture::LcdAnimation::kMinZoom, capture::LcdAnimation::kMaxZoom);
    // The last accepted zoom and keys choice are offered again from QSettings; kDefaultZoom and no
    // keys are used the first time.
    zoom->setValue(settings.value(QLatin1String(kZoomKey), kDefaultZoom).toInt());
    auto* withKeys = new QCheckBox(tr("Montrer sous l'écran les dernières touches appuyées"));
    withKeys->setChecked(settings.value(QLatin1String(kWithKeysKey), false).toBool());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(tr("Agrandissement de l'écran dans l'animation (%1 à %2) :")
                     .arg(capture::LcdAnimation::kMinZoom)
                     .arg(capture::LcdAnimation::kMaxZoom),
                 zoom);
    form->addRow(withKeys);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return;
    settings.setValue(QLatin1String(kZoomKey), zoom->value());
    settings.setValue(QLatin1String(kWithKeysKey), withKeys->isChecked());
    Start(path, zoom->value(), withKeys->isChecked());
}

void ScreenRecording::Start(const QString& path, int zoom, bool withKeys) {
    m_path = path;
    // The zoom is clamped to the encoder's range whatever the caller passes.
    m_zoom = std::clamp(zoom, capture::LcdAnimation::kMinZoom, capture::LcdAnimation::kMaxZoom);
    m_animation = std::make_unique<capture::LcdAnimation>(withKeys);
    m_strip = withKeys ? KeyStripPixels(m_history, m_zoom) : nullptr;
    m_clock.start();
    // m_clock starts with this first frame at time 0, and Stop reads it for the animation's end.
    m_animation->Add(m_currentFrame(), 0, m_strip);
    UpdateActions();
}

void ScreenRecording::NoteKeys() {
    // History changes count only while an animation with a strip is recording. When the new
    // strip's pixels equal the held ones, the earlier shared picture is kept.
    if (!m_animation || !m_animation->WithStrip()) return;
    // A history change that leaves the strip as it was (a selection) makes no frame.
    if (auto strip = KeyStripPixels(m_history, m_zoom); !m_strip || *strip != *m_strip)
        m_strip = std::move(strip);
    Record(m_currentFrame());
}

Result<void> ScreenRecording::Stop() {
    if (!m_animation) return {};
    // Moving the animation out first means that a second Stop, or a NoteKeys during this one,
    // finds nothing recording. The animation is destroyed on return, whether the save works or
    // fails.
    const std::unique_ptr<capture::LcdAnimation> animation = std::move(m_animation);
    m_strip = nullptr;
    animation->Stop(m_clock.elapsed());
    UpdateActions();
    const Result<std::vector<uint8_t>> gif = capture::EncodeLcdAnimation(*animation, m_zoom);
    const QString name = QDir::toNativeSeparators(m_path);
    if (!gif)
        return Failure{tr("L'animation ne peut pas être faite : %1")
                           .arg(QString::fromStdString(gif.Message()))
                           .toStdString()};
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file at this path untouched.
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
    // The signal is emitted whether or not the save worked.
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
    // open() shows the box without a nested event loop, and WA_DeleteOnClose frees it once it
    // closes.
    box->open();
}

}  // namespace pebblecast
