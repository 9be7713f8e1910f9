#pragma once
// Offers clipboard documents under the names receivers look for: HTML as text/html for Linux
// applications plus the HTML clipboard document under "HTML Format", and RTF as text/rtf,
// application/rtf and "Rich Text Format".
#include <string>

class QMimeData;

namespace pebblecast {

// `fragment` is the HTML itself; the clipboard document is built around it.
void OfferHtml(QMimeData& data, const std::string& fragment);
// The same with the clipboard document already built from `fragment`.
void OfferHtml(QMimeData& data, const std::string& fragment, const std::string& document);
void OfferRichText(QMimeData& data, const std::string& rtfDocument);

}  // namespace pebblecast
