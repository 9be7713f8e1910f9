#pragma once
// Toolbar and menu pictures of the capture window that the style does not provide.
#include <QIcon>

namespace pebblecast::capture {

QIcon CopyIcon();
QIcon ZoomIcon(bool zoomIn);

}  // namespace pebblecast::capture
