#pragma once

// Loads the built plug-in with dlopen, as the program does, and gives each test a data folder
// of its own holding the artwork under temp/, made the current directory for the test.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "plugin/KeyGlyph.h"

namespace pebblecast::keyglyph_test {

namespace fs = std::filesystem;

struct KeyglyphLibrary {
    void* handle = nullptr;
    SvgBtnInitFunction init = nullptr;
    SvgBtnSetFunction setKey = nullptr;
    SvgDirKeyFunction directionKey = nullptr;
    ShowDialogFunction showDialog = nullptr;

    // Loads the library once per process; fails the calling test when it cannot.
    static KeyglyphLibrary& get() {
        static KeyglyphLibrary library = load();
        return library;
    }

private:
    static KeyglyphLibrary load() {
        KeyglyphLibrary library;
        library.handle = dlopen(KEYGLYPH_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!library.handle) return library;
        library.init = reinterpret_cast<SvgBtnInitFunction>(dlsym(library.handle, "SvgBtnInit"));
        library.setKey = reinterpret_cast<SvgBtnSetFunction>(dlsym(library.handle, "SvgBtnSet"));
        library.directionKey =
            reinterpret_cast<SvgDirKeyFunction>(dlsym(library.handle, "SvgDirKey"));
        library.showDialog =
            reinterpret_cast<ShowDialogFunction>(dlsym(library.handle, "showDialog"));
        return library;
    }
};

// A fresh data folder with temp/ as the current directory; the artwork is copied in on request.
class DataFolder {
public:
    DataFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        root_ = fs::temp_directory_path() / ("keyglyph-test-" + std::to_string(getpid())) / name;
        fs::remove_all(root_);
        fs::create_directories(root_ / "temp");
        previous_ = fs::current_path();
        fs::current_path(root_);
    }
    ~DataFolder() {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }

    // The face goes in twice, as the working and the pristine copy.
    void copyArtwork() const {
        const fs::path artwork = KEYPAD_ARTWORK_DIR;
        fs::copy_file(artwork / "Norvane.svg", root_ / "temp/Norvane.svg");
        fs::copy_file(artwork / "Norvane.svg", root_ / "temp/Norvane_source.svg");
        for (const char* direction : {"up", "left", "down", "right"})
            fs::copy_file(artwork / (std::string(direction) + ".svg"),
                          root_ / "temp" / (std::string(direction) + ".svg"));
    }

    fs::path path(const std::string& relative) const { return root_ / relative; }

private:
    fs::path root_;
    fs::path previous_;
};

inline bool isPureRed(QRgb pixel) {
    return qRed(pixel) == 255 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

// Counts the pure red pixels inside and outside `area`.
struct RedPixels {
    int inside = 0;
    int outside = 0;
    QRect outsideExample;  // the first red pixel outside, for the failure message
};

inline RedPixels countRedPixels(const QImage& image, const QRect& area) {
    RedPixels red;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isPureRed(image.pixel(x, y))) continue;
            if (area.contains(x, y)) {
                ++red.inside;
            } else if (red.outside++ == 0) {
                red.outsideExample = QRect(x, y, 1, 1);
            }
        }
    }
    return red;
}

}  // namespace pebblecast::keyglyph_test
