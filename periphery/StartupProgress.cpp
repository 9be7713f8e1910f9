/*
 * Stacks the splash picture over a progress bar in a margin-free column that fills the fixed-size
 * window, then centres the window. SetStep later moves the bar and replaces its text.
 */
#include "periphery/StartupProgress.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace pebblecast {

StartupProgress::StartupProgress(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_bar(new QProgressBar(this)) {
    setFixedSize(kWidth, kHeight);

    auto* splash = new QLabel(this);
    splash->setPixmap(QPixmap(QStringLiteral(":/keypad/splash.png")));
    // The picture gets the height left above the bar: 343 - 20 = 323.
    splash->setFixedSize(kWidth, kHeight - kBarHeight);

    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setFixedSize(kWidth, kBarHeight);
    m_bar->setAlignment(Qt::AlignCenter);
    // An empty format shows no text on the bar until the first SetStep.
    m_bar->setFormat(QString());
    // Styles draw the bar text with Text over the empty part and HighlightedText over the
    // filled part: both get the step colour.
    QPalette palette = m_bar->palette();
    palette.setColor(QPalette::Text, QColor(kTextColour));
    palette.setColor(QPalette::HighlightedText, QColor(kTextColour));
    m_bar->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    // Zero margins and spacing make the 323 + 20 pixel children fill the 343-pixel window exactly.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splash);
    layout->addWidget(m_bar);

    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // move sets the top-left corner, so the window's own centre is subtracted. On a 1920 x 1080
    // screen at the origin, this gives (959 - 251, 539 - 171) = (708, 368). With no screen, the
    // window stays where it is.
    if (screen) move(screen->geometry().center() - rect().center());
}

void StartupProgress::SetStep(int position, const QString& text) {
    m_bar->setValue(position);
    m_bar->setFormat(text);
    // repaint paints at once, whereas update would wait for the event loop.
    repaint();
}

}  // namespace pebblecast
