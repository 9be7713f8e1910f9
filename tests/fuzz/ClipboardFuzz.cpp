// The clipboard's documents built from arbitrary image lists and paths: the whole image set
// export (its PNG files written to a private folder), and each document builder on arbitrary
// text. The HTML document's byte offsets must frame its fragment exactly.
//
// Input: the export's source, mode, drop number and image count, then per image its size
// (width and height up to 63, pixel count up to 4095, which need not match the size) and its
// stand-in PNG bytes; whatever is left is a list of paths separated by zero bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "capture/ClipboardDocuments.h"
#include "capture/DropFileList.h"
#include "capture/ImageSetExport.h"
#include "capture/PackedDib.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using namespace pebblecast;
using namespace pebblecast::capture;

const std::filesystem::path& PrivateFolder() {
    static const std::filesystem::path folder = [] {
        std::string name =
            (std::filesystem::temp_directory_path() / "clipboard-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(PrivateFolder()); });
        return std::filesystem::path(name);
    }();
    return folder;
}

size_t Offset(const std::string& document, std::string_view key) {
    const size_t at = document.find(key);
    if (at == std::string::npos) std::abort();
    return std::stoul(document.substr(at + key.size(), 8));
}

// The offsets of the HTML clipboard document point at its parts.
void CheckHtmlDocument(std::string_view fragment) {
    const std::string document = HtmlClipboardDocument(fragment);
    const size_t startFragment = Offset(document, "StartFragment:");
    const size_t endFragment = Offset(document, "EndFragment:");
    const std::string_view framed =
        std::string_view(document).substr(startFragment, endFragment - startFragment);
    if (Offset(document, "EndHTML:") != document.size() ||
        document.compare(Offset(document, "StartHTML:"), 6, "<html>") != 0 ||
        framed.find(fragment) == std::string_view::npos)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input({data, size});
    ExportRequest request;
    request.source = ExportSource(input.Below(3));
    request.mode = ExportMode(input.Below(2));
    request.dropNumber = input.Below(101);
    request.folder = PrivateFolder();

    const size_t count = input.Below(5);
    std::vector<std::vector<PixelWord>> pixels(count);
    std::vector<std::string> pngs(count);
    std::vector<ExportImage> images;
    for (size_t i = 0; i < count; ++i) {
        const ImageSize imageSize{input.Below(64), input.Below(64)};
        pixels[i].assign(size_t(input.Word() % 4096), PixelWord(input.Word()) * 0x101);
        const auto png = input.Take(size_t(input.Below(64)));
        pngs[i].assign(png.begin(), png.end());
        images.push_back({pixels[i], imageSize});
    }
    // Each image's stand-in PNG; a copy of several pictures also encodes their row, a picture
    // of its own.
    request.encodePng = [&](const ExportImage& image) {
        for (size_t i = 0; i < images.size(); ++i)
            if (&image == &images[i]) return pngs[i];
        return "row" + std::to_string(image.size.width) + "x" + std::to_string(image.size.height);
    };
    (void)BuildImageSetExport(images, request);
    for (const ExportImage& image : images) (void)ToPackedDib(image.pixels, image.size);

    const auto rest = input.Rest();
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    std::vector<std::string> paths;
    std::string fragment;
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\0', at), text.size());
        paths.emplace_back(text.substr(at, end - at));
        fragment += HtmlImage(FileUrl(paths.back()));
        at = end + 1;
    }
    (void)DropFileListBlock(paths);
    (void)RtfFontTextDocument(text);
    (void)RtfPngPicture(text);
    CheckHtmlDocument(fragment);
    CheckHtmlDocument(text);
    return 0;
}
