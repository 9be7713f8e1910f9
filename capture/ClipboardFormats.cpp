/*
 * Puts HTML and RTF bytes into a QMimeData under several format names at once, so each receiver
 * finds the one it reads. The one-argument HTML form builds the clipboard document from the
 * fragment and passes both to the two-argument form.
 */
#include "capture/ClipboardFormats.h"

#include <QMimeData>

#include "capture/ClipboardDocuments.h"

namespace pebblecast {

void OfferHtml(QMimeData& data, const std::string& fragment) {
    OfferHtml(data, fragment, capture::HtmlClipboardDocument(fragment));
}

void OfferHtml(QMimeData& data, const std::string& fragment, const std::string& document) {
    data.setData(QStringLiteral("text/html"), QByteArray::fromStdString(fragment));
    data.setData(QStringLiteral("HTML Format"), QByteArray::fromStdString(document));
}

void OfferRichText(QMimeData& data, const std::string& rtfDocument) {
    const QByteArray bytes = QByteArray::fromStdString(rtfDocument);
    // All three names get the same bytes, converted to a QByteArray once.
    for (const char* format : {"text/rtf", "application/rtf", "Rich Text Format"})
        data.setData(QString::fromLatin1(format), bytes);
}

}  // namespace pebblecast
