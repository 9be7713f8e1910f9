// Prints the RTF document that "Copier comme police" puts on the clipboard when the history
// holds the keys named on the command line (by the runner's captions: 1 n/d 2 + up ...), all
// of them selected.
#include <cstdio>

#include "capture/ClipboardDocuments.h"
#include "core/KeyTable.h"
#include "mainwindow/HistoryList.h"
#include "mainwindow/KeyFontText.h"

int main(int argc, char** argv) {
    using namespace pebblecast;
    HistoryList history;
    for (int i = 1; i < argc; ++i) {
        const int key = zr480::FindKeyByCaption(argv[i]);
        if (key < 0) {
            std::fprintf(stderr, "key_font_document: no key \"%s\"\n", argv[i]);
            return 2;
        }
        history.Add(key);
    }
    history.SelectAll();
    std::fputs(capture::RtfFontTextDocument(BuildKeyFontText(history).plain).c_str(), stdout);
    return 0;
}
