#pragma once

class QWidget;

namespace pebblecast {

// The modal "À propos" window: program name, version, what is emulated, and a link that opens
// the local help page beside the program. Returns when the user closes it.
void ShowAboutDialog(QWidget* parent);

}  // namespace pebblecast
