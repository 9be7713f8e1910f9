/*
 * Writes the lesson sheet as a PDF through a QPdfWriter into a QSaveFile, so the target file
 * changes only when commit succeeds. Layout is one top-down pass with y counted in writer dots:
 * first the title and the date, then one row per step. Each row holds a label, the key picture
 * with its caption beneath, and the screen picture to the right. A new page starts when the next
 * row would not fit. Each failure returns a message naming the path and the reason.
 */
#include "mainwindow/LessonSheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace pebblecast {

namespace {

constexpr int kDotsPerInch = 300;
// Sizes in the writer's dots (300 per inch): a key picture four times its 69 x 54 pixels
// (about 23 mm wide), the screen 80 mm wide.
constexpr int kKeyWidth = 69 * 4;
constexpr int kKeyHeight = 54 * 4;
constexpr int kScreenWidth = 945;
constexpr int kRowGap = 60;

}  // namespace

Result<void> WriteLessonSheet(const QString& path, const std::vector<SheetStep>& steps,
                              const QDate& date) {
    QSaveFile file(path);
    const auto failure = [&](const QString& why) {
        return Failure{QCoreApplication::translate(
                           "LessonSheet", "La fiche ne peut pas être enregistrée dans « %1 » : %2")
                           .arg(QDir::toNativeSeparators(path), why)
                           .toStdString()};
    };
    // An open failure returns before any PDF output exists.
    if (!file.open(QIODevice::WriteOnly)) return failure(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(kDotsPerInch);
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(QCoreApplication::translate("LessonSheet", "Fiche de leçon"));
        writer.setCreator(QStringLiteral("Pebblecast"));
        QPainter painter(&writer);
        // The pictures go into the file without losses: JPEG would blur the dots and keys.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        // If painting cannot start, the return leaves the QSaveFile uncommitted. Its destructor
        // then discards the temporary file and the target stays as it was.
        if (!painter.isActive())
            return failure(QCoreApplication::translate("LessonSheet",
                                                       "le fichier PDF ne peut pas être commencé"));
        // The viewport bounds every row: y restarts at 0 on each page and is compared with its
        // height.
        const QRect page = painter.viewport();

        QFont title(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
        QFont body(QStringLiteral("DejaVu Sans"), 11);
        painter.setFont(title);
        int y = 0;
        const QRect titleRect(0, y, page.width(), painter.fontMetrics().height());
        painter.drawText(titleRect, Qt::AlignLeft,
                         QCoreApplication::translate("LessonSheet", "Fiche de leçon"));
        y += titleRect.height();
        painter.setFont(body);
        // The French locale is forced, so the month is written in French whatever the system
        // locale is.
        const QString when = QLocale(QLocale::French).toString(date, QStringLiteral("d MMMM yyyy"));
        painter.drawText(QRect(0, y, page.width(), painter.fontMetrics().height()), Qt::AlignLeft,
                         QCoreApplication::translate("LessonSheet", "Le %1").arg(when));
        y += painter.fontMetrics().height() + kRowGap;

        // The label column takes one seventh of the width. The screen column starts after the
        // label, the key picture and three row gaps, that is labelWidth + 276 + 180 dots.
        const int labelWidth = page.width() / 7;
        const int screenX = labelWidth + kKeyWidth + kRowGap * 3;
        for (size_t i = 0; i < steps.size(); ++i) {
            const SheetStep& step = steps[i];
            // The screen picture keeps its aspect ratio at 945 dots wide, for example a 96 x 64
            // image gets 64 * 945 / 96 = 630 dots. A step without a screen gives 0, so its row is
            // the key height plus one line of text.
            const int screenHeight =
                step.screen.isNull() ? 0
                                     : step.screen.height() * kScreenWidth / step.screen.width();
            const int rowHeight =
                std::max(kKeyHeight, screenHeight) + painter.fontMetrics().height();
            // The fit is checked before anything of the row is drawn, so a row is not split across
            // two pages.
            if (y + rowHeight > page.height()) {
                writer.newPage();
                y = 0;
            }
            painter.drawText(QRect(0, y, labelWidth, kKeyHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QCoreApplication::translate("LessonSheet", "Étape %1").arg(i + 1));
            painter.drawImage(QRect(labelWidth, y, kKeyWidth, kKeyHeight), step.keyPicture);
            // A run shows its count after the caption, for example a count of 3 gives "caption ×
            // 3". A single press shows the bare caption.
            const QString caption = step.count > 1
                                        ? QCoreApplication::translate("LessonSheet", "%1 × %2")
                                              .arg(step.caption)
                                              .arg(step.count)
                                        : step.caption;
            // The caption box is two row gaps wider than the key picture, so a longer caption can
            // run into the space before the screen column.
            painter.drawText(QRect(labelWidth, y + kKeyHeight, kKeyWidth + kRowGap * 2,
                                   painter.fontMetrics().height()),
                             Qt::AlignLeft, caption);
            if (!step.screen.isNull()) {
                const QRect screen(screenX, y, kScreenWidth, screenHeight);
                painter.drawImage(screen, step.screen);
                // A thin frame, so that a blank screen still shows where it is.
                painter.setPen(QPen(Qt::black, 4));
                // The frame sits 4 dots outside the picture so it does not cover the picture's
                // edge pixels. The pen is reset afterwards so later text uses the default pen.
                painter.drawRect(screen.adjusted(-4, -4, 4, 4));
                painter.setPen(QPen());
            }
            y += rowHeight + kRowGap;
        }
    }
    // commit renames the finished temporary file into place. If it fails, the previous file at the
    // path is left untouched.
    if (!file.commit()) return failure(file.errorString());
    return {};
}

}  // namespace pebblecast
