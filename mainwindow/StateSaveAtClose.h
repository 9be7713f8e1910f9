#pragma once
// Saving the calculator's state when the window closes, with the user's say when it fails.
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/Result.h"

class QWidget;

namespace pebblecast {

class StateSaveAtClose {
    Q_DECLARE_TR_FUNCTIONS(StateSaveAtClose)
public:
    // Writes `bytes` to the state file `path`. When that fails (a full disk, a read-only
    // folder) it tells the user what could not be saved and why, and offers "Réessayer",
    // "Enregistrer sous…" (another file, named by the user) and "Quitter sans enregistrer",
    // until the state is written somewhere or the user gives it up. `stopAsking` is checked
    // after every answer: true ends the asking at once (the program is being ended by a
    // signal). The previous state file is never replaced by a partial one. A failure means
    // nothing was written and says why.
    static Result<void> Save(QWidget* parent, const QString& path,
                             const std::vector<uint8_t>& bytes,
                             const std::function<bool()>& stopAsking);

private:
    // The file the user picks for the state, or nothing when the dialog is cancelled.
    static std::optional<QString> ChooseOtherFile(QWidget* parent, const QString& path);
};

}  // namespace pebblecast
