/*
 * Builds and runs a modal About dialog: the icon on the left; the name, version, two paragraphs
 * and a help link on the right; OK below. Every widget is parented to the dialog on the stack and
 * goes with it when the function returns. The link does not follow its href: activating it opens
 * the help page from the startup folder.
 */
#include "periphery/AboutDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "periphery/HelpPage.h"
#include "periphery/PebblecastVersion.h"
#include "periphery/StartupFolder.h"

namespace pebblecast {

namespace {

QLabel* TextLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Wrapped labels otherwise ask for a narrow, tall window.
    label->setMinimumWidth(380);
    return label;
}

}  // namespace

void ShowAboutDialog(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("AboutDialog", "À propos de Pebblecast"));

    auto* icon = new QLabel(&dialog);
    // Scaled to fit a 64 by 64 square with its proportions kept, smoothly rather than pixel by
    // pixel.
    icon->setPixmap(QPixmap(QStringLiteral(":/keypad/icon.png"))
                        .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(
        QCoreApplication::translate("AboutDialog", "Pebblecast™ pour la Quillon™"), &dialog);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    // The name grows to 1.4 times the label's default size, for example 10 points to 14.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    name->setFont(nameFont);

    auto* help = TextLabel(QCoreApplication::translate(
                               "AboutDialog", "<a href=\"help\">Ouvrir l'aide de Pebblecast</a>"),
                           &dialog);
    // With these flags the link can be clicked or reached by Tab. External links are not opened,
    // so linkActivated is what handles it.
    help->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Capturing the dialog by reference holds, as the connection ends with the dialog.
    QObject::connect(help, &QLabel::linkActivated, &dialog,
                     [&dialog] { OpenHelpPage(StartupFolder(), &dialog); });

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(TextLabel(
        QCoreApplication::translate("AboutDialog", "Version %1").arg(kPebblecastVersion), &dialog));
    text->addSpacing(8);
    text->addWidget(
        TextLabel(QCoreApplication::translate(
                      "AboutDialog",
                      "La calculatrice Quillon sur l'ordinateur\u00a0: Pebblecast refait "
                      "dans l'ordinateur la puce de la calculatrice, qui fait tourner le "
                      "programme de la calculatrice\u00a0; chaque touche donne donc ce que "
                      "donnerait la vraie."),
                  &dialog));
    text->addWidget(
        TextLabel(QCoreApplication::translate(
                      "AboutDialog",
                      "La face de la calculatrice est dessinée à l'écran\u00a0; la dernière "
                      "touche appuyée y apparaît en rouge, et l'écran est repris en grand à "
                      "côté pour être vu de toute la classe."),
                  &dialog));
    text->addSpacing(8);
    text->addWidget(help);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(icon);
    // Stretch 1 gives any extra width to the text column, not to the icon.
    body->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(body);
    layout->addWidget(buttons);
    // The dialog is fixed at its layout's size hint, so it can be neither resized nor shrunk below
    // the labels' minimum width.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    dialog.exec();
}

}  // namespace pebblecast
