#pragma once

#include <QColor>
#include <QWidget>

class QProgressBar;

namespace pebblecast {

// The start-up progress window: a frameless 504 x 343 window centred on the screen, the splash
// picture (":/keypad/splash.png", from the program's keypad_resources) above a 504 x 20
// progress bar that shows a step text on the bar in blue. The main window shows it and steps
// it while it prepares itself.
class StartupProgress : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 504;
    static constexpr int kHeight = 343;
    static constexpr int kBarHeight = 20;
    static constexpr QRgb kTextColour = qRgb(50, 50, 240);

    explicit StartupProgress(QWidget* parent = nullptr);

    // Moves the bar to `position` (0-100) and shows `text` on it (nothing when empty; "%p",
    // "%v" and "%m" stand for the bar's percentage, value and maximum). The window is repainted
    // at once, since the caller may block the event loop between steps.
    void SetStep(int position, const QString& text);

private:
    QProgressBar* m_bar;  // owned by the widget tree
};

}  // namespace pebblecast
