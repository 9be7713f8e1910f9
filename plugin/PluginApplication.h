#pragma once

namespace pebblecast::keyglyph {

// Makes sure a Qt application object exists before the plug-in renders. The host is normally a
// Qt application itself, and then its object is used. Only when there is none does the
// plug-in create one; that one is deleted when the library is unloaded (or at process exit).
void ensureApplication();

}  // namespace pebblecast::keyglyph
