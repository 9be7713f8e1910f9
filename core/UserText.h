#pragma once
// Marks a text for the user in code without Qt. The macro is the text itself; lupdate lists it
// in the translation source file under `context` (it is told to read the macro as
// QT_TRANSLATE_NOOP), and the Qt code that shows the text passes it through
// QCoreApplication::translate(context, text).
#define PEBBLECAST_USER_TEXT(context, text) text
